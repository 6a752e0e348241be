/*
 * Checks level files, prints their movement graph and runs the game's own path search on them from
 * the command line. levelToolMain picks the tool by the first argument and passes on the rest. The
 * graph and path tools share readRows and BuildWholeGraph, while check uses the stricter
 * CheckLevelText and solve is handed to solveToolMain. Here, wrong usage gives status 2, and a
 * file that cannot be read or parsed gives 1.
 */
#include "app/LevelTools.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "app/Options.h"
#include "app/SolveTool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AssetFiles.h"
#include "game/enemy/Enemy.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelFile.h"
#include "game/path/Dijkstra.h"
#include "game/path/GridGraph.h"

namespace app {
namespace {

const char* const kUsage =
    "usage: grubdelve level check FILE...\n"
    "       grubdelve level graph FILE\n"
    "       grubdelve level path FILE START FINISH [--enemy-count N]\n"
    "       grubdelve level solve FILE [--char N] [--seconds S] [--jobs N] [--out SCRIPT]\n";

int usage(std::ostream& err, const std::string& problem) {
    err << "grubdelve level: " << problem << "\n" << kUsage;
    return 2;
}

// One byte more than a level may have, so a longer file is reported as too long.
std::optional<std::string> readFile(const std::string& path, std::string& why) {
    return engine::AssetFiles::source().read(path, kMaxLevelBytes + 1, &why);
}

// Rows of a file for the graph and path tools: any character is taken as it stands.
std::optional<GridRows> readRows(const std::string& path, std::ostream& err) {
    std::string why;
    std::optional<std::string> bytes = readFile(path, why);
    if (!bytes) {
        err << UnreadableLevelFile(why).Text(path) << "\n";
        return std::nullopt;
    }
    LevelText text = ParseLevelText(*bytes, [](char32_t) { return true; });
    // Taking any character does not rule out other problems in the text; one is enough to refuse
    // the whole file.
    if (!text.problems.empty()) {
        for (const LevelProblem& p : text.problems) err << p.Text(path) << "\n";
        return std::nullopt;
    }
    // The move is spelled out because rows is a member of a local: a plain return would copy the
    // grid.
    return std::move(text.rows);
}

// Goes through every file even after a bad one, so one run lists all problems. They are the tool's
// result and go to `out`, not `err`. The closing count is printed only when no file had a problem,
// such as "3 files ok".
int check(const std::vector<std::string>& files, std::ostream& out) {
    bool any = false;
    for (const std::string& file : files) {
        std::vector<LevelProblem> problems;
        std::string why;
        std::optional<std::string> bytes = readFile(file, why);
        if (!bytes) {
            problems.push_back(UnreadableLevelFile(why));
        } else {
            problems = CheckLevelText(*bytes);
        }
        for (const LevelProblem& p : problems) out << p.Text(file) << "\n";
        any = any || !problems.empty();
    }
    if (!any) out << files.size() << (files.size() == 1 ? " file ok" : " files ok") << "\n";
    return any ? 1 : 0;
}

int graph(const std::string& file, std::ostream& out, std::ostream& err) {
    std::optional<GridRows> rows = readRows(file, err);
    if (!rows) return 1;
    Graph g;
    BuildWholeGraph(g, *rows);
    out << "# each ////CCRR//// is a vertex (column CC, row RR), followed by its moves ==>CCRR (weight)\n";
    for (const std::string& line : DescribeGraph(g)) out << line << "\n";
    return 0;
}

// Whole weights print without decimals: 7.0 gives "7", while 2.5 gives "2.500000". The finite test
// and the 1e9 limit come before the cast, which is undefined for values a long long cannot hold.
std::string formatWeight(float w) {
    if (std::isfinite(w) && std::floor(w) == w && std::fabs(w) < 1e9f) {
        return std::to_string(static_cast<long long>(w));
    }
    return std::to_string(w);
}

// Calls FindShortestPath from its first frame update, as an enemy does.
class SearchStarter : public engine::Behaviour {
public:
    // All four must be set before the engine's first frame, since update() uses them unchecked.
    Dijkstra* search = nullptr;
    std::string start, finish;
    std::shared_ptr<Graph> graph;
    bool started = false;
    void update() override {
        if (started) return;
        // Later frames must not start the search over, or it would lose its progress.
        started = true;
        search->FindShortestPath(start, finish, graph);
    }
};

// Runs the search in a small engine of its own, with one object holding the Dijkstra component and
// its starter, and prints how many vertices each frame settled before the path itself.
int path(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> words;
    int32_t enemyCount = 1;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--enemy-count") {
            // The enemies that share the search budget: at least the one that searches.
            const char* needs = "--enemy-count needs a whole number of 1 or more";
            if (i + 1 >= args.size()) return usage(err, needs);
            // Steps over the value too, so it is not taken for a word; the option may stand
            // before, between or after the three words.
            const std::string& v = args[++i];
            if (!parseWhole(v, enemyCount) || enemyCount < 1) return usage(err, std::string(needs) + ", not " + v);
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.size() != 3) return usage(err, "level path needs FILE START FINISH");
    std::optional<GridRows> rows = readRows(words[0], err);
    if (!rows) return 1;
    auto g = std::make_shared<Graph>();
    BuildWholeGraph(*g, *rows);
    // Both ends must be vertices of this graph: a search from or to anything else has nothing
    // to settle, and its "no path" would hide the typing error.
    for (size_t i = 1; i <= 2; ++i) {
        const std::string& name = words[i];
        const char* end = i == 1 ? "START" : "FINISH";
        // "0312" passes as column 03, row 12; "312" and "03a2" are refused here, before the graph
        // is asked.
        const bool digits = name.size() == 4 && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits) {
            return usage(err, std::string(end) + " " + name +
                                  " is not a vertex name: four digits, the column then the row (such as 0100)");
        }
        if (!g->FindVertex(name)) {
            err << "grubdelve level: " << end << " " << name << " is not a vertex of the graph of " << words[0]
                << " (outside the grid; grubdelve level graph lists the vertices)\n";
            return 2;
        }
    }

    // EnemyCount is shared by the whole process, so it is put back afterwards. The refusals above
    // return before it is changed, and nothing below returns early.
    const int32_t savedCount = Enemy::EnemyCount;
    Enemy::EnemyCount = enemyCount;
    int status = 0;
    {
        // The engine lives in this inner block, so it is gone before EnemyCount gets its old value
        // back.
        engine::Engine engine;
        engine::GameObject* searcher = engine::GameObject::create("Searcher");
        auto* dijkstra = searcher->addComponent<Dijkstra>();
        auto* starter = searcher->addComponent<SearchStarter>();
        starter->search = dijkstra;
        starter->start = words[1];
        starter->finish = words[2];
        starter->graph = g;
        // Every vertex settled takes at most one frame; the bound only guards against a fault.
        const uint64_t maxFrames = g->Vertices().size() + 2;
        // SettledCount is a running total; the difference gives the frame's share. Totals of 3 and
        // then 8 print as "settled 3" and "settled 5".
        uint64_t before = 0;
        for (uint64_t frame = 1; frame <= maxFrames; ++frame) {
            engine.runFrame(1.0 / 60.0);
            out << "frame " << frame << ": settled " << (dijkstra->SettledCount() - before) << "\n";
            before = dijkstra->SettledCount();
            if (dijkstra->ICheckPath) break;
        }
        // ICheckPath tells that the search has ended, NewPath whether it found anything, so the
        // order of the tests matters: a null NewPath means "no path" only once the search is over.
        // That answer is a valid result and leaves the status at 0.
        if (!dijkstra->ICheckPath) {
            err << "grubdelve level path: the search did not finish\n";
            status = 1;
        } else if (dijkstra->NewPath) {
            out << "path:";
            for (const std::string& name : dijkstra->NewPath->Path) out << " " << name;
            out << "\nweight: " << formatWeight(dijkstra->NewPath->PathWeight) << "\n";
        } else {
            out << "no path\n";
        }
    }
    Enemy::EnemyCount = savedCount;
    return status;
}

}  // namespace

int levelToolMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return usage(err, "which tool: check, graph, path or solve?");
    const std::string& tool = args[0];
    // The tools get their arguments without their own name, so rest[0] is already the first FILE
    // or option.
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (tool == "check") {
        if (rest.empty()) return usage(err, "level check needs at least one FILE");
        return check(rest, out);
    }
    if (tool == "graph") {
        if (rest.size() != 1) return usage(err, "level graph needs one FILE");
        return graph(rest[0], out, err);
    }
    if (tool == "path") return path(rest, out, err);
    if (tool == "solve") return solveToolMain(rest, out, err);
    return usage(err, "unknown level tool: " + tool);
}

}  // namespace app
