/*
 * Turns the bytes of a level file into trimmed grid rows and a list of located problems. Bytes are
 * decoded strictly, split at line feeds, trimmed, then scanned for size and unknown cells; the
 * convention checks work on the resulting rows. Trimming shifts columns, so the blanks cut from
 * each row's start are kept and added back whenever a problem is placed. Both scans stop early
 * once their list is full, and the merged list is sorted and capped again at the end.
 */
#include "game/level/LevelFile.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "game/lang/Localization.h"
#include "game/level/CubeControl.h"

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr char32_t kStoneCode = U'X';
constexpr char32_t kGoldCode = U'G';

// Decodes strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. On the first
// bad sequence it returns false and says where it starts.
bool DecodeUtf8(std::string_view bytes, std::u32string& out, LevelProblem& problem) {
    int line = 1;
    int column = 1;
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char b0 = static_cast<unsigned char>(bytes[i]);
        char32_t cp = 0;
        size_t len = 0;
        // Smallest character that needs this many bytes; anything below it is an overlong form. C0
        // AF decodes to 0x2F, which is under 0x80, and is refused.
        char32_t min = 0;
        if (b0 < 0x80) {
            cp = b0;
            len = 1;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            len = 2;
            min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            len = 3;
            min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07;
            len = 4;
            min = 0x10000;
        }
        // len is still 0 for a stray continuation byte or a lead byte from 0xF8 up. The size test
        // refuses a sequence cut off by the end of the file before the loop reads past it.
        bool ok = len != 0 && i + len <= bytes.size();
        for (size_t k = 1; ok && k < len; ++k) {
            unsigned char b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
            } else {
                // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
                cp = (cp << 6) | (b & 0x3F);
            }
        }
        if (ok && len > 1 && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", b0);
            problem = WordedProblem(line, column, "LevelFileNotUtf8", {hex});
            return false;
        }
        // Columns advance by characters, not bytes. On failure out keeps what was decoded before
        // the bad sequence, so callers must drop it.
        out.push_back(cp);
        if (cp == U'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        i += len;
    }
    return true;
}

// A missing row and a column past the row's end both read as a blank, so callers need no bounds
// check.
char32_t At(const std::u32string* row, size_t c) {
    return (row && c < row->size()) ? (*row)[c] : U' ';
}

// SortAndCapProblems knows a closing line by comparing its message with this exact text, so the
// English of LevelMoreProblems has to read the same for a match.
const std::string kMoreProblems =
    "more problems follow; the first " + std::to_string(kMaxLevelProblems) + " are listed";

// The line that closes a list cut at kMaxLevelProblems.
LevelProblem MoreProblems(int line, int column) {
    return WordedProblem(line, column, "LevelMoreProblems", {std::to_string(kMaxLevelProblems)});
}

// Problems at the same place compare as equal; the stable sort then leaves them in the order they
// were found.
bool InFileOrder(const LevelProblem& a, const LevelProblem& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

}  // namespace

bool IsWhiteSpace(char32_t c) {
    // Tab to carriage return, and the spaces and separators above them.
    constexpr char32_t kOthers[] = {0x20,   0x85,   0xA0,   0x1680, 0x2028,
                                    0x2029, 0x202F, 0x205F, 0x3000};
    if (c >= 0x09 && c <= 0x0D) return true;
    if (c >= 0x2000 && c <= 0x200A) return true;
    return std::find(std::begin(kOthers), std::end(kOthers), c) != std::end(kOthers);
}

// For a blank string the first loop runs b up to e, the second stops at once, and the result is
// empty.
std::u32string TrimWhiteSpace(std::u32string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsWhiteSpace(s[b])) ++b;
    while (e > b && IsWhiteSpace(s[e - 1])) --e;
    return std::u32string(s.substr(b, e - b));
}

// The value is encoded as given, without the range and surrogate checks that DecodeUtf8 makes.
std::string CharToUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

std::optional<std::u32string> FromUtf8(std::string_view bytes) {
    std::u32string out;
    LevelProblem ignored;
    if (!DecodeUtf8(bytes, out, ignored)) return std::nullopt;
    return out;
}

std::string ToUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) out += CharToUtf8(c);
    return out;
}

// Blanks and control characters would be invisible in quotes, so they get the U+ form, padded to
// four digits: a no-break space gives U+00A0.
std::string DescribeChar(char32_t c) {
    if (c > 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

LevelProblem WordedProblem(int line, int column, const char* key, std::vector<std::string> args) {
    const Localization::Further* row = Localization::FindFurther(key);
    // A key missing from the table becomes the message itself. Braced initialisers run left to
    // right, so Fill reads args before they are moved away.
    LevelProblem p{line, column, row ? Localization::Fill(row->UK, args) : key, key, std::move(args)};
    return p;
}

LevelProblem UnreadableLevelFile(const std::string& why) {
    return why.empty() ? WordedProblem(1, 1, "LevelFileUnreadable") : WordedProblem(1, 1, "LevelFileUnreadableWhy", {why});
}

std::string LevelProblem::Text(const std::string& file) const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

void SortAndCapProblems(std::vector<LevelProblem>& problems) {
    std::stable_sort(problems.begin(), problems.end(), InFileOrder);
    // A list that was capped already ends at its "more" line: what it left out may belong
    // before anything after that line, so the merged list ends there too.
    size_t kept = 0;
    while (kept < problems.size() && kept < kMaxLevelProblems && problems[kept].message != kMoreProblems)
        ++kept;
    // Exactly 10 ordinary problems pass unchanged. Of 14, the first 10 stay and the eleventh lends
    // its position to the closing line, making 11 entries; that line must be built before resize
    // drops the eleventh.
    if (kept == problems.size()) return;
    LevelProblem more = MoreProblems(problems[kept].line, problems[kept].column);
    problems.resize(kept);
    problems.push_back(std::move(more));
}

// A file refused for its size or encoding returns with no rows at all, which CheckLevelText relies
// on; any decoded text gives at least one row.
LevelText ParseLevelText(std::string_view bytes, const CellCodeTest& isCellCode) {
    LevelText result;
    if (bytes.size() > kMaxLevelBytes) {
        result.problems.push_back(WordedProblem(1, 1, "LevelFileTooLarge",
                                                {std::to_string(kMaxLevelBytes), std::to_string(kMaxGridColumns),
                                                 std::to_string(kMaxGridRows)}));
        return result;
    }
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);

    std::u32string text;
    LevelProblem bad;
    if (!DecodeUtf8(bytes, text, bad)) {
        result.problems.push_back(bad);
        return result;
    }

    // Every line feed ends a row; what follows the last one is one more row, maybe empty.
    size_t from = 0;
    // "XX\nXX\n" gives three rows, the last one empty; an empty text gives one empty row.
    for (;;) {
        size_t lf = text.find(U'\n', from);
        std::u32string_view line = std::u32string_view(text).substr(
            from, lf == std::u32string::npos ? std::u32string::npos : lf - from);
        size_t lead = 0;
        while (lead < line.size() && IsWhiteSpace(line[lead])) ++lead;
        result.rows.push_back(TrimWhiteSpace(line));
        result.leadingBlanks.push_back(static_cast<int>(lead));
        if (lf == std::u32string::npos) break;
        from = lf + 1;
    }
    result.closingLineFeed = !text.empty() && text.back() == U'\n';

    // Problems come in file order; once the list is full, one more says so and the scan ends.
    auto add = [&](int line, int column, const char* key, std::string arg) {
        if (result.problems.size() == kMaxLevelProblems) {
            result.problems.push_back(MoreProblems(line, column));
            return false;
        }
        result.problems.push_back(WordedProblem(line, column, key, {std::move(arg)}));
        return true;
    };
    // 99 rows and a closing line feed make 100 entries but count as 99, within the limit.
    const size_t counted = result.rows.size() - (result.closingLineFeed ? 1 : 0);
    for (size_t r = 0; r < result.rows.size(); ++r) {
        const std::u32string& row = result.rows[r];
        const int line = static_cast<int>(r) + 1;
        const int lead = result.leadingBlanks[r];
        if (static_cast<int>(r) == kMaxGridRows && r < counted &&
            !add(line, 1, "LevelTooManyRows", std::to_string(kMaxGridRows))) {
            return result;
        }
        for (size_t c = 0; c < row.size(); ++c) {
            const int column = lead + static_cast<int>(c) + 1;
            if (static_cast<int>(c) == kMaxGridColumns &&
                !add(line, column, "LevelRowTooLong", std::to_string(kMaxGridColumns))) {
                return result;
            }
            if (!IsWhiteSpace(row[c]) && !isCellCode(row[c]) &&
                !add(line, column, "LevelUnknownCell", DescribeChar(row[c]))) {
                return result;
            }
        }
    }
    return result;
}

// Blanks at a row's ends are already trimmed, so a row lacking its last stone usually shows up as
// a wrong length, measured against the first row.
std::vector<LevelProblem> CheckLevelConventions(const LevelText& text) {
    std::vector<LevelProblem> out;
    const GridRows& rows = text.rows;
    size_t count = rows.size() - (text.closingLineFeed ? 1 : 0);
    // A file without a single cell (empty, or blank lines only) is one problem, at its start.
    const bool anyCell = std::any_of(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count),
                                     [](const std::u32string& r) { return !r.empty(); });
    if (rows.empty() || count == 0 || !anyCell) return {WordedProblem(1, 1, "LevelEmpty")};

    auto column = [&](size_t r, size_t c) {
        return text.leadingBlanks[r] + static_cast<int>(c) + 1;
    };
    auto line = [](size_t r) { return static_cast<int>(r) + 1; };
    const size_t width = rows[0].size();
    const size_t last = count - 1;

    // Each row's problems come in column order and the rows in order, so once more than the
    // list can hold are found the rest of the file cannot change which ones are listed (the
    // start-cell and gold problems below stand in lines 1 and 2 and are sorted in).
    auto full = [&] { return out.size() > kMaxLevelProblems; };
    bool gold = false;
    for (size_t r = 0; r < count && !full(); ++r) {
        const std::u32string& row = rows[r];
        if (row.size() != width) {
            out.push_back(WordedProblem(line(r), 1, "LevelRowLength",
                                        {std::to_string(row.size()), std::to_string(width)}));
        }
        // front and back need at least one cell.
        if (row.empty()) continue;
        if (row.find(kGoldCode) != std::u32string::npos) gold = true;
        if (row.front() != kStoneCode) {
            out.push_back(WordedProblem(line(r), column(r, 0), "LevelFirstColumnStone", {DescribeChar(row.front())}));
        }
        // The first and last columns have their own checks. Writing c + 1 < size also keeps a
        // one-cell row out of the loop.
        for (size_t c = 1; c + 1 < row.size() && !full(); ++c) {
            char32_t ch = row[c];
            if (r == 0 && !IsWhiteSpace(ch)) {
                out.push_back(WordedProblem(line(r), column(r, c), "LevelTopRowOpen", {DescribeChar(ch)}));
            } else if (r == last && r != 0 && ch != kStoneCode) {
                out.push_back(IsWhiteSpace(ch) ? WordedProblem(line(r), column(r, c), "LevelLastRowStoneEmpty")
                                               : WordedProblem(line(r), column(r, c), "LevelLastRowStone", {DescribeChar(ch)}));
            }
        }
        // In a one-cell row the first and last cell are the same, and it is judged only as the
        // first.
        if (!full() && row.size() > 1 && row.back() != kStoneCode) {
            out.push_back(WordedProblem(line(r), column(r, row.size() - 1), "LevelLastColumnStone",
                                        {DescribeChar(row.back())}));
        }
    }
    // Rows left unread may hold gold: the gold problem is only claimed for a file read whole.
    if (full()) gold = true;
    // The player starts in (1, 0): open there (row 0 is checked above) and ground below.
    const std::u32string* below = count > 1 ? &rows[1] : nullptr;
    // A missing second row, or one shorter than two cells, reads as blank here and counts as
    // missing ground.
    if (IsWhiteSpace(At(below, 1))) {
        out.push_back(WordedProblem(2, below ? column(1, 1) : 1, "LevelStartNeedsGround"));
    }
    if (!gold) out.push_back(WordedProblem(1, 1, "LevelNoGold"));

    SortAndCapProblems(out);
    return out;
}

std::vector<LevelProblem> CheckLevelText(std::string_view bytes) {
    LevelText text = ParseLevelText(bytes, IsCellCode);
    std::vector<LevelProblem> problems = text.problems;
    // Conventions are checked even when parsing found problems. Without rows they are skipped, so
    // a file that is not UTF-8 is not also called empty.
    if (!text.rows.empty()) {
        for (LevelProblem& p : CheckLevelConventions(text)) problems.push_back(std::move(p));
    }
    SortAndCapProblems(problems);
    return problems;
}

// ParseLevelText tests for white space before asking this, so blanks are never looked up from
// there.
bool IsCellCode(char32_t c) { return CubeControl::CubeFromLetter(c).has_value(); }

