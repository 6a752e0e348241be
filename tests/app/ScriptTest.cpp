/*
 * Feeds short play scripts to the parser as text and checks the events or the error that come
 * back. Good scripts must give their events sorted by time, with the arguments of each line in the
 * right fields. A bad line must give an error that names the file, the line and the form expected,
 * and no events. The percent escapes that let a word hold spaces and hashes are also checked, both
 * through whole lines and on their own.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/Script.h"

namespace {

// No file is opened: "play.txt" is only the name that error messages start with.
app::ScriptParse parse(const std::string& text) {
    std::istringstream in(text);
    return app::parseScript(in, "play.txt");
}

TEST(Script, ReadsEveryKindOfLine) {
    auto p = parse(
        "# a comment line\n"
        "1.50 axis Horizontal -1   # held until changed\n"
        "\n"
        "2.00 key Escape\n"
        "2.10 click Canvas/PlayButtoms/BombButton\n"
        "2.20 slide MainMenu/Settings/Qality/QalitySlider 4\n"
        "3.00 pointer 0 down 120 80\n"
        "3.10 pointer 0 drag 160 80\n"
        "3.20 pointer 0 up\n"
        "4.00 advert rewarded loaded\n"
        "9 quit\n");
    // The text after << is built only when the check fails, so the error is not dereferenced when
    // there is none.
    ASSERT_FALSE(p.error) << p.error->message();
    // Eleven lines give nine events: the comment line and the empty line give none. The indexes
    // below count events, not lines.
    ASSERT_EQ(p.events.size(), 9u);
    EXPECT_EQ(p.events[0].kind, app::ScriptEvent::Kind::Axis);
    EXPECT_EQ(p.events[0].name, "Horizontal");
    EXPECT_FLOAT_EQ(p.events[0].value, -1.f);
    EXPECT_EQ(p.events[3].kind, app::ScriptEvent::Kind::Slide);
    EXPECT_EQ(p.events[3].name, "MainMenu/Settings/Qality/QalitySlider");
    EXPECT_FLOAT_EQ(p.events[3].value, 4.f);
    EXPECT_EQ(p.events[4].what, "down");
    EXPECT_FLOAT_EQ(p.events[4].x, 120.f);
    // An "up" line may leave out the coordinates, and this flag tells that apart from a position
    // of 0, 0.
    EXPECT_FALSE(p.events[6].hasPosition);
    EXPECT_EQ(p.events[7].name, "rewarded");
    EXPECT_EQ(p.events[7].what, "loaded");
    EXPECT_EQ(p.events[8].kind, app::ScriptEvent::Kind::Quit);
}

// A space ends a word and # starts a comment, so inside a word they are written %20 and %23, and
// the percent sign itself %25. Names, file paths and click paths are all decoded: "my%20cave%25"
// becomes "my cave%".
TEST(Script, ReadsTheLevelWorkshopsLines) {
    auto p = parse(
        "1 wheel -2 640 360\n"
        "2 type my%20cave%25\n"
        "3 drop /home/me/a%23b.txt\n"
        "4 cell 3 12\n"
        "5 drag 1 1 98 99\n"
        "6 click Editor/Levels/List/my%20cave\n");
    ASSERT_FALSE(p.error) << p.error->message();
    ASSERT_EQ(p.events.size(), 6u);
    using K = app::ScriptEvent::Kind;
    EXPECT_EQ(p.events[0].kind, K::Wheel);
    EXPECT_FLOAT_EQ(p.events[0].value, -2.f);
    EXPECT_FLOAT_EQ(p.events[0].y, 360.f);
    EXPECT_EQ(p.events[1].kind, K::Type);
    EXPECT_EQ(p.events[1].name, "my cave%");
    EXPECT_EQ(p.events[2].kind, K::Drop);
    EXPECT_EQ(p.events[2].name, "/home/me/a#b.txt");
    EXPECT_EQ(p.events[3].kind, K::Cell);
    EXPECT_EQ(p.events[3].col, 3);
    // The row of a cell line is kept in row2, the field that holds the end row of a drag line.
    EXPECT_EQ(p.events[3].row2, 12);
    EXPECT_EQ(p.events[4].kind, K::Drag);
    // "drag 1 1 98 99" ends at column 98, row 99, and these two fields hold that end.
    EXPECT_EQ(p.events[4].col2, 98);
    EXPECT_EQ(p.events[4].row2, 99);
    EXPECT_EQ(p.events[5].name, "Editor/Levels/List/my cave");
    // Text goes into a line and back whatever it holds.
    for (const std::string& text : std::vector<std::string>{"plain", "two words", "tab\tand#hash%", "Höhle 洞穴", std::string("\0\x01\xff", 3)}) {
        EXPECT_EQ(app::scriptTextOf(app::scriptText(text)), text);
        // The three words are the time, "type" and the text. A space left bare would make more of
        // them, and a bare # would cut the text short.
        EXPECT_EQ(app::scriptWords("1 type " + app::scriptText(text)).size(), 3u) << text;
    }
    // An escape needs two hex digits: one with a digit missing or with other letters gives no text
    // at all, not a partly decoded one.
    EXPECT_FALSE(app::scriptTextOf("bad%2"));
    EXPECT_FALSE(app::scriptTextOf("bad%zz"));
}

TEST(Script, TheDevicesAreReadAndAnOldRecordingsPointerIsTouch) {
    auto p = parse("1 device keyboard\n2 device mouse\n3 device touch\n4 device pointer\n5 device gamepad\n");
    ASSERT_FALSE(p.error) << p.error->message();
    std::vector<std::string> names;
    for (const auto& e : p.events) {
        EXPECT_EQ(e.kind, app::ScriptEvent::Kind::Device);
        names.push_back(e.name);
    }
    // "touch" appears twice because the fourth line, "device pointer", is read as touch.
    EXPECT_EQ(names, (std::vector<std::string>{"keyboard", "mouse", "touch", "touch", "gamepad"}));
}

TEST(Script, SortsByTimeKeepingTheFileOrderOfEqualTimes) {
    auto p = parse("2 key Escape\n1 axis Vertical 1\n1 axis Vertical 0\n");
    ASSERT_FALSE(p.error);
    EXPECT_EQ(p.events[0].line, 2);
    EXPECT_EQ(p.events[1].line, 3);
    EXPECT_EQ(p.events[2].line, 1);
}

TEST(Script, ABadLineNamesTheFileTheLineAndWhatWasExpected) {
    struct Case {
        std::string text;
        int line;
        std::string expected;
    };
    // Many cases sit right at a limit: 15 and 16385 are one outside the screen's range of 16 to
    // 16384, and row 100 is one past the last row, 99. 1e39 and -1e300 are valid doubles but too
    // large for a float, whose limit is about 3.4e38, so they must be refused and not turned into
    // infinity.
    const Case cases[] = {
        {"soon axis Horizontal 1\n", 1, "a time in seconds"},
        {"-1 quit\n", 1, "a time in seconds"},
        {"1 jump\n", 1, "an event after the time"},
        {"1\n", 1, "an event after the time"},
        {"# ok\n1 axis Horizontal 2\n", 2, "axis NAME VALUE with VALUE from -1 to 1"},
        {"1 axis Horizontal\n", 1, "axis NAME VALUE"},
        {"1 key Hyper\n", 1, "key NAME"},
        {"1 key Right sideways\n", 1, "key NAME [down|up]"},
        {"1 key Right down now\n", 1, "key NAME [down|up]"},
        {"1 device trackball\n", 1, "device keyboard|gamepad|mouse|touch"},
        {"1 screen 0 720\n", 1, "screen WIDTH HEIGHT"},
        {"1 screen 1280\n", 1, "screen WIDTH HEIGHT"},
        {"1 screen 2147483647 2147483647\n", 1, "screen WIDTH HEIGHT in pixels, each from 16 to 16384"},
        {"1 screen 16385 720\n", 1, "screen WIDTH HEIGHT in pixels, each from 16 to 16384"},
        {"1 screen 1280 15\n", 1, "screen WIDTH HEIGHT in pixels, each from 16 to 16384"},
        {"1 click\n", 1, "click PATH"},
        {"1 slide MainMenu/Settings/Qality/QalitySlider\n", 1, "slide PATH VALUE"},
        {"1 slide MainMenu/Settings/Qality/QalitySlider high\n", 1, "slide PATH VALUE"},
        {"1 pointer x down 1 2\n", 1, "pointer ID"},
        {"1 pointer 0 down 1\n", 1, "pointer ID down X Y"},
        {"1 pointer 0 down 1e39 2\n", 1, "pointer ID down X Y with X and Y in pixels"},
        {"1 slide MainMenu/Settings/Qality/QalitySlider -1e300\n", 1, "slide PATH VALUE"},
        {"1 pointer 0 wiggle 1 2\n", 1, "pointer ID down|drag|up"},
        {"1 advert banner loaded\n", 1, "advert interstitial|rewarded"},
        {"1 advert rewarded watched\n", 1, "advert interstitial|rewarded"},
        {"1 quit now\n", 1, "nothing after quit"},
        {"1 wheel 1 640\n", 1, "wheel STEPS X Y"},
        {"1 wheel 1e39 640 360\n", 1, "wheel STEPS X Y"},
        {"1 type\n", 1, "type TEXT"},
        {"1 type two words\n", 1, "type TEXT"},
        {"1 type half%4\n", 1, "type TEXT"},
        {"1 drop\n", 1, "drop FILE"},
        {"1 cell 3\n", 1, "cell COL ROW"},
        {"1 cell 3 100\n", 1, "cell COL ROW"},
        {"1 cell -1 3\n", 1, "cell COL ROW"},
        {"1 drag 1 2 3\n", 1, "drag COL ROW COL2 ROW2"},
        {"1 click a%zz\n", 1, "click PATH"},
    };
    for (const Case& c : cases) {
        auto p = parse(c.text);
        ASSERT_TRUE(p.error) << c.text;
        EXPECT_TRUE(p.events.empty());
        EXPECT_EQ(p.error->line, c.line) << c.text;
        std::string msg = p.error->message();
        // rfind with position 0 matches only at the start, so the message has to begin with this
        // text, for example "play.txt:2: expected ".
        EXPECT_EQ(msg.rfind("play.txt:" + std::to_string(c.line) + ": expected ", 0), 0u) << msg;
        // The expected text may be only part of the message, so a case can give just the piece
        // that matters to it.
        EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
    }
}

}  // namespace
