/*
 * Checks what a FileOut has put into its file at a given moment: whole lines before a flush,
 * everything after one, and a reason when the system refuses the write. The file is read back by
 * its path while the FileOut is still open, so text waiting in the buffer does not count.
 * CreateNew is tried on names already taken and in a folder that does not exist.
 */
#include "engine/platform/FileOut.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

using engine::FileOut;
using testing_support::readText;
using testing_support::TempDir;

TEST(FileOut, WhatReachesTheFileBeforeAFlushIsWholeLines) {
    TempDir dir;
    std::unique_ptr<FileOut> f = FileOut::open(dir.file("out.txt"), FileOut::Mode::Replace);
    ASSERT_TRUE(f);
    std::string all;
    for (int i = 0; readText(dir.file("out.txt")).empty(); ++i) {
        const std::string line = "frame 0.0166" + std::to_string(i) + "\n";
        f->stream() << line;
        all += line;
        ASSERT_LT(all.size(), 1u << 20) << "the buffer never went out";
    }
    // A game killed now leaves only whole lines behind.
    const std::string written = readText(dir.file("out.txt"));
    EXPECT_EQ(written.back(), '\n');
    // What is on disk must be the beginning of what was streamed; the remainder may still be in
    // the buffer.
    EXPECT_EQ(all.compare(0, written.size(), written), 0);
    EXPECT_EQ(f->written(), written.size());
    f->stream() << "0.5 key Esc";
    f->stream().flush();
    EXPECT_EQ(readText(dir.file("out.txt")), all + "0.5 key Esc") << "a flush writes everything";

    // A line longer than the whole buffer goes out as it is.
    const std::string longLine(200000, 'x');
    // With no line end there is nowhere to cut, and part of the 200000 bytes may stay buffered, so
    // only a lower bound is checked.
    f->stream() << longLine;
    EXPECT_GE(readText(dir.file("out.txt")).size(), all.size() + 100000);
}

TEST(FileOut, AFailedWriteIsToldWithItsReason) {
    // /dev/full opens normally and fails on writing, so the error appears only once the buffer is
    // flushed.
    std::unique_ptr<FileOut> full = FileOut::open("/dev/full", FileOut::Mode::Replace);
    ASSERT_TRUE(full);
    full->stream() << "frame 0.5\n";
    full->stream().flush();
    EXPECT_FALSE(full->stream());
    EXPECT_EQ(full->error(), "No space left on device");
}

TEST(FileOut, ANewFileIsNeverOneOrALinkThatWasThere) {
    TempDir dir;
    std::ofstream(dir.file("taken.txt")) << "kept";
    // The link's target does not exist: an open that followed the link would create elsewhere.txt.
    std::filesystem::create_symlink(dir.file("elsewhere.txt"), dir.file("link.txt"));
    std::string why;
    EXPECT_FALSE(FileOut::open(dir.file("taken.txt"), FileOut::Mode::CreateNew, &why));
    EXPECT_EQ(why, "File exists");
    EXPECT_FALSE(FileOut::open(dir.file("link.txt"), FileOut::Mode::CreateNew, &why));
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere.txt")));
    EXPECT_EQ(readText(dir.file("taken.txt")), "kept");
    EXPECT_FALSE(FileOut::open(dir.file("none/new.txt"), FileOut::Mode::CreateNew, &why));
    EXPECT_EQ(why, "No such file or directory");
}

}  // namespace
