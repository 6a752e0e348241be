/*
 * Checks that a file is replaced whole or not at all. The new contents go to a temporary file
 * beside the target, which is then renamed over it. The tests follow that path through success,
 * through failure at each end, and through a process that dies between the two halves of the
 * write.
 */
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/TempDir.h"

namespace {

using engine::AtomicFile;
using testing_support::readText;
using testing_support::TempDir;

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.file("data.bin");
    ASSERT_TRUE(AtomicFile::write(path, "first version, rather long"));
    // The length 9 is given because the text holds a zero byte, where a plain literal would end
    // after "new". Being shorter than the first version, it also shows that no old tail remains.
    ASSERT_TRUE(AtomicFile::write(path, std::string("new\0bytes", 9)));
    EXPECT_EQ(readText(path), std::string("new\0bytes", 9));
    EXPECT_FALSE(std::filesystem::exists(path + AtomicFile::kTempSuffix));
    ASSERT_TRUE(AtomicFile::write(path, ""));
    EXPECT_EQ(readText(path), "");
}

TEST(AtomicFile, FailuresAreReportedAndLeaveTheOldFileAlone) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(AtomicFile::write(dir.file("no-such-folder/data.bin"), "x", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;

    // A folder standing where the file should go cannot be renamed over.
    const std::string blocked = dir.file("blocked");
    std::filesystem::create_directories(blocked + "/inside");
    // Emptied so that the next check sees only this call's message.
    error.clear();
    EXPECT_FALSE(AtomicFile::write(blocked, "x", &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
    EXPECT_FALSE(std::filesystem::exists(blocked + AtomicFile::kTempSuffix));
}

TEST(AtomicFileDeathTest, AWriteKilledHalfwayLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.file("data.bin");
    ASSERT_TRUE(AtomicFile::write(path, "the old contents"));
    const std::string next(4096, 'n');
    // The statement runs in a child process, so the hook is never set in this one and the later
    // write here runs to its end. _exit stops the child at once, without exit handlers or
    // flushing, much as a kill would.
    EXPECT_EXIT(
        {
            AtomicFile::setInterruptHook([] { _exit(7); });
            AtomicFile::write(path, next);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(readText(path), "the old contents");
    EXPECT_EQ(readText(path + AtomicFile::kTempSuffix), std::string(2048, 'n'))
        << "the half-written temporary file is all the kill left";

    ASSERT_TRUE(AtomicFile::write(path, next)) << "the next write replaces the stale temporary";
    EXPECT_EQ(readText(path), next);
    EXPECT_FALSE(std::filesystem::exists(path + AtomicFile::kTempSuffix));
}

}  // namespace
