// The game's program in a web page (see WebGame.h).

#include <emscripten.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/web/WebGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Browser.h"
#include "engine/ui/RectTransform.h"
#include "game/save/Stats.h"

// Where the widget at an object path is on the screen, for the page's tests (which tap it as a
// finger would): {"active":true,"x":..,"y":..,"w":..,"h":..,"screenW":..,"screenH":..} in the
// game's screen pixels, origin at the lower left; {"active":false} when no active widget is
// there. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* grubdelve_widget(const char* path) {
    static std::string answer;
    engine::GameObject* target = path ? engine::Engine::get().findByPath(path) : nullptr;
    auto* rect = target && target->activeInHierarchy() ? target->getComponent<engine::RectTransform>() : nullptr;
    if (!rect) return answer = "{\"active\":false}", answer.c_str();
    const engine::Rect r = rect->screenRect();
    char text[256];
    std::snprintf(text, sizeof text, "{\"active\":true,\"x\":%.2f,\"y\":%.2f,\"w\":%.2f,\"h\":%.2f,\"screenW\":%d,\"screenH\":%d}",
                  r.min.x, r.min.y, r.size.x, r.size.y, engine::Screen::width(), engine::Screen::height());
    return answer = text, answer.c_str();
}

// The browser's storage refusing the data folder is a save that cannot be written, for the
// player as on the desktop (the banner, with the browser's reason).
void tellStorage(engine::Browser::Storage state) {
    using Storage = engine::Browser::Storage;
    switch (state) {
        case Storage::Kept: return Stats::BrowserStorage(std::nullopt);
        case Storage::Full: return Stats::BrowserStorage("Disk quota exceeded");
        case Storage::CannotOpen:
        case Storage::Refused: return Stats::BrowserStorage("This browser does not keep the game's data");
    }
}

int main(int argc, char** argv) {
    const app::OptionsParse parsed = app::webOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) {
        std::cerr << "grubdelve: " << *parsed.error << "\n";
        return 2;
    }
    // The game lives as long as the page.
    engine::Browser::onStorage(tellStorage);
    auto* game = new app::WebGame(parsed.options);
    if (!game->start(std::cout, std::cerr)) return 2;
    engine::Browser::runFrames([game] { return game->frame(); });
    return 0;
}
