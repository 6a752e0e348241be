/*
 * Asks the X server whether its root window bears the property by which a window manager announces
 * itself, and answers true when there is no X11 window to ask about.
 */
#include "engine/platform/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

bool windowManagerRuns(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    // A missing property still returns Success, but with no items, so the item count decides.
    const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type, &format,
                                       &items, &left, &data);
    if (data) XFree(data);
    return got == Success && items > 0;
#else
    (void)window;
    return true;
#endif
}

}  // namespace engine
