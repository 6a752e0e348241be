/*
 * Runs the command line inside the test process and checks what the save commands print, where
 * they print it and the status they end with. A save that can be read goes to out with status 0, a
 * missing or cut one puts its problem in err with status 1, and a misused command ends with 2.
 * Inputs are two fixture saves, used as they are or copied into a temporary folder and cut or
 * lengthened there. Two tests also play a short headless game on a data folder and then show the
 * save in it.
 */
#include "app/SaveShow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "TraceReader.h"
#include "app/Cli.h"
#include "engine/platform/Paths.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

std::string fixture(const char* name) {
    return std::string(GRUBDELVE_FIXTURE_DIR) + "/save/" + name;
}

// The member order matters: show() fills this by position, with the status first, then out, then
// err.
struct Outcome {
    int status;
    std::string out, err;
};

// The arguments start after the program's name. Both streams are local strings, so a trace sent to
// "-" also ends up in Outcome::out, where a test can parse it.
Outcome show(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = app::runCli(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(SaveShow, PrintsTheNineValuesOfBothFixtures) {
    struct Case {
        const char* file;
        const char* expected;
    };
    // The output is compared whole, so the order of the lines, the space after an empty
    // "Language:" and the last newline all count.
    const Case cases[] = {
        {"save-new.gd",
         "OpenLevels: 1\nLanguage: \nNumGameForAd: 0\nReviewed: false\nunnamed: false\n"
         "Sounds: true\nMusic: true\nMyChars: true, true, true\nIChangeChar: 0\n"},
        {"save-progress.gd",
         "OpenLevels: 17\nLanguage: China\nNumGameForAd: 2\nReviewed: true\nunnamed: true\n"
         "Sounds: false\nMusic: true\nMyChars: true, false, true\nIChangeChar: 2\n"},
    };
    for (const auto& c : cases) {
        Outcome r = show({"save", "show", fixture(c.file)});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.expected);
        EXPECT_EQ(r.err, "");
    }
}

TEST(SaveShow, ReadsTheSaveOfTheDataFolder) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.file("maps"));
    // The command looks for maps/countmap.gd below the data folder, so the fixture is copied under
    // that name.
    writeBytes(dir.file("maps/countmap.gd"), readBytes(fixture("save-progress.gd")));
    Outcome r = show({"save", "show", "--data-dir", dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Language: China\n"), std::string::npos);

    // This folder is never made. The error must name the full path that was tried, not just the
    // folder.
    Outcome none = show({"save", "show", "--data-dir", dir.file("elsewhere")});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no save file at " + dir.file("elsewhere/maps/countmap.gd")),
              std::string::npos)
        << none.err;
}

TEST(SaveShow, EveryWayOfAskingShowsTheSameSave) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.file("maps"));
    writeBytes(dir.file("maps/countmap.gd"), readBytes(fixture("save-progress.gd")));
    const Outcome first = show({"save", "show", "--data-dir", dir.path()});
    ASSERT_EQ(first.status, 0) << first.err;
    // Options before the command, "show" left out, options after it, and a file named directly.
    // Each list has at least two words, which the failure message below relies on.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--data-dir", dir.path(), "save", "show"},
             {"--data-dir", dir.path(), "save"},
             {"save", "--data-dir", dir.path()},
             {"save", dir.file("maps/countmap.gd")},
         }) {
        Outcome r = show(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, first.out) << args[0] << " " << args[1];
    }
    // Without a folder, the data folder of the environment.
    const std::string before = engine::Paths::dataDir();
    const char* env = std::getenv("GRUBDELVE_DATA_DIR");
    // Copied because setenv may change or free the text that getenv points to. The pointer itself
    // is used later only to tell a variable that was unset from one that was empty.
    const std::string envBefore = env ? env : "";
    ::setenv("GRUBDELVE_DATA_DIR", dir.path().c_str(), 1);
    // The default is asked for after the variable is set, so that it can follow the new value.
    engine::Paths::setDataDir(engine::Paths::defaultDataDir());
    Outcome plain = show({"save"});
    // Restored before the checks. A variable that was set but empty is set to empty again, and one
    // that was not set is removed.
    if (env) ::setenv("GRUBDELVE_DATA_DIR", envBefore.c_str(), 1);
    else ::unsetenv("GRUBDELVE_DATA_DIR");
    engine::Paths::setDataDir(before);
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, first.out);
}

TEST(SaveShow, ADamagedFileShowsWhatIsReadableThenTheRecordAndTheByte) {
    testing_support::TempDir dir;
    auto bytes = readBytes(fixture("save-progress.gd"));
    // The whole fixture is 434 bytes long, so this keeps two full records and part of the next.
    bytes.resize(100);  // inside the third record
    writeBytes(dir.file("cut.gd"), bytes);
    Outcome r = show({"save", "show", dir.file("cut.gd")});
    EXPECT_EQ(r.status, 1);
    // The records read before the cut still go to out, although the status is 1.
    EXPECT_EQ(r.out, "OpenLevels: 17\nLanguage: China\n");
    // Byte 100 is the length of the cut file: offsets count from 0, so this is where the data ran
    // out.
    EXPECT_NE(r.err.find("record 3 (NumGameForAd): SystemClassWithMembersAndTypes at byte 100"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(readBytes(dir.file("cut.gd")), bytes) << "showing never changes the file";
}

TEST(SaveShow, BytesAfterTheNinthRecordArePrintedAsANoteAfterTheValues) {
    testing_support::TempDir dir;
    auto bytes = readBytes(fixture("save-progress.gd"));
    // Two bytes give the plural wording of the note. The first lands at offset 434, right behind
    // the fixture's last byte at 433.
    bytes.insert(bytes.end(), {0x00, 0x0b});
    writeBytes(dir.file("long.gd"), bytes);
    Outcome r = show({"save", "show", dir.file("long.gd")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "OpenLevels: 17\nLanguage: China\nNumGameForAd: 2\nReviewed: true\nunnamed: true\n"
              "Sounds: false\nMusic: true\nMyChars: true, false, true\nIChangeChar: 2\n"
              "note: 2 bytes follow the ninth record, from byte 434 (00 0b); they are ignored\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(readBytes(dir.file("long.gd")), bytes) << "showing never changes the file";
}

TEST(SaveShow, AGameStartedOnSuchASaveUsesItsValuesAndLogsTheNote) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.file("maps"));
    auto bytes = readBytes(fixture("save-progress.gd"));
    // A single byte gives the singular wording, "1 byte follows" and "it is ignored".
    bytes.push_back(0x00);
    writeBytes(dir.file("maps/countmap.gd"), bytes);
    Outcome run = show({"--headless", "--frames", "2", "--level", "1", "--data-dir", dir.path(),
                        "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const scenario::Played story = scenario::readPlayed(run.out);
    const char* note = "Save file read: 1 byte follows the ninth record, from byte 434 (00); it is ignored";
    EXPECT_NE(story.first("log", {{"text", note}}), nullptr) << run.out;
    EXPECT_TRUE(story.logs("unreadable").empty()) << run.out;
    // Extra bytes at the end do not count as damage, so no .damaged file may appear beside the
    // save.
    EXPECT_FALSE(std::filesystem::exists(dir.file("maps/countmap.gd.damaged")));
    Outcome r = show({"save", "show", "--data-dir", dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("OpenLevels: 17\n"), std::string::npos) << r.out;
}

TEST(SaveShow, UsageErrorsExitWithTwo) {
    // Two files where one is allowed, an option without its folder, and --frames, which is refused
    // here.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"save", "show", "a.gd", "b.gd"}, {"save", "show", "--data-dir"}, {"save", "show", "--frames"}}) {
        Outcome r = show(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("usage: grubdelve save show"), std::string::npos) << r.err;
    }
}

TEST(SaveShow, TheCharacterOptionOfAHeadlessRunIsKeptInTheSave) {
    testing_support::TempDir dir;
    // The data folder starts empty, so the save read below has to come from this run.
    Outcome run = show({"--headless", "--frames", "1", "--char", "2", "--data-dir", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    Outcome r = show({"save", "show", "--data-dir", dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("IChangeChar: 2\n"), std::string::npos) << r.out;
}

}  // namespace
