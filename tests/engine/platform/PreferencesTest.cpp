/*
 * Tests a store of whole numbers kept as key=value lines in a text file. A change reaches the disk
 * as soon as it is made, which the tests confirm by loading a second store from the same path or
 * by reading the file. Loading keeps the readable lines and reports the rest in one log line. The
 * fixture collects the log, so silence and the exact number of messages can both be checked.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Preferences;
using testing_support::readText;
using testing_support::TempDir;

struct PreferencesTest : ::testing::Test {
    TempDir dir;
    std::vector<std::string> log;
    int sink = 0;
    void SetUp() override {
        sink = engine::Debug::addSink([this](const std::string& l) { log.push_back(l); });
    }
    void TearDown() override { engine::Debug::removeSink(sink); }
    // The "sub" folder does not exist at the start, so a first write has to create it. Tests that
    // plant a file beforehand make the folder themselves.
    std::string path() const { return dir.file("sub/prefs.txt"); }
};

TEST_F(PreferencesTest, ValuesSurviveAReloadAndMissingKeysGiveTheDefault) {
    Preferences p(path());
    p.load();
    EXPECT_FALSE(p.hasKey("Level"));
    EXPECT_EQ(p.getInt("Level"), 0);
    EXPECT_EQ(p.getInt("Level", 9), 9);

    p.setInt("Level", 17);
    p.setInt("Quality", -3);
    p.setInt("Level", 18);

    // The first store is still alive here, so the values must have been written by setInt itself
    // and not on destruction. Level was set twice and the later 18 wins.
    Preferences again(path());
    again.load();
    EXPECT_TRUE(again.hasKey("Level"));
    EXPECT_EQ(again.getInt("Level", 9), 18);
    EXPECT_EQ(again.getInt("Quality"), -3);

    again.deleteKey("Quality");
    Preferences third(path());
    third.load();
    EXPECT_FALSE(third.hasKey("Quality"));
    EXPECT_TRUE(log.empty());
}

TEST_F(PreferencesTest, ADamagedFileKeepsWhatIsReadableAndSaysSoOnce) {
    std::filesystem::create_directories(dir.file("sub"));
    testing_support::writeBytes(
        path(), {'L', 'e', 'v', 'e', 'l', '=', '4', '\n', 'g', 'a', 'r', 'b', 'a', 'g', 'e', '\n',
                 'B', 'i', 'g', '=', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '\n',
                 0xFF, 0x00, '=', '1', '\n', 'S', 'o', 'u', 'n', 'd', ' ', '=', ' ', '1'});
    Preferences p(path());
    p.load();
    EXPECT_EQ(p.getInt("Level"), 4);
    EXPECT_EQ(p.getInt("Sound"), 1);
    EXPECT_FALSE(p.hasKey("Big")) << "a number past the integer range is not a value";
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("skipped 3 unreadable line(s)"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("line 2"), std::string::npos) << log[0];

    p.setInt("Level", 5);
    EXPECT_EQ(readText(path()).find("garbage"), std::string::npos) << "the next change cleans it";
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptBesideTheCleanOne) {
    std::filesystem::create_directories(dir.file("sub"));
    const std::string damaged = "Level=4\ngarbage\n";
    testing_support::writeBytes(path(), {damaged.begin(), damaged.end()});
    testing_support::writeBytes(path() + ".damaged", {'o', 'l', 'd'});  // an older copy stays
    Preferences p(path());
    p.load();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("kept the file as prefs.txt.damaged-2"), std::string::npos) << log[0];
    EXPECT_EQ(readText(path() + ".damaged-2"), damaged);
    EXPECT_EQ(readText(path() + ".damaged"), "old");
    // The store on disk is clean at once and holds what was readable.
    EXPECT_EQ(readText(path()).find("garbage"), std::string::npos);
    Preferences again(path());
    again.load();
    EXPECT_EQ(again.getInt("Level"), 4);
    // Still one message, so loading the rewritten file found nothing to complain about.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PreferencesTest, KeysThatCannotBeStoredAreRefused) {
    Preferences p(path());
    // '=' and the newline are what divides the file into keys and lines, and loading drops spaces
    // around a key, so such keys could not be read back as they were given. Each refusal logs one
    // line and creates no file.
    for (const char* bad : {"", "a=b", "two\nlines", " padded", "#comment", "Ключ"}) {
        p.setInt(bad, 1);
        EXPECT_FALSE(p.hasKey(bad)) << bad;
    }
    EXPECT_EQ(log.size(), 6u);
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(PreferencesTest, AFailedWriteIsLoggedAndTheValueKept) {
    std::filesystem::create_directories(dir.file("sub"));
    std::filesystem::create_directories(dir.file("sub/prefs.txt/blocker"));  // a folder in the way
    Preferences p(path());
    // The folder at the file's path cannot be replaced, so the write fails, yet the value stays
    // readable in memory.
    p.setInt("Level", 3);
    EXPECT_EQ(p.getInt("Level"), 3);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Preferences: cannot replace"), std::string::npos) << log[0];
}

TEST_F(PreferencesTest, TheSharedStoreLivesInTheDataFolder) {
    // The data folder and the shared store belong to the whole process, so both are put back at
    // the end. The checks between are EXPECT rather than ASSERT, so a failed one still reaches
    // that step.
    const std::string saved = engine::Paths::dataDir();
    engine::Paths::setDataDir(dir.path());
    Preferences::openShared();
    Preferences::shared().setInt("Level", 12);
    EXPECT_NE(readText(dir.file(Preferences::kFileName)).find("Level=12\n"), std::string::npos);
    // Opens the store anew, so that the 12 read next comes from the file and not from the earlier
    // object.
    Preferences::openShared();
    EXPECT_EQ(Preferences::shared().getInt("Level"), 12);
    engine::Paths::setDataDir(saved);
    Preferences::openShared();
}

}  // namespace
