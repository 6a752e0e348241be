/*
 * Keeps the choice of a level played from its text in class-level fields, so that it outlives the
 * change of scene. Play stores the choice, StartAfresh then gives the level scene a known starting
 * state from it, and KeepProof passes a winning recording to the ProofTaken callback. Clear goes
 * back to the numbered levels.
 */
#include "game/level/PlayedLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelGenerator.h"

PlayedLevel::Kind PlayedLevel::kind = PlayedLevel::Kind::Numbered;
std::optional<std::string> PlayedLevel::Text;
std::string PlayedLevel::Why;
std::string PlayedLevel::Name;
bool PlayedLevel::Winter = false;
uint64_t PlayedLevel::Seed = 1;
int32_t PlayedLevel::ReturnScene = 1;
bool PlayedLevel::TestPlayBegun = false;
bool PlayedLevel::Won = false;
std::function<void(const std::string&)> PlayedLevel::ProofTaken;

void PlayedLevel::Play(Kind k, std::optional<std::string> text, std::string name, bool winter, uint64_t seed,
                       int32_t returnScene, std::string why) {
    kind = k;
    Text = std::move(text);
    Why = std::move(why);
    Name = std::move(name);
    Winter = winter;
    Seed = seed;
    ReturnScene = returnScene;
    Won = false;
}

// Winter, Seed and ReturnScene keep their last values; Play sets them again for the next custom
// level.
void PlayedLevel::Clear() {
    kind = Kind::Numbered;
    Text.reset();
    Why.clear();
    Name.clear();
    Won = false;
}

void PlayedLevel::StartAfresh() {
    engine::Random::seed(Seed);
    if (engine::Engine::exists()) engine::Engine::get().restartGameClock();
    engine::Input::reset();
    // What a level left behind when it was left half-way is not this one's.
    LevelGenerator::NowIsGenerateGraph = false;
    CubeControl::WaitForDestroy.clear();
    Won = false;
    if (kind == Kind::TestPlay) TestPlayBegun = true;
}

void PlayedLevel::KeepProof(const std::string& recording) {
    // Without a callback the recording is dropped.
    if (ProofTaken) ProofTaken(recording);
}
