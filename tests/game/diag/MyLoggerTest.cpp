/*
 * Checks the text of the logger's time stamps and how its file is created, appended to and
 * cleared, reading the file back from disk. The file tests run in a temporary data folder.
 */
#include "game/diag/MyLogger.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readText;

// The data folder is a global setting, so the old one is put back after each test.
struct MyLoggerTest : ::testing::Test {
    testing_support::TempDir dir;
    std::string saved;
    void SetUp() override {
        saved = engine::Paths::dataDir();
        engine::Paths::setDataDir(dir.path());
    }
    void TearDown() override { engine::Paths::setDataDir(saved); }
    std::string logFile() const { return dir.file("logs/DebugLog.txt"); }
};

TEST(MyLoggerTimeStamp, IsTheGeneralFormOfASingleFloat) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seven significant digits are kept, so 1234.5678 becomes 1234.568, and 12345678 needs an
    // exponent.
    const Case cases[] = {{0.f, "0"},          {12.5f, "12.5"},        {1.f / 3, "0.3333333"},
                          {1234.5678f, "1234.568"}, {0.0001f, "0.0001"}, {12345678.f, "1.234568E+07"}};
    for (const auto& c : cases) EXPECT_EQ(MyLogger::TimeStamp(c.seconds), c.text) << c.seconds;
}

TEST_F(MyLoggerTest, WritesTimeStampedLinesInCallOrderIntoANewFolder) {
    engine::Engine engine;
    // Two frames of 0.25 s make the stamp 0.5; a line break inside a message gets no stamp of its
    // own.
    engine.runFrame(0.25);
    engine.runFrame(0.25);
    ASSERT_TRUE(MyLogger::Write("first"));
    ASSERT_TRUE(MyLogger::Write("two\nlines"));
    EXPECT_EQ(readText(logFile()), "0.5    first\n0.5    two\nlines\n");
}

TEST_F(MyLoggerTest, ClearLogDeletesOnlyTheFileAndTheNextWriteStartsAfresh) {
    MyLogger::ClearLog();  // no folder: nothing happens
    EXPECT_FALSE(fs::exists(dir.file("logs")));
    ASSERT_TRUE(MyLogger::Write("old"));
    MyLogger::ClearLog();
    EXPECT_FALSE(fs::exists(logFile()));
    EXPECT_TRUE(fs::is_directory(dir.file("logs")));
    MyLogger::ClearLog();  // no file: nothing happens
    ASSERT_TRUE(MyLogger::Write("new"));
    EXPECT_EQ(readText(logFile()), "0    new\n");
}

TEST_F(MyLoggerTest, AFolderThatCannotBeMadeIsReportedToTheCaller) {
    // A plain file named logs takes the folder's place, so the folder cannot be created.
    testing_support::writeBytes(dir.file("logs"), {'x'});
    EXPECT_FALSE(MyLogger::Write("lost"));
}

}  // namespace
