/*
 * Checks how raw device state becomes game input, and how window settings survive being written to
 * a text file and read back. combineAxes folds keys, pad and stick into one Vec2, while
 * FingerPointers turns finger ids into small pointer numbers. WindowSettings::load goes through
 * its file line by line, and a line it refuses leaves the setting as it was. The settings files
 * are partly written by hand here, to try the reader on text that save does not produce.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/DeviceInput.h"
#include "engine/platform/WindowSettings.h"
#include "tests/support/TempDir.h"

using engine::AxisSources;
using engine::Vec2;

namespace {

TEST(DeviceInput, KeyboardPadAndStickMakeTheTwoAxes) {
    struct Case {
        const char* what;
        AxisSources in;
        Vec2 want;
    };
    // Starts from a default AxisSources and lets the row change only the fields it is about; the
    // auto parameter accepts each row's lambda, as every lambda has its own type.
    auto src = [](auto f) {
        AxisSources s;
        f(s);
        return s;
    };
    // Opposite directions cancel even across devices, and two sources that agree give -1, not -2.
    // The stick rows fit a dead zone of 0.2 on each axis with the rest stretched to the full
    // range: (0.6 - 0.2) / (1 - 0.2) = 0.5, -1 stays -1, and -0.2, right on the edge, gives 0.
    const Case cases[] = {
        {"nothing", {}, {0, 0}},
        {"right key", src([](AxisSources& s) { s.keyRight = true; }), {1, 0}},
        {"left and right cancel", src([](AxisSources& s) { s.keyLeft = s.keyRight = true; }), {0, 0}},
        {"up key, d-pad down", src([](AxisSources& s) { s.keyUp = s.padDown = true; }), {0, 0}},
        {"key and pad agree", src([](AxisSources& s) { s.keyLeft = s.padLeft = true; }), {-1, 0}},
        {"stick inside the dead zone", src([](AxisSources& s) { s.stick = {0.15f, -0.2f}; }), {0, 0}},
        {"stick halfway", src([](AxisSources& s) { s.stick = {0.6f, -1.f}; }), {0.5f, -1}},
        {"d-pad up", src([](AxisSources& s) { s.padUp = true; }), {0, 1}},
    };
    for (const Case& c : cases) {
        Vec2 got = engine::combineAxes(c.in);
        EXPECT_NEAR(got.x, c.want.x, 1e-6) << c.what;
        EXPECT_NEAR(got.y, c.want.y, 1e-6) << c.what;
    }
}

TEST(DeviceInput, FingersTakeTheLowestFreePointerNumberFromOne) {
    engine::FingerPointers f;
    EXPECT_EQ(f.down(100), 1);
    EXPECT_EQ(f.down(200), 2);
    EXPECT_EQ(f.down(100), 1) << "a finger keeps its number";
    // up returns the number the finger held and frees it in the same call, so a later find for
    // that finger gives -1.
    EXPECT_EQ(f.up(100), 1);
    EXPECT_EQ(f.find(100), -1);
    EXPECT_EQ(f.down(300), 1);
    // Number 1 now belongs to finger 300 and 2 still to finger 200, which leaves 3 as the lowest
    // free one.
    EXPECT_EQ(f.down(400), 3);
    EXPECT_EQ(f.up(999), -1);
}

TEST(WindowSettings, RoundTripAndBadValuesFallBackToDefaults) {
    const testing_support::TempDir folder;
    const std::filesystem::path dir = folder.path();
    // The folder "sub" does not exist yet, so save has to create it.
    const std::string file = (dir / "sub" / "window.cfg").string();
    engine::WindowSettings s;
    // All four values differ from the defaults of 1280, 720, windowed and 3, so a load that fell
    // back to them would be noticed.
    s.width = 1600;
    s.height = 900;
    s.fullscreen = true;
    s.quality = 5;
    ASSERT_TRUE(s.save(file));
    engine::WindowSettings back = engine::WindowSettings::load(file);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.quality, 5);

    // Only the height is usable here; the bad lines around it must not cost the file its good one.
    std::ofstream(file) << "width 12\nheight 800\nquality 9\nnonsense\nfullscreen x\n";
    back = engine::WindowSettings::load(file);
    EXPECT_EQ(back.width, 1280);
    EXPECT_EQ(back.height, 800);
    EXPECT_EQ(back.quality, 3);
    EXPECT_FALSE(back.fullscreen);
    EXPECT_EQ(engine::WindowSettings::load((dir / "missing").string()).width, 1280);
}

TEST(WindowSettings, AValueThatIsNotWholeAndInItsRangeIsIgnoredAndTold) {
    testing_support::TempDir dir;
    const std::string file = dir.file("window.cfg");
    // The second width is refused, and the 1600 read before it stays: a bad repeat does not bring
    // back the default.
    std::ofstream(file) << "width 1600\nheight 900px\nfullscreen -7\nquality 5junk\nquality 4 5\n"
                           "width 99999\nfutureKey 3\n\n";
    std::vector<std::string> problems;
    engine::WindowSettings s = engine::WindowSettings::load(file, &problems);
    EXPECT_EQ(s.width, 1600) << "the good line still counts";
    EXPECT_EQ(s.height, 720);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.quality, 3);
    // The unknown key and the empty line are passed over without a message.
    const std::vector<std::string> told = {
        "window.cfg:2: height 900px: expected 320 to 16384 pixels; ignored",
        "window.cfg:3: fullscreen -7: expected 0 or 1; ignored",
        "window.cfg:4: quality 5junk: expected a quality level from 0 to 5; ignored",
        "window.cfg:5: quality 4 ...: expected a quality level from 0 to 5; ignored",
        "window.cfg:6: width 99999: expected 320 to 16384 pixels; ignored",
    };
    EXPECT_EQ(problems, told);

    problems.clear();
    ASSERT_TRUE(s.save(file));
    engine::WindowSettings::load(file, &problems);
    EXPECT_TRUE(problems.empty()) << "what the game writes reads back without a word";
}

}  // namespace
