/*
 * Holds the run's quit request and decides whether an external address is handed to the desktop
 * through SDL. Both rest on file-wide flags without locking, which reset puts back for a new run.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {

bool quitAsked = false;
bool opening = false;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Only web addresses: a file, a program's own scheme or anything that could read as an option
// of the desktop's opener stays closed.
bool isWebAddress(const std::string& a) {
    if (!startsWith(a, "https://") && !startsWith(a, "http://")) return false;
    for (unsigned char c : a) {
        // Refuses spaces and control characters. The unsigned type matters: where char is signed,
        // bytes from 0x80 up would be negative and refused too.
        if (c <= ' ' || c == 0x7f) return false;
    }
    return true;
}

}  // namespace

void Application::quit() {
    if (quitAsked) return;
    quitAsked = true;
    Trace::emit("quit", {});
}

bool Application::quitRequested() { return quitAsked; }

bool Application::openUrl(const std::string& address) {
    Trace::emit("url", {{"address", address}});
    if (address.empty()) return false;
    if (!isWebAddress(address)) {
        Debug::log("not opening \"" + address + "\": only http and https addresses are opened");
        return false;
    }
    // Tested after the address, so a refused address is logged even with opening switched off.
    if (!opening) return false;
    if (SDL_OpenURL(address.c_str()) != 0) {
        Debug::log("cannot open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Application::setUrlOpening(bool on) { opening = on; }

void Application::reset() {
    quitAsked = false;
    opening = false;
}

}  // namespace engine
