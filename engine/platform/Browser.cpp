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

// pre.js keeps the state of the storage in Module.storageState: 0 kept, 1 cannot open,
// 2 full, 3 refused (the order of Browser::Storage), and Module.storageNews while the game has
// not heard of the last copy's end. The state when there is news, -1 when there is none.
EM_JS(int, grubdelveStorageNews, (), {
    if (!Module["storageNews"]) return -1;
    Module["storageNews"] = false;
    return Module["storageState"] | 0;
});

namespace {

std::function<bool()>& pageFrame() {
    static std::function<bool()> frame;
    return frame;
}

std::function<void(Browser::Storage)>& storageListener() {
    static std::function<void(Browser::Storage)> listener;
    return listener;
}

// Between frames, so the game's own state changes only where a frame begins.
void tellStorage() {
    const int state = grubdelveStorageNews();
    if (state < 0 || state > 3 || !storageListener()) return;
    storageListener()(static_cast<Browser::Storage>(state));
}

void runPageFrame() {
    tellStorage();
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

void Browser::onStorage(std::function<void(Storage)> listener) { storageListener() = std::move(listener); }

#else

bool Browser::inPage() { return false; }
void Browser::runFrames(std::function<bool()>) {}
void Browser::dataChanged() {}
void Browser::onStorage(std::function<void(Storage)>) {}

#endif

}  // namespace engine
