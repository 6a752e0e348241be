#include "engine/platform/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

// The page tells the player (index.html: a message and a button to play again).
EM_JS(void, grubdelveTellQuit, (), {
    if (Module["onQuit"]) Module["onQuit"]();
});

namespace {

std::function<bool()>& pageFrame() {
    static std::function<bool()> frame;
    return frame;
}

void runPageFrame() {
    if (!pageFrame()()) {
        emscripten_cancel_main_loop();
        pageFrame() = {};
        grubdelveTellQuit();
    }
}

}  // namespace

// pre.js keeps the copies to IndexedDB in order; without it (a page of another making) the
// folder simply is not stored.
EM_JS(void, grubdelveStoreData, (), {
    if (Module["storeData"]) Module["storeData"]();
});

bool Browser::inPage() { return true; }

void Browser::runFrames(std::function<bool()> frame) {
    pageFrame() = std::move(frame);
    // 0: at the browser's own pace (its animation frames); false: return now.
    emscripten_set_main_loop(runPageFrame, 0, false);
}

void Browser::dataChanged() { grubdelveStoreData(); }

#else

bool Browser::inPage() { return false; }
void Browser::runFrames(std::function<bool()>) {}
void Browser::dataChanged() {}

#endif

}  // namespace engine
