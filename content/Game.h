#pragma once
// The game's content as an editor would have produced it: scenes, templates and generated
// media, registered with the engine in one call.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace content {

// Registers the scenes (the first scene has build index 0) and every named resource.
void registerGame(engine::Engine& engine);

// What a run asks for before the first scene loads.
struct StartRequest {
    std::optional<int> level;      // start in the level scene with this level, skipping menus
    std::optional<int> character;  // the chosen character, stored as the game data keeps it
    std::string edit;              // start in the level workshop on this level file
    std::string editShownAs;       // how the trace names it (a replay's copy: as the run did)
    // Start in the level scene with the level of this text (the replay of a test play that won
    // in the workshop), in its season, under its name, the generator seeded with `seed`.
    std::optional<std::string> playText;
    bool playWinter = false;
    std::string playName;
    uint64_t seed = 1;
};

// Prepares the stored state for `request` and loads the first scene (or the level scene).
// Returns an error text when the request cannot be met by this build.
std::optional<std::string> start(engine::Engine& engine, const StartRequest& request);

}  // namespace content
