/*
 * Turns rows of level characters into the connections an enemy can step along. Vertices must exist
 * before a row is applied, because AddEdge does nothing for a name it cannot find. After that a
 * row can be applied again whenever its characters change: each call passes either 1 or kNoMove,
 * so it also removes connections that no longer hold. A row's rules read that row and the one
 * below, so a changed cell matters to its own row and to the row above.
 */
#include "game/path/GridGraph.h"

#include "game/level/LevelFile.h"

namespace {

constexpr char32_t kStandingStairs = U's';
// Edges of this weight or more are left out of the graph listing.
constexpr int32_t kListedWeightLimit = 9999;

// A missing row or a column past its end reads as a space, so it gives no footing.
char32_t CharAt(const std::u32string* row, size_t c) {
    return (row && c < row->size()) ? (*row)[c] : U' ';
}

}  // namespace

void AddGridVertices(Graph& graph, const GridRows& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            graph.AddVertex(VertexName(static_cast<int32_t>(c), static_cast<int32_t>(r)));
        }
    }
}

void ApplyGraphRow(Graph& graph, const GridRows& rows, size_t i) {
    if (i >= rows.size()) return;
    const std::u32string& R = rows[i];
    const std::u32string* D = i + 1 < rows.size() ? &rows[i + 1] : nullptr;
    const int32_t row = static_cast<int32_t>(i);
    // Column 0 is never a left end and the last column never gets a downward call: a row of 5
    // characters handles columns 1 to 3. Adding 2 on the left side avoids unsigned wrap-around for
    // rows shorter than 2.
    for (size_t c = 1; c + 2 <= R.size(); ++c) {
        const size_t n = c + 1;
        const int32_t col = static_cast<int32_t>(c);
        int32_t across;
        // Leaving stairs sideways needs more stairs, or an empty neighbour with something under
        // it.
        if (R[c] == kStandingStairs) {
            across =
                (R[n] == kStandingStairs || (IsWhiteSpace(R[n]) && !IsWhiteSpace(CharAt(D, n))))
                    ? 1
                    : Graph::kNoMove;
        } else {
            // Here the footing is asked for under the current cell only, not under the neighbour.
            across = (IsWhiteSpace(R[c]) && !IsWhiteSpace(CharAt(D, c)) &&
                      (IsWhiteSpace(R[n]) || R[n] == kStandingStairs))
                         ? 1
                         : Graph::kNoMove;
        }
        graph.AddEdge(GridPos{col, row}, GridPos{col + 1, row}, across);
        const int32_t down =
            (R[c] == kStandingStairs && CharAt(D, c) == kStandingStairs) ? 1 : Graph::kNoMove;
        graph.AddEdge(GridPos{col, row}, GridPos{col, row + 1}, down);
    }
}

void BuildWholeGraph(Graph& graph, const GridRows& rows) {
    AddGridVertices(graph, rows);
    // Stops before the last row, which has no row below to stand on; with no rows the loop does
    // not run.
    for (size_t i = 0; i + 1 < rows.size(); ++i) ApplyGraphRow(graph, rows, i);
}

std::vector<std::string> DescribeGraph(const Graph& graph) {
    std::vector<std::string> lines;
    lines.push_back("START TEST READ GRAPH");
    lines.push_back("COUNT VERTICLES: " + std::to_string(graph.Vertices().size()));
    for (const auto& v : graph.Vertices()) {
        lines.push_back("////" + v->Name + "////");
        for (const GraphEdge& e : v->Edges) {
            if (e.EdgeWeight <= kListedWeightLimit) {
                lines.push_back("==>" + e.ConnectedVertex->Name + " (" +
                                std::to_string(e.EdgeWeight) + ")");
            }
        }
    }
    return lines;
}
