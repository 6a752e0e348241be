#pragma once
// The desktop window: an SDL window with an OpenGL 3.3 core context, resizable, with a
// fullscreen toggle on F11 and Alt+Enter. pumpEvents() turns the devices into the engine's
// input: arrows / WASD, a game controller's left stick and d-pad feed the axes "Horizontal"
// and "Vertical"; Escape (and the controller's B, Back and Start buttons) is the back key, the
// controller's A, X and Y are keys of their own; the
// mouse is pointer 0 and each touch finger a pointer of its own; positions are in pixels
// with the origin at the lower-left corner. The Screen size follows the window's drawable.
// In a web page the window is the page's canvas (at the size the page gives it, times the
// device pixel ratio) with a WebGL 2 context, and fullscreen is the browser's.

#include <memory>
#include <string>

#include "engine/platform/DeviceInput.h"

namespace engine {

struct WindowOptions {
    std::string title = "Grubdelve";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
};

class Window {
public:
    enum class Failure { None, NoDisplay, NoContext };

    // Opens the window and makes its context current. On failure returns null, says why in
    // `failure` and a one-line `reason`.
    static std::unique_ptr<Window> open(const WindowOptions& options, Failure* failure, std::string* reason);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles what happened since the last call. False once the window has been closed.
    bool pumpEvents();
    // Shows the frame drawn into the context (waits for the display's refresh with vsync).
    void present();

    bool closeRequested() const { return closeRequested_; }
    int drawableWidth() const;
    int drawableHeight() const;
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    // The size outside fullscreen, to remember for the next run.
    int windowedWidth() const { return windowedW_; }
    int windowedHeight() const { return windowedH_; }
    // True once per press of F12.
    bool takeScreenshotRequest();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void updateScreenSize();
    void feedAxes();

    std::unique_ptr<Impl> impl_;
    bool closeRequested_ = false;
    bool fullscreen_ = false;
    bool screenshot_ = false;
    int windowedW_ = 0, windowedH_ = 0;
    Vec2 lastAxes_{0.f};
    bool mouseDown_ = false;
    bool rightDown_ = false;  // the right button (kSecondaryPointer)
    FingerPointers fingers_;
};

}  // namespace engine
