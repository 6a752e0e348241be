#include "game/level/LevelGenerator.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Trace.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphic.h"
#include "game/level/CubeControl.h"
#include "game/level/PlayedLevel.h"
#include "game/levelctl/LevelController.h"
#include "game/path/GridGraph.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"
#include "game/scenery/FonControl.h"
#include "game/scenery/SceneryMaterials.h"

GridRows LevelGenerator::cubes;
std::shared_ptr<Graph> LevelGenerator::MyGraph;
bool LevelGenerator::NowIsGenerateGraph = false;
engine::Ref<LevelGenerator> LevelGenerator::_LevelGenerator;
std::string LevelGenerator::LoadProblem;
std::string LevelGenerator::LoadProblemOnScreen;
LevelProblem LevelGenerator::LoadProblemFound;
uint64_t LevelGenerator::LoadProblems = 0;

void LevelGenerator::awake() {
    // The rows a previous level left are not this level's: the background pieces, which start
    // after every creation step of the scene has run, wait until this level's read is done.
    FonControl::StartGenerateFon = false;
    // A level from the workshop wears the season chosen there; a numbered one its number's.
    SetSeason(PlayedLevel::Custom() ? std::optional<bool>(PlayedLevel::Winter) : std::nullopt);
    Stats::StatsRead();
    engine::GameObject* chars = CharParent.get();
    const int32_t played = GD::PlayedChar();
    if (played != GD::IChangeChar) {
        engine::Debug::log("LevelGenerator: the save names character " + std::to_string(GD::IChangeChar) +
                           ", which does not exist; playing the first character");
    }
    if (chars && static_cast<size_t>(played) < chars->childCount()) {
        chars->child(static_cast<size_t>(played))->setActive(true);
    } else {
        engine::Debug::log("LevelGenerator: no character " + std::to_string(played) + " under CharParent");
    }
}

void LevelGenerator::start() {
    NameFile = PlayedName() + ".txt";
    LevelController::GoldNeed = 0;
    if (engine::Text* label = LevelController::labelGoldNeed.get()) label->setText("0");
    engine::Trace::emit("gold", {{"need", LevelController::GoldNeed}});
    startRoutine(ReadFile());
    _LevelGenerator = this;
}

engine::Routine LevelGenerator::ReadFile() {
    const std::string path = engine::Paths::join(engine::Paths::assetDir(), NameFile);
    engine::AssetSource& source = engine::AssetFiles::source();
    std::optional<std::string> bytes;
    std::string why;
    // This level's read tells its own outcome, whatever an earlier level's was.
    LoadProblem.clear();
    LoadProblemOnScreen.clear();
    LoadProblemFound = {};
    if (PlayedLevel::Custom()) {
        // Its text is at hand already (the workshop's grid, a file read when it was dropped).
        bytes = PlayedLevel::Text;
        why = PlayedLevel::Why;
    } else if (source.streamOnly()) {
        std::shared_ptr<engine::AssetRead> read = source.readAsync(path, kMaxLevelBytes + 1);
        // Polled once a frame, as a condition wait is. (No capturing lambda in a co_await
        // temporary: GCC 12 destroys such temporaries twice.)
        while (!read->done) co_await engine::NextFrame();
        if (read->ok) bytes = std::move(read->bytes);
        else why = read->why;
    } else {
        bytes = source.read(path, kMaxLevelBytes + 1, &why);  // a longer file is refused as too long
    }

    // The graph belongs to the level: none of an earlier level survives into this one's build.
    MyGraph = nullptr;
    std::optional<LevelProblem> problem;
    LevelText text;
    if (!bytes) {
        problem = UnreadableLevelFile(why);
    } else {
        text = ParseLevelText(
            *bytes, [](char32_t c) { return engine::Registry::hasTemplate(CharToUtf8(c)); });
        if (!text.problems.empty()) problem = text.problems.front();
    }
    if (problem) {
        // Nothing is placed: a half-built level would be worse than an empty one.
        cubes.clear();
        LoadProblem = problem->Text(path);
        LoadProblemOnScreen = problem->Text(NameFile);
        LoadProblemFound = *problem;
        ++LoadProblems;
        engine::Debug::log(LoadProblem);
        co_return;
    }
    cubes = std::move(text.rows);
    startRoutine(GenerateLevel());
    FonControl::StartGenerateFon = true;
}

engine::Routine LevelGenerator::GenerateLevel() {
    const GridRows rows = cubes;  // cells may write the grid rows as they wake
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (IsWhiteSpace(rows[r][c])) continue;
            engine::instantiate(CharToUtf8(rows[r][c]),
                                engine::Vec3(static_cast<float>(c), -static_cast<float>(r), 0.f));
        }
    }
    // The first build goes without raising NowIsGenerateGraph.
    startRoutine(GenerateGraph());
    co_await engine::NextFrame();
}

engine::Routine LevelGenerator::GenerateGraph() {
    co_await engine::WaitUntil([] { return AllCubesDestroed(); });
    if (!MyGraph) {
        MyGraph = std::make_shared<Graph>();
        AddGridVertices(*MyGraph, cubes);
    }
    // The build keeps the graph it started on; the level's graph is only replaced at a level
    // start, which also ends this routine with its scene.
    std::shared_ptr<Graph> graph = MyGraph;
    for (size_t i = 0;; ++i) {
        if (static_cast<long>(i) >= static_cast<long>(cubes.size()) - 1) {
            NowIsGenerateGraph = false;
            co_await engine::NextFrame();
            co_return;
        }
        co_await engine::NextFrame();
        ApplyGraphRow(*graph, cubes, i);
    }
}

std::string LevelGenerator::PlayedName() {
    if (PlayedLevel::Custom()) return PlayedLevel::Name;
    return std::to_string(engine::Preferences::shared().getInt(kLevelKey, 0));
}

void LevelGenerator::StartGenerateGraph() {
    NowIsGenerateGraph = true;
    startRoutine(GenerateGraph());
}

bool LevelGenerator::AllCubesDestroed() {
    auto& list = CubeControl::WaitForDestroy;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const engine::Ref<CubeControl>& c) { return !c; }),
               list.end());
    return list.empty();
}

void LevelGenerator::TestShowMeGraph() {
    const Graph empty;
    for (const std::string& line : DescribeGraph(MyGraph ? *MyGraph : empty))
        engine::Debug::log(line);
}
