#include "engine/platform/Window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/input/Input.h"
#include "engine/platform/WindowManager.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::vector<SDL_GameController*> controllers;
    // Keys held, from the key events (SDL releases every key when the window loses focus).
    bool held[SDL_NUM_SCANCODES] = {};
    // Fullscreen made by hand: without a window manager nobody carries out SDL's request, so
    // the window itself is made borderless and as large as its display.
    bool byHand = false;
};

namespace {

constexpr int kOpenAttempts = 5;

bool keyFor(SDL_Scancode sc, Key* out) {
    switch (sc) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: *out = Key::Escape; return true;
        case SDL_SCANCODE_LEFT: *out = Key::Left; return true;
        case SDL_SCANCODE_RIGHT: *out = Key::Right; return true;
        case SDL_SCANCODE_UP: *out = Key::Up; return true;
        case SDL_SCANCODE_DOWN: *out = Key::Down; return true;
        // Letters by position, so WASD sits under the same fingers on any layout.
        case SDL_SCANCODE_A: *out = Key::A; return true;
        case SDL_SCANCODE_D: *out = Key::D; return true;
        case SDL_SCANCODE_W: *out = Key::W; return true;
        case SDL_SCANCODE_S: *out = Key::S; return true;
        case SDL_SCANCODE_SPACE: *out = Key::Space; return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: *out = Key::Enter; return true;
        case SDL_SCANCODE_F11: *out = Key::F11; return true;
        case SDL_SCANCODE_F12: *out = Key::F12; return true;
        case SDL_SCANCODE_B: *out = Key::B; return true;
        case SDL_SCANCODE_J: *out = Key::J; return true;
        case SDL_SCANCODE_K: *out = Key::K; return true;
        case SDL_SCANCODE_L: *out = Key::L; return true;
        case SDL_SCANCODE_N: *out = Key::N; return true;
        case SDL_SCANCODE_Q: *out = Key::Q; return true;
        case SDL_SCANCODE_R: *out = Key::R; return true;
        case SDL_SCANCODE_V: *out = Key::V; return true;
        case SDL_SCANCODE_TAB: *out = Key::Tab; return true;
        case SDL_SCANCODE_C: *out = Key::C; return true;
        case SDL_SCANCODE_O: *out = Key::O; return true;
        case SDL_SCANCODE_Z: *out = Key::Z; return true;
        case SDL_SCANCODE_Y: *out = Key::Y; return true;
        case SDL_SCANCODE_F5: *out = Key::F5; return true;
        // "+" shares its key with "=" on most layouts.
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_KP_PLUS: *out = Key::Plus; return true;
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_KP_MINUS: *out = Key::Minus; return true;
        case SDL_SCANCODE_BACKSPACE: *out = Key::Backspace; return true;
        case SDL_SCANCODE_DELETE: *out = Key::Delete; return true;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: *out = Key::Ctrl; return true;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: *out = Key::Shift; return true;
        default: return false;
    }
}

// The controller's buttons: A, X and Y are keys of their own; Back, B and Start are the back
// key, as on a phone.
bool padKeyFor(Uint8 button, Key* out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: *out = Key::PadA; return true;
        case SDL_CONTROLLER_BUTTON_X: *out = Key::PadX; return true;
        case SDL_CONTROLLER_BUTTON_Y: *out = Key::PadY; return true;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START: *out = Key::Escape; return true;
        default: return false;
    }
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o, Failure* failure, std::string* reason) {
    auto fail = [&](Failure f, std::string why) {
        if (failure) *failure = f;
        if (reason) *reason = std::move(why);
        return nullptr;
    };
    SDL_SetMainReady();
#ifdef __EMSCRIPTEN__
    // In a browser the window is the page's canvas, as large as the page lays it out.
    WindowOptions options = o;
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) == EMSCRIPTEN_RESULT_SUCCESS && cssW >= 1 && cssH >= 1) {
        options.width = static_cast<int>(cssW);
        options.height = static_cast<int>(cssH);
    }
    options.fullscreen = false;  // the page asks for fullscreen when the player does
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(Failure::NoContext, std::string("cannot open the canvas (") + SDL_GetError() + ")");
    }
#else
    const WindowOptions& options = o;
    // SDL falls back to drawing nowhere ("offscreen", "dummy") when there is no display; the
    // game wants a real one unless SDL_VIDEODRIVER asks for such a driver. Without DISPLAY or
    // WAYLAND_DISPLAY the probing is skipped (it only prints complaints).
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool userChose = chosen && *chosen;
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!userChose && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        return fail(Failure::NoDisplay, "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
    // Only the kind of display that is there is tried.
    if (!userChose && set("DISPLAY") != set("WAYLAND_DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, set("DISPLAY") ? "x11" : "wayland");
    }
    // Opening the display connection now and then fails for a moment (seen with Xvfb when
    // windows come and go quickly), so a failure is tried again a few times.
    std::string driver;
    for (int attempt = 0;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
            if (userChose || (driver != "offscreen" && driver != "dummy" && driver != "evdev")) break;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        } else if (attempt == kOpenAttempts - 1) {
            return fail(Failure::NoDisplay, std::string("no display found (") + SDL_GetError() + ")");
        }
        if (attempt == kOpenAttempts - 1) {
            return fail(Failure::NoDisplay, "no display found (SDL could only offer its " + driver + " driver)");
        }
        SDL_Delay(100);
    }
#endif
    // A game controller is welcome but not needed.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

#ifdef __EMSCRIPTEN__
    // WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    auto impl = std::make_unique<Impl>();
    // A frame at full size without multisampling is drawn straight into the window, depth test
    // included (24 bits, as the renderer's own images have; the stencil makes the usual
    // pairing); multisampled or scaled frames use the renderer's off-screen images. A display
    // without such a window gets one without depth, and the renderer draws off-screen then.
    for (int depth : {24, 0}) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, depth ? 8 : 0);
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
        if (impl->window) break;
    }
    if (!impl->window) {
        std::string why = std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return fail(Failure::NoContext, why);
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
#ifdef __EMSCRIPTEN__
        std::string why = std::string("this browser offers no WebGL 2 (") + SDL_GetError() + ")";
#else
        std::string why = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
#endif
        SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return fail(Failure::NoContext, why);
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
#ifndef __EMSCRIPTEN__
    // (In a browser the page's animation frames pace the game.)
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
#endif
    // Typed text (a level's name in the workshop) and files dropped on the window come as events.
    SDL_StartTextInput();
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);

    std::unique_ptr<Window> w(new Window(std::move(impl)));
    w->windowedW_ = options.width;
    w->windowedH_ = options.height;
    // Fullscreen from the start goes the way the toggle goes, window manager or none.
    if (options.fullscreen) w->setFullscreen(true);
    w->updateScreenSize();
    if (failure) *failure = Failure::None;
    return w;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() {
    for (SDL_GameController* c : impl_->controllers) SDL_GameControllerClose(c);
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void Window::updateScreenSize() {
    int w = drawableWidth(), h = drawableHeight();
    if (w > 0 && h > 0) Screen::setSize(w, h);
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    SDL_Window* w = impl_->window;
    if (on && !windowManagerRuns(w)) {
        // Nobody would make the window fullscreen, and SDL would believe it is: the game would
        // be laid out for the display and shown cut to the window. So the window itself covers
        // its display, borderless.
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &bounds) != 0) return;
        SDL_SetWindowBordered(w, SDL_FALSE);
        SDL_SetWindowPosition(w, bounds.x, bounds.y);
        SDL_SetWindowSize(w, bounds.w, bounds.h);
        impl_->byHand = true;
        fullscreen_ = true;
    } else if (!on && impl_->byHand) {
        SDL_SetWindowBordered(w, SDL_TRUE);
        SDL_SetWindowSize(w, windowedW_, windowedH_);
        SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        impl_->byHand = false;
        fullscreen_ = false;
    } else if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = on;
    }
    updateScreenSize();
}

bool Window::takeScreenshotRequest() {
    bool r = screenshot_;
    screenshot_ = false;
    return r;
}

void Window::present() { SDL_GL_SwapWindow(impl_->window); }

bool Window::pumpEvents() {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(impl_->window, &winW, &winH);
    const float drawW = static_cast<float>(drawableWidth()), drawH = static_cast<float>(drawableHeight());
    // Window points to drawable pixels (they differ on high-density screens), y flipped.
    auto toScreen = [&](int x, int y) {
        float sx = drawW / static_cast<float>(std::max(1, winW)), sy = drawH / static_cast<float>(std::max(1, winH));
        return Vec2(x * sx, drawH - 1.f - y * sy);
    };
    auto pointer = [](int id, PointerPhase phase, Vec2 pos) { Input::pointer({id, phase, pos}); };

    bool padUsed = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closeRequested_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    if (!fullscreen_) {
                        windowedW_ = e.window.data1;
                        windowedH_ = e.window.data2;
                    }
                    updateScreenSize();
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.repeat) break;
                const SDL_Scancode sc = e.key.keysym.scancode;
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (down && (sc == SDL_SCANCODE_F11 || (alt && sc == SDL_SCANCODE_RETURN))) {
                    setFullscreen(!fullscreen_);
                    break;  // Alt+Enter is the toggle, not an Enter press
                }
                if (down && sc == SDL_SCANCODE_F12) screenshot_ = true;
                if (sc < SDL_NUM_SCANCODES) impl_->held[sc] = down;
                Key k;
                if (keyFor(sc, &k)) down ? Input::keyDown(k) : Input::keyUp(k);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches also arrive as mouse events; they are handled as fingers below. The
                // left button is pointer 0, the right one a pointer of its own.
                const bool left = e.button.button == SDL_BUTTON_LEFT;
                if (e.button.which == SDL_TOUCH_MOUSEID || (!left && e.button.button != SDL_BUTTON_RIGHT)) break;
                bool& held = left ? mouseDown_ : rightDown_;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (!down && !held) break;
                held = down;
                pointer(left ? 0 : kSecondaryPointer, down ? PointerPhase::Down : PointerPhase::Up,
                        toScreen(e.button.x, e.button.y));
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                if (mouseDown_) pointer(0, PointerPhase::Drag, toScreen(e.motion.x, e.motion.y));
                if (rightDown_) pointer(kSecondaryPointer, PointerPhase::Drag, toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                Input::wheel(static_cast<float>(steps), toScreen(mx, my));
                break;
            }
            case SDL_TEXTINPUT:
                Input::typeText(e.text.text);
                break;
            case SDL_DROPFILE:
                if (e.drop.file) {
                    Input::dropFile(e.drop.file);
                    SDL_free(e.drop.file);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are 0..1 across the window, from the top.
                const Vec2 pos(e.tfinger.x * drawW, (1.f - e.tfinger.y) * drawH);
                if (e.type == SDL_FINGERDOWN) {
                    pointer(fingers_.down(e.tfinger.fingerId), PointerPhase::Down, pos);
                } else if (e.type == SDL_FINGERMOTION) {
                    if (int id = fingers_.find(e.tfinger.fingerId); id > 0) pointer(id, PointerPhase::Drag, pos);
                } else if (int id = fingers_.up(e.tfinger.fingerId); id > 0) {
                    pointer(id, PointerPhase::Up, pos);
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) impl_->controllers.push_back(c);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (auto it = impl_->controllers.begin(); it != impl_->controllers.end(); ++it) {
                    SDL_Joystick* j = SDL_GameControllerGetJoystick(*it);
                    if (j && SDL_JoystickInstanceID(j) == e.cdevice.which) {
                        SDL_GameControllerClose(*it);
                        impl_->controllers.erase(it);
                        break;
                    }
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            {
                Key k;
                if (padKeyFor(e.cbutton.button, &k)) {
                    e.type == SDL_CONTROLLERBUTTONDOWN ? Input::keyDown(k) : Input::keyUp(k);
                }
                if (e.type == SDL_CONTROLLERBUTTONDOWN) padUsed = true;
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                if (std::abs(e.caxis.value) > kStickDeadZone * 32767.f) padUsed = true;
                break;
            default: break;
        }
    }
    feedAxes();
    // Noted after the events of this pump: the controller's Back arrives as Escape, a key.
    if (padUsed) Input::noteDevice(InputDevice::Gamepad);
    return !closeRequested_;
}

void Window::feedAxes() {
    AxisSources s;
    const bool* keys = impl_->held;
    s.keyLeft = keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A];
    s.keyRight = keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D];
    s.keyUp = keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W];
    s.keyDown = keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S];
    for (SDL_GameController* c : impl_->controllers) {
        auto button = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
        s.padLeft = s.padLeft || button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        s.padRight = s.padRight || button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        s.padUp = s.padUp || button(SDL_CONTROLLER_BUTTON_DPAD_UP);
        s.padDown = s.padDown || button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        // The stick's y grows downwards.
        Vec2 stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / 32767.f,
                   -SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY) / 32767.f);
        if (glm::length(stick) > glm::length(s.stick)) s.stick = stick;
    }
    const Vec2 axes = combineAxes(s);
    if (axes.x != lastAxes_.x) Input::setAxis("Horizontal", axes.x);
    if (axes.y != lastAxes_.y) Input::setAxis("Vertical", axes.y);
    lastAxes_ = axes;
}

}  // namespace engine
