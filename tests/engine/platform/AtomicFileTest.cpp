/*
 * Checks that AtomicFile::write lets a reader see either the old contents or the new ones, whole,
 * whether the write succeeds, fails, is killed or races another process. Each test works in a
 * TempDir of its own and looks at both the target's text and the names left in the folder, since a
 * forgotten temporary file shows up only in that listing. The kill and the race happen in child
 * processes, which leave through _exit so that they run none of the parent's exit handlers or
 * destructors.
 */
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

using engine::AtomicFile;
using testing_support::readText;
using testing_support::TempDir;

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // directory_iterator promises no order, so without the sort the comparisons with whole lists
    // and the indexing into the result would depend on the file system.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.file("data.bin");
    ASSERT_TRUE(AtomicFile::write(path, "first version, rather long"));
    // The explicit length of 9 keeps the zero byte inside the data; built from the pointer alone,
    // the string would end after "new". The text is also shorter than the first version, so a tail
    // left over from that one would be noticed.
    ASSERT_TRUE(AtomicFile::write(path, std::string("new\0bytes", 9)));
    EXPECT_EQ(readText(path), std::string("new\0bytes", 9));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"data.bin"});
    ASSERT_TRUE(AtomicFile::write(path, ""));
    EXPECT_EQ(readText(path), "");
}

TEST(AtomicFile, FailuresAreReportedAndLeaveTheOldFileAlone) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(AtomicFile::write(dir.file("no-such-folder/data.bin"), "x", &error));
    // The message names the path the caller passed, followed by the system's own text for the
    // error.
    EXPECT_EQ(error, "cannot write " + dir.file("no-such-folder/data.bin") + ": No such file or directory");

    // A folder standing where the file should go cannot be renamed over.
    const std::string blocked = dir.file("blocked");
    // The inner folder gives the blocked one contents to lose, which the is_directory check below
    // looks for after the failed write.
    std::filesystem::create_directories(blocked + "/inside");
    error.clear();
    EXPECT_FALSE(AtomicFile::write(blocked, "x", &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"blocked"}) << "the temporary file went";
}

TEST(AtomicFileDeathTest, AWriteKilledHalfwayLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.file("data.bin");
    ASSERT_TRUE(AtomicFile::write(path, "the old contents"));
    // A write cut off halfway through these 4096 bytes leaves 2048 of them, the length checked
    // below.
    const std::string next(4096, 'n');
    // EXPECT_EXIT runs the block in a child process, so the hook is set only there: the write
    // further down, in the parent, runs to its end.
    EXPECT_EXIT(
        {
            AtomicFile::setInterruptHook([] { _exit(7); });
            AtomicFile::write(path, next);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(readText(path), "the old contents");
    const std::vector<std::string> left = namesIn(dir.path());
    // The size must be certain before left[1] is used. A name that starts with data.bin and goes
    // on sorts after data.bin itself, so the temporary file is the second entry.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(AtomicFile::isTemporaryOf(left[1], "data.bin")) << left[1];
    EXPECT_EQ(readText(dir.file(left[1])), std::string(2048, 'n')) << "the half-written temporary file is all the kill left";

    ASSERT_TRUE(AtomicFile::write(path, next)) << "the next write removes the dead writer's temporary file";
    EXPECT_EQ(readText(path), next);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"data.bin"});
}

TEST(AtomicFile, ALinkBesideTheTargetNeverTakesTheWrite) {
    TempDir dir, outside;
    const std::string path = dir.file("data.bin");
    const std::string victim = outside.file("victim.txt");
    std::ofstream(victim) << "the player's";
    // Every name the old fixed scheme or a guess could use.
    std::filesystem::create_symlink(victim, path + AtomicFile::kTempSuffix);
    // This name holds the real id of the writing process, leaving only the six letters as a guess.
    std::filesystem::create_symlink(victim, path + "." + std::to_string(::getpid()) + ".aaaaaa.tmp");
    ASSERT_TRUE(AtomicFile::write(path, "ours"));
    EXPECT_EQ(readText(path), "ours");
    EXPECT_EQ(readText(victim), "the player's");
    EXPECT_TRUE(std::filesystem::is_symlink(path + AtomicFile::kTempSuffix)) << "what is not ours is left alone";
}

TEST(AtomicFile, TwoProcessesReplacingOneFileEachPutTheirWholeFileInPlace) {
    TempDir dir;
    const std::string path = dir.file("data.bin");
    // The two texts differ in letter and in length, so a mixture or a cut-off file equals neither
    // of them.
    const std::string a(20000, 'a'), b(30000, 'b');
    // The file has to exist before the writers start, or the first read below could find nothing
    // and match neither text.
    ASSERT_TRUE(AtomicFile::write(path, a));
    std::vector<pid_t> writers;
    for (const std::string* text : {&a, &b}) {
        const pid_t pid = ::fork();
        // The child must end inside this block; if it went on, it would become a second copy of
        // the test program and run whatever follows.
        if (pid == 0) {
            int failures = 0;
            for (int i = 0; i < 200; ++i) failures += AtomicFile::write(path, *text) ? 0 : 1;
            ::_exit(failures == 0 ? 0 : 1);
        }
        writers.push_back(pid);
    }
    // What a reader sees meanwhile is always one writer's file, whole.
    bool running = true;
    while (running) {
        const std::string seen = readText(path);
        EXPECT_TRUE(seen == a || seen == b) << seen.size() << " bytes";
        running = false;
        for (pid_t pid : writers) running = running || ::waitpid(pid, nullptr, WNOHANG) == 0;
    }
    for (pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"data.bin"});
}

}  // namespace
