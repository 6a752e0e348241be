/*
 * Fetches the X11 handles through SDL and asks the server itself; when it returns false, neither
 * output has been written.
 */
#include "RealWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace testing_support {

bool realWindowSize(int* width, int* height) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // Lets requests already sent take effect before the size is read.
    XSync(info.info.x11.display, False);
    XWindowAttributes a;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return false;
    *width = a.width;
    *height = a.height;
    return true;
}

}  // namespace testing_support
