// The window game's screenshot writer: pictures written on its own thread, told in the order
// they were taken, none lost when the game ends.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/ScreenshotWriter.h"
#include "tests/support/TempDir.h"

namespace {

using app::ScreenshotWriter;
using engine::Bitmap;

Bitmap picture(uint8_t shade) { return Bitmap(320, 200, {shade, 100, 200, 255}); }

TEST(ScreenshotWriter, PicturesAreWrittenInTheirOrderAndAFailedOneIsSaidApart) {
    testing_support::TempDir dir;
    ScreenshotWriter shots;
    shots.write(picture(1), dir.file("1.png"));
    shots.write(picture(2), dir.file("no-such-folder/2.png"));
    shots.write(picture(3), dir.file("3.png"));
    std::vector<ScreenshotWriter::Done> told;
    // finished() never waits: poll as the game's frames do.
    for (int i = 0; i < 500 && told.size() < 3; ++i) {
        for (auto& d : shots.finished()) told.push_back(d);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].path, dir.file("1.png"));
    EXPECT_TRUE(told[0].written);
    EXPECT_FALSE(told[1].written);
    EXPECT_EQ(told[2].path, dir.file("3.png"));
    EXPECT_TRUE(told[2].written);
    EXPECT_EQ(Bitmap::readPng(dir.file("3.png")).bytes(), picture(3).bytes());
    EXPECT_TRUE(shots.finished().empty()) << "each is told once";
}

TEST(ScreenshotWriter, WhatIsQueuedWhenTheGameEndsIsStillWritten) {
    testing_support::TempDir dir;
    {
        ScreenshotWriter shots;
        for (int i = 0; i < 3; ++i) shots.write(picture(static_cast<uint8_t>(i)), dir.file(std::to_string(i) + ".png"));
        auto all = shots.finishAll();
        ASSERT_EQ(all.size(), 3u);
        for (const auto& d : all) EXPECT_TRUE(d.written) << d.path;
        shots.write(picture(9), dir.file("last.png"));  // taken in the last frame
    }
    EXPECT_EQ(Bitmap::readPng(dir.file("last.png")).bytes(), picture(9).bytes());
    ScreenshotWriter unused;  // no screenshot: nothing to wait for
    EXPECT_TRUE(unused.finishAll().empty());
}

}  // namespace
