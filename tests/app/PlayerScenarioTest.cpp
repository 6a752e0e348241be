// Whole-game scenarios of the player's side, run the way the headless driver runs them: the
// engine's systems, the script feeder and the trace, on a level scene made of the grid object
// and the player's builders (the characters, the placed-bomb holder, the camera and the play
// controls), playing the level file tests/fixtures/levels/player/1.txt:
//
//     X      J  X        the player starts in (1, 0); a bomb pickup hides in (7, 0)
//     XDDDDDDDDDX
//     XDDDDDDDDDX
//     XXXXXXXXXXX

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptFeeder.h"
#include "app/Systems.h"
#include "content/Game.h"
#include "content/player/PlayerContent.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelGenerator.h"
#include "game/player/MyBombs.h"
#include "tests/support/TempDir.h"

namespace {

using engine::GameObject;

constexpr double kFps = 60.0;

struct Event {
    std::string ev;
    std::vector<engine::TraceField> fields;
    uint64_t frame;
    std::string text(const std::string& key) const {
        for (const auto& f : fields) {
            if (f.key != key) continue;
            if (auto* s = std::get_if<std::string>(&f.value)) return *s;
            if (auto* i = std::get_if<int64_t>(&f.value)) return std::to_string(*i);
        }
        return "";
    }
    std::string cell() const { return text("col") + "," + text("row"); }
};

void buildPlayerLevel(engine::Scene&) {
    // The grid object first: its creation step switches the chosen character on.
    auto* grid = GameObject::create("Grid");
    auto* generator = grid->addComponent<LevelGenerator>();
    auto* chars = GameObject::create("CharParent");
    content::buildCharacters(chars);
    generator->CharParent = chars;
    content::buildMyMines();
    content::buildLevelCamera();
    GameObject* canvas = content::makeScreenCanvas("Canvas", 0);
    canvas->setTag("Canvas");
    content::buildPlayControls(content::makeRect("PlayButtoms", canvas, content::fill()));
}

// Plays `script` on the fixture level for `seconds` and returns the trace.
std::vector<Event> play(const std::string& script, double seconds) {
    testing_support::TempDir data;
    engine::Paths::setAssetDir(std::string(GRUBDELVE_FIXTURE_DIR) + "/levels/player");
    engine::Paths::setDataDir(data.path());
    engine::Preferences::openShared();
    engine::Preferences::shared().setInt("Level", 1);
    engine::Random::seed(1);
    engine::Screen::setSize(1280, 720);
    engine::Input::reset();
    CubeControl::WaitForDestroy.clear();
    LevelGenerator::NowIsGenerateGraph = false;
    MyBombs::iUseBomb = TypeMine::None;

    std::istringstream in(script);
    app::ScriptParse parsed = app::parseScript(in, "scenario");
    EXPECT_FALSE(parsed.error) << parsed.error->message();

    std::vector<Event> trace;
    {
        engine::Engine engine;
        app::EngineSystems systems(engine);
        engine::ScriptedAdvertService ads;
        app::ScriptFeeder feeder(parsed.events, ads);
        systems.addFirst(&feeder);
        engine::Trace::setSink([&](std::string_view ev, const std::vector<engine::TraceField>& f) {
            trace.push_back({std::string(ev), f, engine::Engine::get().frameCount()});
        });
        content::registerGame(engine);
        engine.registerScene("PlayerLevel", 2, buildPlayerLevel);
        engine.loadSceneNow(2);
        const long frames = static_cast<long>(seconds * kFps);
        for (long i = 0; i < frames; ++i) engine.runFrame(1.0 / kFps);
        engine::Trace::setSink({});
    }
    engine::Input::reset();
    return trace;
}

std::vector<Event> only(const std::vector<Event>& trace, const std::string& ev, const std::string& what = "") {
    std::vector<Event> out;
    for (const Event& e : trace) {
        if (e.ev == ev && (what.empty() || e.text("what") == what)) out.push_back(e);
    }
    return out;
}

uint64_t lastFrameOf(const std::vector<Event>& trace, const std::string& ev, const std::string& cell) {
    uint64_t f = 0;
    for (const Event& e : trace) {
        if (e.ev == ev && e.cell() == cell) f = e.frame;
    }
    return f;
}

// Walk right to the hidden pickup, dig it free, take it, put the bomb down beside the next
// cell and walk back out of reach.
const char* const kDigAndBomb = R"(
0.20 axis Horizontal 1
3.20 axis Horizontal 0
3.30 click Canvas/PlayButtoms/Kopai
3.80 axis Horizontal 1
4.40 axis Horizontal 0
4.60 click Canvas/PlayButtoms/BombButton
)";

TEST(PlayerScenario, WalkDigPickUpPlaceAndWalkAwayBlowsTheCellsAroundTheBomb) {
    const std::string script = std::string(kDigAndBomb) + "5.10 axis Horizontal -1\n";
    const std::vector<Event> trace = play(script, 8.0);

    // The dig: the pickup's cell goes some 0.2 s after the click (frame 3.30 s * 60 = 198).
    const auto cells = only(trace, "cell");
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells[0].cell(), "7,0");
    EXPECT_EQ(cells[0].text("kind"), "J");
    EXPECT_GE(cells[0].frame, 198u + 12u);
    EXPECT_LE(cells[0].frame, 198u + 16u);
    EXPECT_NE(lastFrameOf(trace, "player", "7,0"), 0u) << "the player walked into the freed pickup";

    const auto placed = only(trace, "bomb", "placed");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].text("kind"), "JustBomb");
    const std::string at = placed[0].cell();
    const auto bang = only(trace, "bomb", "bang");
    ASSERT_EQ(bang.size(), 1u);
    EXPECT_EQ(bang[0].cell(), at);
    // 0.9 s of fuse at 60 frames a second.
    EXPECT_GE(bang[0].frame - placed[0].frame, 54u);
    EXPECT_LE(bang[0].frame - placed[0].frame, 55u);

    // The blast: every dirt cell around the bomb goes in the frame after the open physics step,
    // 0.1 s after the bang; stone stays.
    std::vector<std::string> blasted;
    for (const Event& c : cells) {
        if (c.frame <= bang[0].frame) continue;
        blasted.push_back(c.cell());
        EXPECT_GE(c.frame, bang[0].frame + 6u);
        EXPECT_LE(c.frame, bang[0].frame + 8u);
        EXPECT_EQ(c.text("kind"), "D");
    }
    EXPECT_EQ(blasted.size(), 3u) << "the three dirt cells under and beside the bomb";
    EXPECT_TRUE(only(trace, "die").empty()) << "the player got away";
}

TEST(PlayerScenario, StandingStillBesideTheBombEndsInADeath) {
    const std::vector<Event> trace = play(kDigAndBomb, 7.0);
    const auto bang = only(trace, "bomb", "bang");
    ASSERT_EQ(bang.size(), 1u);
    const auto deaths = only(trace, "die");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].text("who"), "player");
    EXPECT_GE(deaths[0].frame, bang[0].frame + 6u);
    EXPECT_LE(deaths[0].frame, bang[0].frame + 8u);
}

}  // namespace
