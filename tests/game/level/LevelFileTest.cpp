/*
 * Feeds byte strings from tables to the level text parser and to the convention checker, and
 * compares the results as plain text. Parsing comes first and yields rows and problems;
 * CheckLevelConventions then takes that parsed text and judges whether the rows make a playable
 * level. Problems are rendered with the file name f.txt, so one string comparison covers line,
 * column and wording. The last two tests cover the size limit and the cap on listed problems,
 * which parsing, checking and SortAndCapProblems all respect.
 */
#include <gtest/gtest.h>

#include "game/level/CubeControl.h"
#include "game/level/LevelFile.h"

using Strings = std::vector<std::string>;

namespace {

// Cell letters are looked up in CubeControl's own mapping, so the parser is tested against the
// codes the game really turns into cells.
bool IsCode(char32_t c) { return CubeControl::CubeFromLetter(c).has_value(); }

LevelText Parse(std::string_view bytes) { return ParseLevelText(bytes, IsCode); }

Strings RowsOf(const LevelText& t) {
    Strings out;
    for (const auto& r : t.rows) out.push_back(ToUtf8(r));
    return out;
}

Strings ProblemsOf(const std::vector<LevelProblem>& problems) {
    Strings out;
    for (const auto& p : problems) out.push_back(p.Text("f.txt"));
    return out;
}

TEST(LevelFile, RowsAreSplitOnLineFeedsAndTrimmed) {
    struct Case {
        const char* what;
        std::string bytes;
        Strings rows;
    };
    // The long literal is split before "D" because D is a hex digit: written as "\x80D" it would
    // be read as part of the escape. U+2028 and U+2029 in that case are trimmed like blanks and do
    // not start a new row.
    const Case cases[] = {
        {"LF", "XDX\nX X\nXXX", {"XDX", "X X", "XXX"}},
        {"CR LF gives the same rows", "XDX\r\nX X\r\nXXX", {"XDX", "X X", "XXX"}},
        {"a closing line feed leaves an empty last row", "XDX\nXXX\n", {"XDX", "XXX", ""}},
        {"empty lines are rows", "XDX\n\n\nXXX", {"XDX", "", "", "XXX"}},
        {"leading blanks go, so cells start in column 0", "  DD\nDD", {"DD", "DD"}},
        {"blanks inside stay as empty cells, blanks at the end go", "D \tD \t \nD", {"D \tD", "D"}},
        {"a byte-order mark at the start is dropped", "\xEF\xBB\xBFXD\nDX", {"XD", "DX"}},
        {"next line, no-break space and the other spaces are trimmed",
         "\xC2\x85\xC2\xA0\xE2\x80\x80"
         "D\xE2\x80\x8A\xE3\x80\x80\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\x9F\xE1\x9A\x80",
         {"D"}},
        {"a vertical tab and a form feed are white space", "\v\fD\v\f", {"D"}},
        {"an empty file is one empty row", "", {""}},
    };
    for (const Case& c : cases) {
        LevelText t = Parse(c.bytes);
        EXPECT_EQ(RowsOf(t), c.rows) << c.what;
        // The message is only built when the expectation fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(t.problems.empty()) << c.what << ": " << ProblemsOf(t.problems).front();
    }
}

TEST(LevelFile, WhiteSpaceIsTheUnicodeList) {
    // The run U+2000 to U+200A is sampled at both ends and in the middle.
    for (char32_t c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x2005,
                       0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000}) {
        EXPECT_TRUE(IsWhiteSpace(c)) << DescribeChar(c);
    }
    // Several of these sit right beside a listed character: 0x08 and 0x0E around the
    // tab-to-carriage-return run, 0x84 before 0x85, U+200B after U+200A. U+200B, U+2060 and U+FEFF
    // are invisible but still not white space, so they are not trimmed.
    for (char32_t c : {0x00, 0x08, 0x0E, 0x1F, 0x84, 0x200B, 0x180E, 0xFEFF, 0x2060, 0x41}) {
        EXPECT_FALSE(IsWhiteSpace(c)) << DescribeChar(c);
    }
}

TEST(LevelFile, WhatTheGameCannotPlayIsReportedWithLineAndColumn) {
    struct Case {
        const char* what;
        std::string bytes;
        Strings problems;
    };
    // Lines and columns count from 1 in the file as written, before trimming: in "  XQX" the Q is
    // at column 4. For bad UTF-8 the byte named is the first of the broken sequence, 0xED for the
    // surrogate, and the bytes after it add no further problems.
    const Case cases[] = {
        {"a character that names no cell",
         "XDX\n  XQX\nXsX",
         {"f.txt:2:4: unknown cell code 'Q'", "f.txt:3:2: unknown cell code 's'"}},
        {"an invisible one is shown by its number",
         "X\xE2\x80\x8BX",
         {"f.txt:1:2: unknown cell code U+200B"}},
        {"a mark that is not at the start is a character",
         "X\n\xEF\xBB\xBFX",
         {"f.txt:2:1: unknown cell code U+FEFF"}},
        {"a stray byte", "XD\nD\xFFX", {"f.txt:2:2: not UTF-8 text (bad byte 0xFF)"}},
        {"a cut-off sequence", "XD\xC3", {"f.txt:1:3: not UTF-8 text (bad byte 0xC3)"}},
        {"an overlong form", "\xC0\x80", {"f.txt:1:1: not UTF-8 text (bad byte 0xC0)"}},
        {"a surrogate", "D\xED\xA0\x80", {"f.txt:1:2: not UTF-8 text (bad byte 0xED)"}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {"f.txt:1:1: not UTF-8 text (bad byte 0xF4)"}},
        {"a continuation byte alone", "\x80", {"f.txt:1:1: not UTF-8 text (bad byte 0x80)"}},
        {"Latin-1 text", "X\xE9X\n", {"f.txt:1:2: not UTF-8 text (bad byte 0xE9)"}},
    };
    for (const Case& c : cases) {
        LevelText t = Parse(c.bytes);
        EXPECT_EQ(ProblemsOf(t.problems), c.problems) << c.what;
    }
    EXPECT_TRUE(Parse("X\xE9X").rows.empty()) << "no rows from a file that is not UTF-8";
}

TEST(LevelFile, AtMostNinetyNineRowsAndColumns) {
    // Joins n copies of a line with line feeds; closing adds one after the last copy. For n = 2
    // and "D" that is "D\nD" or "D\nD\n".
    auto lines = [](int n, const std::string& line, bool closing) {
        std::string s;
        for (int i = 0; i < n; ++i) s += line + (i + 1 < n || closing ? "\n" : "");
        return s;
    };
    const std::string wide(99, 'D');
    EXPECT_TRUE(Parse(lines(99, wide, false)).problems.empty());
    EXPECT_TRUE(Parse(lines(99, wide, true)).problems.empty())
        << "the closing line feed's row is free";
    EXPECT_TRUE(Parse("   " + wide + "   ").problems.empty()) << "trimmed blanks are no columns";
    EXPECT_EQ(ProblemsOf(Parse(lines(100, "D", false)).problems),
              (Strings{"f.txt:100:1: more than 99 rows"}));
    // The second line feed at the end makes row 100 an ordinary empty row with another row after
    // it, so it is no longer the free one and counts against the limit.
    EXPECT_EQ(ProblemsOf(Parse(lines(99, "D", true) + "\n").problems),
              (Strings{"f.txt:100:1: more than 99 rows"}));
    // Two blanks and then 100 cells: the hundredth cell is the first too many, and it stands in
    // file column 2 + 100 = 102.
    EXPECT_EQ(ProblemsOf(Parse("XX\n  " + wide + "D").problems),
              (Strings{"f.txt:2:102: more than 99 cells in the row"}));
}

TEST(LevelFile, ShippedLevelConventions) {
    struct Case {
        const char* what;
        std::string bytes;
        Strings problems;
    };
    // Positions count from 1, while the wording speaks of grid cells from 0: start cell (1, 0) is
    // reported at 2:2, the cell beneath it. The empty row left by a closing line feed is not taken
    // for the last row. In the indented case the wrong cell has grid column 4, which is file
    // column 2 + 4 + 1 = 7.
    const Case cases[] = {
        {"a good level", "X   X\nXDGDX\nXXXXX\n", {}},
        {"CR LF and no closing line feed", "X   X\r\nXDGDX\r\nXXXXX", {}},
        {"rows of different lengths",
         "X   X\nXDGX\nXXXXX\n",
         {"f.txt:2:1: the row has 4 cells, the first row 5"}},
        {"the frame",
         "D   X\nXDGDD\nXXDXX\n",
         {"f.txt:1:1: column 0 must be stone (X), found 'D'",
          "f.txt:2:5: the last column must be stone (X), found 'D'",
          "f.txt:3:3: the last row must be stone (X), found 'D'"}},
        {"an empty cell in the last row",
         "X   X\nXDGDX\nXX XX",
         {"f.txt:3:3: the last row must be stone (X), found an empty cell"}},
        {"row 0 open, the start cell on ground",
         "X D X\nX GDX\nXXXXX\n",
         {"f.txt:1:3: row 0 must be open air, found 'D'",
          "f.txt:2:2: the start cell (1, 0) needs ground under it"}},
        {"no gold", "X   X\nXDDDX\nXXXXX\n", {"f.txt:1:1: the level has no gold cell (G)"}},
        {"columns counted in the file",
         "  X   X\n  XDGDD\n  XXXXX",
         {"f.txt:2:7: the last column must be stone (X), found 'D'"}},
    };
    for (const Case& c : cases) {
        LevelText t = Parse(c.bytes);
        // The conventions are only checked on text that parsed without problems, so a failure
        // below can't stem from the parser.
        ASSERT_TRUE(t.problems.empty()) << c.what;
        EXPECT_EQ(ProblemsOf(CheckLevelConventions(t)), c.problems) << c.what;
    }
}

}  // namespace

namespace {

TEST(LevelFile, AFileLargerThanAnyLevelIsRefusedBeforeItsTextIsRead) {
    // Q names no cell, so reading this text would give unknown-code problems; the single size
    // problem shows that it was not read.
    const std::string huge(kMaxLevelBytes + 1, 'Q');
    LevelText t = Parse(huge);
    EXPECT_TRUE(t.rows.empty());
    EXPECT_EQ(ProblemsOf(t.problems),
              Strings{"f.txt:1:1: the file is larger than 1048576 bytes, far more than a level of 99 × 99 cells needs"});
    // At the cap the file is read; its problems are still few.
    EXPECT_EQ(Parse(std::string(kMaxLevelBytes, 'Q')).problems.size(), kMaxLevelProblems + 1);
}

TEST(LevelFile, ProblemsStopAfterAFewWithALineThatSaysMoreFollow) {
    // Twelve unknown codes: ten are listed, the eleventh's place says more follow.
    LevelText t = Parse("XQQQQQQQQQQQQX\nXXX");
    // Columns 2 to 11 hold the ten listed codes, and the closing line takes the position of the
    // eleventh, column 12.
    Strings expected;
    for (int c = 2; c <= 11; ++c) expected.push_back("f.txt:1:" + std::to_string(c) + ": unknown cell code 'Q'");
    expected.push_back("f.txt:1:12: more problems follow; the first 10 are listed");
    EXPECT_EQ(ProblemsOf(t.problems), expected);

    // The conventions too, in file order, from a wide level's open row.
    std::string row0 = "X" + std::string(500, 'D') + "X";
    std::vector<LevelProblem> conventions = CheckLevelConventions(ParseLevelText(row0 + "\nXGX", [](char32_t) { return true; }));
    ASSERT_EQ(conventions.size(), kMaxLevelProblems + 1);
    EXPECT_EQ(conventions[0].Text("f.txt"), "f.txt:1:2: row 0 must be open air, found 'D'");
    EXPECT_EQ(conventions[9].Text("f.txt"), "f.txt:1:11: row 0 must be open air, found 'D'");
    EXPECT_EQ(conventions[10].Text("f.txt"), "f.txt:1:12: more problems follow; the first 10 are listed");

    // Merging two capped lists ends at the first list's "more" line.
    std::vector<LevelProblem> merged = t.problems;
    // Two lists of 11 make 22 entries, with columns 2 to 11 present twice; sorting and capping
    // must bring them back to 11 with a closing line at the end.
    merged.insert(merged.end(), conventions.begin(), conventions.end());
    SortAndCapProblems(merged);
    ASSERT_EQ(merged.size(), kMaxLevelProblems + 1);
    EXPECT_EQ(merged.back().message, "more problems follow; the first 10 are listed");
    EXPECT_EQ(merged.back().line, 1);
}

}  // namespace
