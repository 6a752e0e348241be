#include <gtest/gtest.h>

#include <sstream>

#include "app/Script.h"

namespace {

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
    ASSERT_FALSE(p.error) << p.error->message();
    ASSERT_EQ(p.events.size(), 9u);
    EXPECT_EQ(p.events[0].kind, app::ScriptEvent::Kind::Axis);
    EXPECT_EQ(p.events[0].name, "Horizontal");
    EXPECT_FLOAT_EQ(p.events[0].value, -1.f);
    EXPECT_EQ(p.events[3].kind, app::ScriptEvent::Kind::Slide);
    EXPECT_EQ(p.events[3].name, "MainMenu/Settings/Qality/QalitySlider");
    EXPECT_FLOAT_EQ(p.events[3].value, 4.f);
    EXPECT_EQ(p.events[4].what, "down");
    EXPECT_FLOAT_EQ(p.events[4].x, 120.f);
    EXPECT_FALSE(p.events[6].hasPosition);
    EXPECT_EQ(p.events[7].name, "rewarded");
    EXPECT_EQ(p.events[7].what, "loaded");
    EXPECT_EQ(p.events[8].kind, app::ScriptEvent::Kind::Quit);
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
        {"1 device mouse\n", 1, "device keyboard|gamepad|pointer"},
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
    };
    for (const Case& c : cases) {
        auto p = parse(c.text);
        ASSERT_TRUE(p.error) << c.text;
        EXPECT_TRUE(p.events.empty());
        EXPECT_EQ(p.error->line, c.line) << c.text;
        std::string msg = p.error->message();
        EXPECT_EQ(msg.rfind("play.txt:" + std::to_string(c.line) + ": expected ", 0), 0u) << msg;
        EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
    }
}

}  // namespace
