#pragma once
// The devices of a game in a window (the desktop's, or a web page's canvas): the window, the
// OpenGL renderer on its context and the sound device, each handed to the run as it opens.
// One owner, so that they go in the one order that is safe whichever of them opened: the
// renderer leaves the run's systems, the sound backend is unset and closed, then the renderer
// goes and, last, the window whose context it drew on.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Window.h"

namespace engine {
class AudioClip;
class GlRenderBackend;
class MixerAudioBackend;
}  // namespace engine

namespace app {

class EngineSystems;

class WindowDevices {
public:
    WindowDevices();
    ~WindowDevices();
    WindowDevices(const WindowDevices&) = delete;
    WindowDevices& operator=(const WindowDevices&) = delete;

    // Opens the window and makes its context current. Nothing, or the one-line reason (and why
    // in `failure`).
    std::optional<std::string> openWindow(const engine::WindowOptions& options, engine::Window::Failure* failure = nullptr);
    // The OpenGL renderer on the window's context. Nothing, or the one-line reason.
    std::optional<std::string> openRenderer();
    // The sound device, given to the engine, each clip converted for it as soon as it is made
    // (off the game's thread). Without one the game plays on silent, said on `err`.
    void openSound(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, std::ostream& err);
    // From now on `systems` draw through the renderer (until the devices go).
    void drawWith(EngineSystems& systems);

    engine::Window& window() { return *window_; }
    engine::GlRenderBackend& renderer() { return *gl_; }
    // Feeds the sound device what the frame played (nothing without one).
    void updateSound();

private:
    EngineSystems* systems_ = nullptr;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::GlRenderBackend> gl_;
    std::unique_ptr<engine::MixerAudioBackend> audio_;
};

// Says which font files could not be opened, and false when none could: a game without a
// font would show no text at all.
bool tellFont(std::ostream& err);

// The engine's debug log echoed on a stream (the terminal, the browser's console) while this
// lives, from start() on: for --verbose.
class DebugEcho {
public:
    DebugEcho() = default;
    ~DebugEcho();
    DebugEcho(const DebugEcho&) = delete;
    DebugEcho& operator=(const DebugEcho&) = delete;
    void start(std::ostream& out);

private:
    int sink_ = 0;
};

}  // namespace app
