#pragma once
// Reading a level file into grid rows, shared by the level scene (LevelGenerator), the level
// tools and the tests, so all of them see a file exactly the same way.
//
// A level file is UTF-8 text. A byte-order mark at the very start is dropped. Lines are split on
// line feeds alone; every line is a grid row, also empty ones and the empty row after a closing
// line feed. Each row is trimmed at both ends of Unicode white space (IsWhiteSpace), which also
// takes away the carriage return of CR LF files and any blanks before the first cell. Inside a
// row, a white-space character is an empty cell and every other character a cell code.
//
// Rows are kept as UTF-32 so that one character is one column whatever its encoding.
//
// What the game refuses (ParseLevelText): a file that is not UTF-8, a character that names no
// cell, more than kMaxGridRows rows or kMaxGridColumns cells in a row. Vertex names give column
// and row two digits each, so the limits keep every name four digits long. The empty row that a
// closing line feed leaves at the end is not counted against the row limit.
//
// What a shipped level must also satisfy (CheckLevelConventions, for `grubdelve level check`):
// rows of one length; stone in column 0, in the last column and along the last row; row 0 open
// between them; the start cell (1, 0) empty with ground under it; at least one gold cell.
//
// Problems carry the line and column as a text editor counts them: both from 1, the column in
// characters from the start of the line as it stands in the file (leading blanks included; the
// byte-order mark is not a character of line 1).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/Grid.h"

inline constexpr int kMaxGridRows = 99;
inline constexpr int kMaxGridColumns = 99;
// The largest level file: 99 rows of 99 four-byte characters with room to spare for blanks.
// A larger file is refused before its text is looked at, so a huge file never fills the memory
// (readers ask for one byte more than this and so learn a file is too long).
inline constexpr size_t kMaxLevelBytes = 1 << 20;
// Problems are listed up to this many; then one more line says that more follow.
inline constexpr size_t kMaxLevelProblems = 10;

// Unicode white space: tab, line feed, vertical tab, form feed, carriage return, space, next
// line (U+0085), no-break space (U+00A0), and the other space, line and paragraph separators
// (U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool IsWhiteSpace(char32_t c);

// `s` without white space at either end.
std::u32string TrimWhiteSpace(std::u32string_view s);

// One character as UTF-8 text: the name of the cell template a code selects.
std::string CharToUtf8(char32_t c);
std::string ToUtf8(std::u32string_view s);
// Strict UTF-8 text as characters; nothing when it is not UTF-8.
std::optional<std::u32string> FromUtf8(std::string_view bytes);

// A character as a reader sees it in a message: 'Q' when printable ASCII, else U+XXXX.
std::string DescribeChar(char32_t c);

struct LevelProblem {
    int line = 0;    // from 1; 0 when the problem is the file as a whole
    int column = 0;  // from 1; 0 when the problem is the file as a whole
    std::string message;
    // A problem the player may meet on screen also names its text in the language tables and
    // what fills that text's places; `message` is then its English.
    std::string key = {};
    std::vector<std::string> args = {};
    // "FILE:LINE:COLUMN: message", or "FILE: message" for the file as a whole.
    std::string Text(const std::string& file) const;
    // The message in the player's language (reasons the platform words in English too); the
    // English message while no language is applied (LevelProblemShown.cpp).
    std::string Shown() const;
};

// A problem with a text of the language tables: its message is that text's English.
LevelProblem WordedProblem(int line, int column, const char* key, std::vector<std::string> args = {});

struct LevelText {
    GridRows rows;                       // empty when the file is not UTF-8
    std::vector<int> leadingBlanks;      // per row: white-space characters trimmed at its start
    bool closingLineFeed = false;        // the last row is the empty one after a final line feed
    std::vector<LevelProblem> problems;  // in file order; empty when the game can play the file
};

// Whether a non-blank character names a cell. The level scene asks its template registry; the
// tools ask the table of cell codes, or accept everything to read dug grids.
using CellCodeTest = std::function<bool(char32_t)>;

// The problem of a level file that could not be read at all, at 1:1: "cannot read the level
// file: " and `why`, what the asset folder said is wrong ("no such file", "it is a folder, not
// a file", ...).
LevelProblem UnreadableLevelFile(const std::string& why);

// Splits, trims and checks the bytes of a level file. At most kMaxLevelProblems problems are
// kept, in file order, and a last one that says more follow.
LevelText ParseLevelText(std::string_view bytes, const CellCodeTest& isCellCode);

// The shipped-level conventions, checked over rows that ParseLevelText accepted; at most
// kMaxLevelProblems of them in file order, and a last one that says more follow.
std::vector<LevelProblem> CheckLevelConventions(const LevelText& text);

// The letters of the cell codes (CubeControl::Cubes): what a level file may hold besides blanks.
bool IsCellCode(char32_t c);

// Everything `grubdelve level check` finds in the bytes of a level file: what the game refuses
// and the conventions, merged in file order and capped as SortAndCapProblems does. Empty for a
// level the game plays that keeps every convention.
std::vector<LevelProblem> CheckLevelText(std::string_view bytes);

// Sorts problems into file order and keeps the first kMaxLevelProblems, with a last one that
// says more follow when there were more (for lists merged from both checks above).
void SortAndCapProblems(std::vector<LevelProblem>& problems);
