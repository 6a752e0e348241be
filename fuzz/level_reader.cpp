// The level reader with the graph build against any bytes: split, trim and check the file as
// the game does, then, for a file the game would play, build the walk graph over its rows as
// the level's build routine does, row by row. Problems stay few whatever the input. The same
// bytes opened in the level workshop: the document keeps what the game reads, and the text it
// would save reads back as its own rows.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "game/editor/LevelDocument.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelFile.h"
#include "game/path/Graph.h"
#include "game/path/GridGraph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto isCode = [](char32_t c) { return CubeControl::CubeFromLetter(c).has_value(); };
    LevelText text = ParseLevelText(bytes, isCode);
    if (text.problems.size() > kMaxLevelProblems + 1) std::abort();
    std::vector<LevelProblem> conventions = CheckLevelConventions(text);
    if (conventions.size() > kMaxLevelProblems + 1) std::abort();
    for (const LevelProblem& p : text.problems) (void)p.Text("f.txt");
    if (std::optional<LevelDocument> doc = LevelDocument::FromText(bytes)) {
        if (doc->check().size() > kMaxLevelProblems + 1) std::abort();
        std::optional<LevelDocument> again = LevelDocument::FromText(doc->text());
        if (!again || again->rows() != doc->rows()) std::abort();
    }
    if (!text.problems.empty()) return 0;

    Graph graph;
    AddGridVertices(graph, text.rows);
    for (size_t i = 0; i + 1 < text.rows.size(); ++i) ApplyGraphRow(graph, text.rows, i);
    (void)DescribeGraph(graph);
    return 0;
}
