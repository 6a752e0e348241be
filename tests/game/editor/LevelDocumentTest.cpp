// The level being edited: its tools, the whole history, resizing with the frame, the check
// that runs over the very text it saves, and the way a file reads into it.

#include "game/editor/LevelDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

Rows Grid(const LevelDocument& d) {
    Rows out;
    for (int r = 0; r < d.height(); ++r) {
        std::u32string row;
        for (int c = 0; c < d.width(); ++c) row += d.at(c, r);
        out.push_back(ToUtf8(row));
    }
    return out;
}

LevelDocument From(const std::string& text) {
    std::optional<LevelDocument> d = LevelDocument::FromText(text);
    EXPECT_TRUE(d) << text;
    return d ? *d : LevelDocument();
}

std::vector<std::string> Problems(const LevelDocument& d) {
    std::vector<std::string> out;
    for (const LevelProblem& p : d.check()) out.push_back(p.Text("f"));
    return out;
}

const std::string kSmall = "X   X\nXDGDX\nXXXXX\n";

TEST(LevelDocument, ANewLevelIsAStoneFrameAroundDirtUnderOpenAir) {
    LevelDocument d;
    EXPECT_EQ(d.width(), 14);
    EXPECT_EQ(d.height(), 8);
    const Rows g = Grid(d);
    EXPECT_EQ(g.front(), "X            X");
    for (int r = 1; r < 7; ++r) EXPECT_EQ(g[r], "XDDDDDDDDDDDDX") << r;
    EXPECT_EQ(g.back(), "XXXXXXXXXXXXXX");
    // What it lacks the check says, at its place: only the gold.
    EXPECT_EQ(Problems(d), (std::vector<std::string>{"f:1:1: the level has no gold cell (G)"}));
    EXPECT_FALSE(d.canUndo());
    // Sizes are kept within what a level may be.
    EXPECT_EQ(LevelDocument(1, 500).width(), LevelDocument::kMinWidth);
    EXPECT_EQ(LevelDocument(1, 500).height(), 99);
}

TEST(LevelDocument, ToolsChangeCellsAndSayWhich) {
    LevelDocument d = From(kSmall);
    // Paint: one cell; painting what is there changes nothing and makes no step.
    auto ch = d.paint(1, 1, U'L');
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_EQ(ch[0].col, 1);
    EXPECT_EQ(ch[0].row, 1);
    EXPECT_EQ(ch[0].before, U'D');
    EXPECT_EQ(ch[0].after, U'L');
    EXPECT_TRUE(d.paint(1, 1, U'L').empty());
    EXPECT_TRUE(d.paint(9, 9, U'L').empty());  // outside
    EXPECT_EQ(d.historySize(), 1u);

    // Rectangle: corners in any order, cut to the level.
    LevelDocument r(6, 5);
    EXPECT_EQ(r.rect(4, 3, 1, 1, U'G').size(), 4u * 3u - 0u);  // a 4 x 3 block, all dirt but the frame column
    EXPECT_EQ(Grid(r), (Rows{"X    X", "XGGGGX", "XGGGGX", "XGGGGX", "XXXXXX"}));
    EXPECT_EQ(r.rect(-5, -5, 0, 0, U'A').size(), 1u);
    EXPECT_EQ(r.at(0, 0), U'A');

    // Fill: the cells joined side by side that hold the same; diagonals do not join.
    LevelDocument f = From("X   X\nXDXDX\nXXDXX\nXXXXX\n");
    auto filled = f.fill(2, 0, U'N');  // the open row: three cells
    EXPECT_EQ(filled.size(), 3u);
    EXPECT_EQ(Grid(f)[0], "XNNNX");
    EXPECT_EQ(f.at(1, 1), U'D');
    EXPECT_TRUE(f.fill(2, 0, U'N').empty());  // the same code: nothing
    EXPECT_EQ(f.fill(0, 0, U'Z').size(), 13u);  // the stone joined to the frame: all but the X ringed by dirt
    EXPECT_EQ(f.at(2, 1), U'X');
}

TEST(LevelDocument, UndoAndRedoWalkTheWholeHistory) {
    LevelDocument d = From(kSmall);
    const Rows start = Grid(d);
    d.beginStroke();
    d.paint(1, 1, U'L');
    d.paint(2, 1, U'L');
    d.paint(1, 1, U'A');  // painted twice in a stroke: one step, first before, last after
    d.endStroke();
    d.fill(1, 0, U'N');
    d.addColumn();
    d.rect(1, 1, 2, 1, U'T');
    const Rows end = Grid(d);
    EXPECT_EQ(d.historySize(), 4u);

    std::vector<Rows> back;
    while (d.canUndo()) {
        EXPECT_FALSE(d.undo().empty());
        back.push_back(Grid(d));
    }
    EXPECT_EQ(back.size(), 4u);
    EXPECT_EQ(Grid(d), start);
    EXPECT_EQ(d.width(), 5);
    EXPECT_TRUE(d.undo().empty());
    // Redo gives every state again, in order.
    for (size_t i = back.size() - 1; i > 0; --i) {
        d.redo();
        EXPECT_EQ(Grid(d), back[i - 1]);
    }
    d.redo();
    EXPECT_EQ(Grid(d), end);
    EXPECT_FALSE(d.canRedo());

    // An edit after undo drops what was undone.
    d.undo();
    d.undo();
    d.paint(3, 1, U'E');
    EXPECT_FALSE(d.canRedo());
    EXPECT_EQ(d.historySize(), 3u);
}

TEST(LevelDocument, AHistoryHasNoLimit) {
    LevelDocument d(99, 99);
    for (int i = 0; i < 5000; ++i) d.paint(1 + i % 97, 1 + (i / 97) % 97, i % 2 ? U'G' : U'A');
    EXPECT_EQ(d.historySize(), 5000u);
    int undone = 0;
    while (d.canUndo()) {
        d.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 5000);
    EXPECT_EQ(Grid(d), Grid(LevelDocument(99, 99)));
}

TEST(LevelDocument, ResizingKeepsTheFrameAndTheOpenRow) {
    LevelDocument d = From("X   X\nXGLDX\nXXXXX\n");
    d.addColumn();
    EXPECT_EQ(Grid(d), (Rows{"X    X", "XGLDDX", "XXXXXX"}));
    d.addRow();
    EXPECT_EQ(Grid(d), (Rows{"X    X", "XGLDDX", "XDDDDX", "XXXXXX"}));
    d.removeColumn();
    d.removeColumn();
    EXPECT_EQ(Grid(d), (Rows{"X  X", "XGLX", "XDDX", "XXXX"}));
    d.removeRow();
    EXPECT_EQ(Grid(d), (Rows{"X  X", "XGLX", "XXXX"}));
    EXPECT_TRUE(Problems(d).empty()) << Problems(d).front();

    // Never below 3 x 3 nor above 99 x 99; at the ends a resize changes nothing.
    LevelDocument s(3, 3);
    EXPECT_TRUE(s.removeColumn().empty());
    EXPECT_TRUE(s.removeRow().empty());
    EXPECT_EQ(s.historySize(), 0u);
    LevelDocument big(99, 99);
    EXPECT_TRUE(big.addColumn().empty());
    EXPECT_TRUE(big.addRow().empty());
    EXPECT_TRUE(big.removeRow().size() > 0);
    EXPECT_EQ(big.height(), 98);
    // The cells a resize changed are those that differ where the grid now stands.
    LevelDocument t = From(kSmall);
    auto grown = t.addColumn();
    // Row 0 keeps blanks where the wall stood; row 1 gains dirt; the last row gains stone.
    std::vector<std::pair<int, int>> cells;
    for (const auto& c : grown) cells.push_back({c.col, c.row});
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{4, 0}, {5, 0}, {4, 1}, {5, 1}, {5, 2}}));
}

TEST(LevelDocument, TheCheckIsLevelChecksOverTheSavedText) {
    LevelDocument d = From(kSmall);
    EXPECT_TRUE(d.check().empty());
    EXPECT_EQ(d.text(), kSmall);
    d.paint(2, 1, U'D');  // the only gold goes
    EXPECT_EQ(Problems(d), (std::vector<std::string>{"f:1:1: the level has no gold cell (G)"}));
    d.paint(2, 0, U'D');  // into the open row
    d.paint(4, 1, U'D');  // over the right wall
    EXPECT_EQ(Problems(d), (std::vector<std::string>{"f:1:1: the level has no gold cell (G)",
                                                     "f:1:3: row 0 must be open air, found 'D'",
                                                     "f:2:5: the last column must be stone (X), found 'D'"}));
    // Each problem points at its cell.
    EXPECT_EQ(d.cellOf(d.check()[2]), (GridPos{4, 1}));
    d.undo();
    d.undo();
    d.undo();
    EXPECT_TRUE(d.check().empty());
    // A problem with the file as a whole (1:1) points at the first cell; one past the end of a
    // row (a blank the file leaves out) at the last one.
    EXPECT_EQ(d.cellOf({0, 0, "x"}), (GridPos{0, 0}));
    EXPECT_EQ(d.cellOf({9, 40, "x"}), (GridPos{4, 2}));
}

TEST(LevelDocument, TheSavedTextReadsBackCellForCell) {
    // A level typed by hand and the same level built in the workshop save the same bytes.
    const std::string typed = "X          X\nXAAA AAAAAAX\nXDDD DDDGDDX\nXXXXXXXXXXXX\n";
    LevelDocument built(12, 4);
    built.rect(1, 1, 10, 1, U'A');
    built.paint(4, 1, LevelDocument::kBlank);
    built.paint(4, 2, LevelDocument::kBlank);
    built.paint(8, 2, U'G');
    EXPECT_EQ(built.text(), typed);
    LevelDocument back = From(built.text());
    EXPECT_EQ(Grid(back), Grid(built));
    EXPECT_EQ(back.rows(), built.rows());
    EXPECT_TRUE(back.check().empty());
    // A blank at the end of a row is left out of the file, as a reader would trim it.
    built.paint(11, 1, LevelDocument::kBlank);
    EXPECT_EQ(built.text().substr(13, 12), "XAAA AAAAAA\n");
}

TEST(LevelDocument, FilesThatAreNotQuiteLevelsOpenAsTheyStand) {
    struct Case {
        const char* what;
        std::string bytes;
        Rows grid;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"rows of other lengths are padded with open cells", "X X\nXGDDX\nXXXXX\n", {"X X  ", "XGDDX", "XXXXX"},
         {"f:2:1: the row has 5 cells, the first row 3", "f:3:1: the row has 5 cells, the first row 3"}},
        {"CR LF and leading blanks read as the game reads them", "  X X\r\n XGX\r\nXXX", {"X X", "XGX", "XXX"}, {}},
        {"a character that names no cell is kept, and named", "X X\nXQX\nXXX\n", {"X X", "XQX", "XXX"},
         {"f:1:1: the level has no gold cell (G)", "f:2:2: unknown cell code 'Q'"}},
        {"tabs are open cells", "X\tX\nXGX\nXXX\n", {"X X", "XGX", "XXX"}, {}},
    };
    for (const Case& c : cases) {
        LevelDocument d = From(c.bytes);
        EXPECT_EQ(Grid(d), c.grid) << c.what;
        EXPECT_EQ(Problems(d), c.problems) << c.what;
    }
    // A grid larger than a level may be is cut to 99 x 99.
    std::string huge;
    for (int r = 0; r < 120; ++r) huge += std::string(130, 'D') + "\n";
    LevelDocument cut = From(huge);
    EXPECT_EQ(cut.width(), 99);
    EXPECT_EQ(cut.height(), 99);

    // Bytes that hold no cell open nothing, and say why.
    struct Empty {
        const char* what;
        std::string bytes;
        std::string problem;
    };
    const Empty empties[] = {
        {"empty", "", "f:1:1: the level file is empty"},
        {"blank lines", "\n  \n\t\n", "f:1:1: the level file is empty"},
        {"not UTF-8", "XX\n\xff\xfe", "f:2:1: not UTF-8 text (bad byte 0xFF)"},
        {"too large", std::string(kMaxLevelBytes + 1, 'D'),
         "f:1:1: the file is larger than 1048576 bytes, far more than a level of 99 × 99 cells needs"},
    };
    for (const Empty& e : empties) {
        LevelProblem why;
        EXPECT_FALSE(LevelDocument::FromText(e.bytes, &why)) << e.what;
        EXPECT_EQ(why.Text("f"), e.problem) << e.what;
    }
}

TEST(LevelDocument, ARevisionCountsEveryChangeOfTheCells) {
    LevelDocument d = From(kSmall);
    const uint64_t r0 = d.revision();
    d.paint(1, 1, U'D');  // what is there: no change
    EXPECT_EQ(d.revision(), r0);
    d.paint(1, 1, U'A');
    d.undo();
    d.redo();
    d.addRow();
    EXPECT_EQ(d.revision(), r0 + 4);
}

}  // namespace
