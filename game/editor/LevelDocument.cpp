/*
 * Holds a level as one flat string of cell codes, row after row, together with the history that
 * undo and redo walk. Painting, rectangles and fills write through set, which notes each cell's
 * code before and after; changes of size swap the whole grid through resizeTo. Either way the edit
 * becomes a Step in history_, whose last undone_ steps are those taken back. Each edit returns the
 * cells it changed, so that a view can redraw just these. A stroke gathers many paints into one
 * step, and the other edits, undo and redo close it first.
 */
#include "game/editor/LevelDocument.h"

#include <algorithm>
#include <utility>

namespace {

// The cell a resized or new level has at (c, r) of `w` x `h`: the frame, the open row, dirt.
char32_t FrameCell(int c, int r, int w, int h) {
    // The sides and the bottom are tested before row 0, so the upper corners are stone: a top row
    // five wide is stone, three blanks, stone.
    if (c == 0 || c == w - 1 || r == h - 1) return LevelDocument::kStone;
    if (r == 0) return LevelDocument::kBlank;
    return LevelDocument::kDirt;
}

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

}  // namespace

LevelDocument::LevelDocument(int width, int height)
    : width_(Clamp(width, kMinWidth, kMaxGridColumns)), height_(Clamp(height, kMinHeight, kMaxGridRows)) {
    cells_.resize(static_cast<size_t>(width_) * height_);
    for (int r = 0; r < height_; ++r) {
        for (int c = 0; c < width_; ++c) cell(c, r) = FrameCell(c, r, width_, height_);
    }
}

std::optional<LevelDocument> LevelDocument::FromText(std::string_view bytes, LevelProblem* problem) {
    // Every character is taken as it stands; the check names those that are no cell.
    LevelText text = ParseLevelText(bytes, [](char32_t) { return true; });
    GridRows rows = text.rows;
    // A line feed at the end leaves an empty row behind it that is no row of the level.
    if (text.closingLineFeed && !rows.empty()) rows.pop_back();
    size_t widest = 0;
    for (const auto& row : rows) widest = std::max(widest, row.size());
    // Without a single character there is no grid to build; the parser's first problem is passed
    // on if it found one.
    if (rows.empty() || widest == 0) {
        if (problem) *problem = text.problems.empty() ? WordedProblem(1, 1, "LevelEmpty") : text.problems.front();
        return std::nullopt;
    }
    // The size is then set by hand, so a file smaller than the constructor's minimum keeps its own
    // size. Only the upper limits apply, and rows or columns beyond them are cut.
    LevelDocument doc(1, 1);
    doc.width_ = std::min(static_cast<int>(widest), kMaxGridColumns);
    doc.height_ = std::min(static_cast<int>(rows.size()), kMaxGridRows);
    doc.cells_.assign(static_cast<size_t>(doc.width_) * doc.height_, kBlank);
    for (int r = 0; r < doc.height_; ++r) {
        const std::u32string& row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < doc.width_ && c < static_cast<int>(row.size()); ++c) {
            // Any white space becomes a blank, while a character that names no cell is kept for
            // check to report.
            doc.cell(c, r) = IsWhiteSpace(row[static_cast<size_t>(c)]) ? kBlank : row[static_cast<size_t>(c)];
        }
    }
    return doc;
}

// Outside the grid everything reads as blank; replaceGrid leans on this when the level grows.
char32_t LevelDocument::at(int col, int row) const {
    return contains(col, row) ? cells_[static_cast<size_t>(row) * width_ + col] : kBlank;
}

std::string LevelDocument::text() const {
    std::string out;
    for (int r = 0; r < height_; ++r) {
        // Trailing blanks are not written, and FromText pads short rows again.
        // EditorSession::Dirty compares this text with the saved one, so a change of format here
        // would make unchanged levels count as changed.
        std::u32string row = cells_.substr(static_cast<size_t>(r) * width_, static_cast<size_t>(width_));
        while (!row.empty() && row.back() == kBlank) row.pop_back();
        out += ToUtf8(row);
        out += '\n';
    }
    return out;
}

GridRows LevelDocument::rows() const { return ParseLevelText(text(), [](char32_t) { return true; }).rows; }

// The cell must lie inside the grid; callers see to it. An equal code records nothing, so an empty
// list tells the caller that nothing changed. Calling changed() and pushing the step are left to
// the caller.
void LevelDocument::set(int col, int row, char32_t code, std::vector<Change>& out) {
    char32_t& c = cell(col, row);
    if (c == code) return;
    out.push_back({col, row, c, code});
    c = code;
}

void LevelDocument::push(Step step) {
    // A new edit after an undo: the steps undone cannot come back.
    history_.resize(history_.size() - undone_);
    undone_ = 0;
    history_.push_back(std::move(step));
}

std::vector<LevelDocument::Change> LevelDocument::paint(int col, int row, char32_t code) {
    std::vector<Change> out;
    if (!contains(col, row)) return out;
    set(col, row, code, out);
    if (out.empty()) return out;
    changed();
    // During a stroke the cells change at once but the step waits in stroke_ until endStroke, so a
    // whole drag is undone in one go.
    if (stroke_) {
        // A cell painted twice in one stroke keeps its first "before".
        for (const Change& ch : out) {
            auto seen = std::find_if(stroke_->cells.begin(), stroke_->cells.end(),
                                     [&](const Change& s) { return s.col == ch.col && s.row == ch.row; });
            // A cell painted from dirt to stone and then to blank is kept as dirt to blank, which
            // is what undo needs.
            if (seen != stroke_->cells.end()) seen->after = ch.after;
            else stroke_->cells.push_back(ch);
        }
    } else {
        push(Step{.cells = out});
    }
    return out;
}

void LevelDocument::beginStroke() {
    endStroke();
    stroke_ = Step{};
}

void LevelDocument::endStroke() {
    if (!stroke_) return;
    Step step = std::move(*stroke_);
    stroke_.reset();
    // Cells painted back to what they were change nothing.
    std::erase_if(step.cells, [](const Change& c) { return c.before == c.after; });
    // A stroke that ends as it began adds no step, and so the undone steps can still be redone.
    if (!step.cells.empty()) push(std::move(step));
}

std::vector<LevelDocument::Change> LevelDocument::rect(int col0, int row0, int col1, int row1, char32_t code) {
    endStroke();
    std::vector<Change> out;
    // The corners may come in any order and are cut to the grid. A rectangle wholly outside leaves
    // an empty range (columns 12 to 14 of a level 10 wide give c0 = 12, c1 = 9) and makes no step.
    const int c0 = std::max(0, std::min(col0, col1)), c1 = std::min(width_ - 1, std::max(col0, col1));
    const int r0 = std::max(0, std::min(row0, row1)), r1 = std::min(height_ - 1, std::max(row0, row1));
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) set(c, r, code, out);
    }
    if (!out.empty()) {
        changed();
        push(Step{.cells = out});
    }
    return out;
}

std::vector<LevelDocument::Change> LevelDocument::fill(int col, int row, char32_t code) {
    endStroke();
    std::vector<Change> out;
    // A start cell that already has the code must stop here: set would change nothing, the cell
    // would go on matching `from`, and the loop would never end.
    if (!contains(col, row) || at(col, row) == code) return out;
    const char32_t from = at(col, row);
    std::vector<GridPos> todo{{col, row}};
    while (!todo.empty()) {
        const GridPos p = todo.back();
        todo.pop_back();
        // A cell can be waiting more than once; after its first visit it no longer matches. The
        // test for the grid is needed as well, because at() reads blank outside and a fill of open
        // cells would run on for ever.
        if (!contains(p.x, p.y) || at(p.x, p.y) != from) continue;
        set(p.x, p.y, code, out);
        todo.insert(todo.end(), {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}});
    }
    changed();
    push(Step{.cells = out});
    return out;
}

std::vector<LevelDocument::Change> LevelDocument::replaceGrid(int w, int h, std::u32string grid) {
    std::vector<Change> out;
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const char32_t after = grid[static_cast<size_t>(r) * w + c];
            const char32_t before = at(c, r);
            // A cell new to the grid is listed even when it is blank, as a view has nothing there
            // yet. Cells lost by shrinking are not listed.
            if (!contains(c, r) || before != after) out.push_back({c, r, before, after});
        }
    }
    // Set only after the loop, which reads the old grid through at() with the old size.
    width_ = w;
    height_ = h;
    cells_ = std::move(grid);
    changed();
    return out;
}

std::vector<LevelDocument::Change> LevelDocument::resizeTo(int w, int h, std::u32string grid) {
    endStroke();
    Step step;
    step.widthBefore = width_;
    step.heightBefore = height_;
    step.gridBefore = cells_;
    step.widthAfter = w;
    step.heightAfter = h;
    // Copied before the grid is moved away below. The step keeps both grids whole, since a list of
    // changes could not bring back cells cut off.
    step.gridAfter = grid;
    std::vector<Change> out = replaceGrid(w, h, std::move(grid));
    push(std::move(step));
    return out;
}

std::vector<LevelDocument::Change> LevelDocument::addColumn() {
    if (width_ >= kMaxGridColumns) return {};
    const int w = width_ + 1;
    std::u32string grid(static_cast<size_t>(w) * height_, kBlank);
    for (int r = 0; r < height_; ++r) {
        for (int c = 0; c < w; ++c) {
            // The new column stands just inside the right edge; the right edge moves out.
            const int from = c < width_ - 1 ? c : c == w - 1 ? width_ - 1 : -1;
            // Here -1 marks the new column. Going from 5 to 6 wide, columns 0 to 3 stay, column 4
            // is new and column 5 takes the old column 4.
            grid[static_cast<size_t>(r) * w + c] = from >= 0 ? at(from, r) : FrameCell(c, r, w, height_);
        }
    }
    return resizeTo(w, height_, std::move(grid));
}

std::vector<LevelDocument::Change> LevelDocument::removeColumn() {
    if (width_ <= kMinWidth) return {};
    const int w = width_ - 1;
    std::u32string grid(static_cast<size_t>(w) * height_, kBlank);
    for (int r = 0; r < height_; ++r) {
        // The column just inside the right edge is dropped and the edge moves in: from 6 to 5
        // wide, column 4 takes the old column 5.
        for (int c = 0; c < w; ++c) grid[static_cast<size_t>(r) * w + c] = at(c < w - 1 ? c : width_ - 1, r);
    }
    return resizeTo(w, height_, std::move(grid));
}

std::vector<LevelDocument::Change> LevelDocument::addRow() {
    if (height_ >= kMaxGridRows) return {};
    const int h = height_ + 1;
    std::u32string grid(static_cast<size_t>(width_) * h, kBlank);
    for (int r = 0; r < h; ++r) {
        // The new row stands just above the last one; the last row moves down.
        const int from = r < height_ - 1 ? r : r == h - 1 ? height_ - 1 : -1;
        for (int c = 0; c < width_; ++c) {
            // The new row gets stone at both sides and dirt between when it falls below row 0.
            grid[static_cast<size_t>(r) * width_ + c] = from >= 0 ? at(c, from) : FrameCell(c, r, width_, h);
        }
    }
    return resizeTo(width_, h, std::move(grid));
}

std::vector<LevelDocument::Change> LevelDocument::removeRow() {
    if (height_ <= kMinHeight) return {};
    const int h = height_ - 1;
    std::u32string grid(static_cast<size_t>(width_) * h, kBlank);
    for (int r = 0; r < h; ++r) {
        // As with columns, the last row is kept and the one above it goes.
        for (int c = 0; c < width_; ++c) grid[static_cast<size_t>(r) * width_ + c] = at(c, r < h - 1 ? r : height_ - 1);
    }
    return resizeTo(width_, h, std::move(grid));
}

std::vector<LevelDocument::Change> LevelDocument::undo() {
    // An open stroke becomes a step first, so it is the one undone.
    endStroke();
    if (!canUndo()) return {};
    ++undone_;
    // The count is raised before the lookup: with three steps and none undone, it becomes 1 and
    // picks index 2, the newest.
    const Step& step = history_[history_.size() - undone_];
    if (step.resize()) return replaceGrid(step.widthBefore, step.heightBefore, step.gridBefore);
    std::vector<Change> out;
    for (auto it = step.cells.rbegin(); it != step.cells.rend(); ++it) set(it->col, it->row, it->before, out);
    changed();
    return out;
}

std::vector<LevelDocument::Change> LevelDocument::redo() {
    // If a stroke was open and changed something, closing it drops the undone steps, and there is
    // nothing left to redo.
    endStroke();
    if (!canRedo()) return {};
    // Read before the count is lowered, the reverse of undo: with three steps and one undone this
    // is index 2.
    const Step& step = history_[history_.size() - undone_];
    --undone_;
    if (step.resize()) return replaceGrid(step.widthAfter, step.heightAfter, step.gridAfter);
    std::vector<Change> out;
    for (const Change& c : step.cells) set(c.col, c.row, c.after, out);
    changed();
    return out;
}

const std::vector<LevelProblem>& LevelDocument::check() const {
    // The check runs again only when the revision has moved on, so asking often is cheap. The list
    // returned is the member itself and is overwritten by a later check, so a caller that needs it
    // longer must copy it.
    if (checked_ != revision_) {
        problems_ = CheckLevelText(text());
        checked_ = revision_;
    }
    return problems_;
}

GridPos LevelDocument::cellOf(const LevelProblem& p) const {
    // Problems count lines and columns from 1, cells from 0. A place outside the grid goes to the
    // nearest cell: column 12 of a level 10 wide gives 9.
    return {Clamp(p.column - 1, 0, width_ - 1), Clamp(p.line - 1, 0, height_ - 1)};
}

bool LevelDocument::AtACell(const LevelProblem& p) {
    // A problem with one of these keys has no cell to mark, even though it carries a line and a
    // column: FromText gives "LevelEmpty" the place 1, 1.
    return p.key != "LevelNoGold" && p.key != "LevelEmpty" && p.key != "LevelMoreProblems";
}
