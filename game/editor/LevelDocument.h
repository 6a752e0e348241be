#pragma once
// A level being edited in the workshop: a rectangle of cells, the edits a level maker makes to
// it, their whole history for undo and redo, and what `grubdelve level check` finds in it.
//
// Cells hold a cell code letter or a blank (kBlank, an open cell). A level read from a file may
// also hold characters that name no cell (a file that is not quite a level); the check names
// them, and painting over them mends them.
//
// The frame of a level is stone: column 0, the last column and the last row; row 0 is open air
// between the two stone ends. A new level has that frame around dirt, and growing or shrinking
// the level keeps it: a column comes and goes just inside the right edge, a row just above the
// last one, the new cells open air in row 0, stone in the frame and dirt inside. Cells may still
// be painted over the frame; the check then says what the level lacks.
//
// Every edit (a stroke of paint, a rectangle, a fill, a resize) is one step of the history:
// undo takes the last step back, redo does it again; a new edit after an undo drops the steps
// that were undone. The history has no limit. Each step returns the cells it changed, so the
// view (and the trace) can follow.
//
// text() is the level as its file holds it: one line a row, ending with a line feed, with the
// blanks at the end of a row left out (a reader trims them anyway). check() runs the checks of
// `grubdelve level check` over that very text, so what the workshop shows is what the tool
// would say of the saved file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/Grid.h"
#include "game/level/LevelFile.h"

class LevelDocument {
public:
    static constexpr char32_t kBlank = U' ';
    static constexpr char32_t kStone = U'X';
    static constexpr char32_t kDirt = U'D';
    // The size of a new level, and the smallest a level may shrink to: the two stone sides
    // with the start column between them, the open row, one row to stand on and the floor.
    static constexpr int kNewWidth = 14;
    static constexpr int kNewHeight = 8;
    static constexpr int kMinWidth = 3;
    static constexpr int kMinHeight = 3;

    // One cell an edit changed.
    struct Change {
        int col = 0;
        int row = 0;
        char32_t before = kBlank;
        char32_t after = kBlank;
    };

    // A new level of `width` x `height` (clamped to the smallest and largest sizes).
    explicit LevelDocument(int width = kNewWidth, int height = kNewHeight);

    // The level a file's bytes hold, as the game reads them (trimmed rows, the empty row after
    // a closing line feed dropped), padded with blanks to the widest row and cut to 99 x 99.
    // Nothing when the bytes hold no cell at all (not UTF-8, too large, empty): `problem` then
    // says why.
    static std::optional<LevelDocument> FromText(std::string_view bytes, LevelProblem* problem = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int col, int row) const { return col >= 0 && row >= 0 && col < width_ && row < height_; }
    // The cell there; a blank outside the level.
    char32_t at(int col, int row) const;
    // The rows as the level scene reads them from text().
    GridRows rows() const;
    std::string text() const;

    // --- edits; each returns the cells it changed (none: nothing changed, no history step) ---
    // Paints one cell. Between beginStroke() and endStroke() the cells painted are one step.
    std::vector<Change> paint(int col, int row, char32_t code);
    void beginStroke();
    void endStroke();
    bool inStroke() const { return stroke_.has_value(); }
    // Fills the rectangle between two corner cells (in any order), cut to the level.
    std::vector<Change> rect(int col0, int row0, int col1, int row1, char32_t code);
    // Fills the cells joined to (col, row) side by side that hold what it holds.
    std::vector<Change> fill(int col, int row, char32_t code);
    // Grow or shrink by one column or row, keeping the frame (see the head of this file).
    // Nothing changes at the largest or smallest size.
    std::vector<Change> addColumn();
    std::vector<Change> removeColumn();
    std::vector<Change> addRow();
    std::vector<Change> removeRow();

    bool canUndo() const { return undone_ < history_.size(); }
    bool canRedo() const { return undone_ > 0; }
    std::vector<Change> undo();
    std::vector<Change> redo();
    size_t historySize() const { return history_.size(); }

    // Grows with every change of the cells (edits, undo, redo).
    uint64_t revision() const { return revision_; }

    // What `grubdelve level check` finds in text(); kept until the next change.
    const std::vector<LevelProblem>& check() const;
    // The cell a problem points at (its line and column in text()), kept inside the level.
    GridPos cellOf(const LevelProblem& p) const;
    // Whether a problem is one of a cell, not of the level as a whole (no gold, no cell at
    // all), nor the line that says more follow.
    static bool AtACell(const LevelProblem& p);

private:
    struct Step {
        std::vector<Change> cells;
        // A resize keeps both whole grids instead.
        int widthBefore = 0, heightBefore = 0, widthAfter = 0, heightAfter = 0;
        std::u32string gridBefore = {}, gridAfter = {};
        bool resize() const { return !gridBefore.empty(); }
    };

    char32_t& cell(int col, int row) { return cells_[static_cast<size_t>(row) * width_ + col]; }
    void set(int col, int row, char32_t code, std::vector<Change>& out);
    void push(Step step);
    // Replaces the grid by another of `w` x `h`; the changes are the cells that differ.
    std::vector<Change> replaceGrid(int w, int h, std::u32string grid);
    std::vector<Change> resizeTo(int w, int h, std::u32string grid);
    void changed() { ++revision_; }

    int width_ = 0;
    int height_ = 0;
    std::u32string cells_;  // row after row
    std::vector<Step> history_;
    size_t undone_ = 0;  // steps at the end of history_ that are undone
    std::optional<Step> stroke_;
    uint64_t revision_ = 0;
    mutable uint64_t checked_ = UINT64_MAX;
    mutable std::vector<LevelProblem> problems_;
};
