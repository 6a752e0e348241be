// The game's program in a web page (see WebGame.h).

#include <iostream>
#include <string>
#include <vector>

#include "app/web/WebGame.h"
#include "engine/platform/Browser.h"

int main(int argc, char** argv) {
    const app::OptionsParse parsed = app::webOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) {
        std::cerr << "grubdelve: " << *parsed.error << "\n";
        return 2;
    }
    // The game lives as long as the page.
    auto* game = new app::WebGame(parsed.options);
    if (!game->start(std::cout, std::cerr)) return 2;
    engine::Browser::runFrames([game] { return game->frame(); });
    return 0;
}
