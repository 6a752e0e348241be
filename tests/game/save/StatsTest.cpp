/*
 * Runs the Stats save and load calls against files in a temporary data folder and checks the
 * values, the bytes on disk, the log lines and the trace events. A typical test puts a known set
 * of values into GD with Values::toGD, calls StatsWrite or StatsRead, and compares Values::fromGD
 * with what should be there. Between a write and a read GD is usually overwritten with kSentinel,
 * so values left in memory cannot pass for values read. GD, the log and trace sinks and
 * Stats::SaveProblem outlive a single test, so each has to be reset. Steps that need a second or a
 * failing process run in a child.
 */
#include "game/save/Stats.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Nrbf.h"
#include "engine/platform/Paths.h"
#include "game/save/GD.h"
#include "tests/support/BoundedRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

// The nine values of GD, to set and compare them in one go.
struct Values {
    // The fields stand in the order of the records in the file. fromGD and the constants below
    // fill them by position, so moving one here means moving it in each of those lists too.
    int32_t OpenLevels;
    std::string Language;
    int32_t NumGameForAd;
    bool Reviewed, unnamed, Sounds, Music;
    std::vector<bool> MyChars;
    int32_t IChangeChar;

    static Values fromGD() {
        return {GD::OpenLevels, GD::Language, GD::NumGameForAd, GD::Reviewed, GD::unnamed,
                GD::Sounds,     GD::Music,    GD::MyChars,      GD::IChangeChar};
    }
    void toGD() const {
        GD::OpenLevels = OpenLevels;
        GD::Language = Language;
        GD::NumGameForAd = NumGameForAd;
        GD::Reviewed = Reviewed;
        GD::unnamed = unnamed;
        GD::Sounds = Sounds;
        GD::Music = Music;
        GD::MyChars = MyChars;
        GD::IChangeChar = IChangeChar;
    }
    // Compares field by field, so a field added to the struct is compared without further work;
    // toGD, fromGD and the print operator must be extended by hand.
    bool operator==(const Values&) const = default;
    // GoogleTest uses this to print both sides of a failed comparison; without it a mismatch would
    // show only raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const Values& v) {
        return os << v.OpenLevels << " '" << v.Language << "' " << v.NumGameForAd << " "
                  << v.Reviewed << v.unnamed << v.Sounds << v.Music << " ["
                  << Stats::BoolListText(v.MyChars) << "] " << v.IChangeChar;
    }
};

// What StatsRead leaves in GD when there is no save file: one open level, no language, sounds and
// music on, three characters all true.
const Values kNewFile{1, "", 0, false, false, true, true, {true, true, true}, 0};
// The values stored in the fixture save-progress.gd. The language text and the length of the list
// also set the length of that file, on which the byte offsets in later tests depend.
const Values kProgress{17, "China", 2, true, true, false, true, {true, false, true}, 2};
// Values unlike any file's, to see which fields a read replaced.
const Values kSentinel{99, "Sentinel", 77, true, true, false, false, {false}, 1};

std::vector<uint8_t> fixture(const char* name) {
    return readBytes(std::string(GRUBDELVE_FIXTURE_DIR) + "/save/" + name);
}

// Gives each test its own data folder and a capture of the log. Stats::SaveProblem is not reset
// here, so a test that depends on its starting state clears it first.
struct StatsTest : ::testing::Test {
    TempDir dir;
    std::string savedDataDir;
    std::vector<std::string> log;
    int sink = 0;

    void SetUp() override {
        savedDataDir = engine::Paths::dataDir();
        engine::Paths::setDataDir(dir.path());
        // The sink holds a pointer to this fixture, so it must be removed in TearDown before the
        // fixture is destroyed.
        sink = engine::Debug::addSink([this](const std::string& l) { log.push_back(l); });
        kSentinel.toGD();
    }
    void TearDown() override {
        engine::Debug::removeSink(sink);
        engine::Paths::setDataDir(savedDataDir);
        // Tests install trace sinks that refer to their own local variables. Clearing the sink
        // here also covers a test that an ASSERT ended early.
        engine::Trace::setSink({});
    }
    std::string save() const { return dir.file("maps/countmap.gd"); }
    // SetUp leaves the data folder without "maps", and some tests delete it, so the folder is made
    // before the file is written. It is no error if it already exists.
    void putSave(const std::vector<uint8_t>& bytes) {
        fs::create_directories(dir.file("maps"));
        writeBytes(save(), bytes);
    }
};

TEST_F(StatsTest, TheFirstReadCreatesTheFolderAndANewFile) {
    Stats::StatsRead();
    EXPECT_EQ(Values::fromGD(), kNewFile);
    EXPECT_EQ(Stats::SavePath(), save());
    EXPECT_EQ(readBytes(save()), fixture("save-new.gd")) << "the outside serializer's bytes";
    // With GD overwritten, the second read has to supply the values itself, now with the file from
    // the first read in place.
    kSentinel.toGD();
    Stats::StatsRead();
    EXPECT_EQ(Values::fromGD(), kNewFile);
    EXPECT_TRUE(log.empty());
}

TEST_F(StatsTest, ReadsAndWritesTheOutsideSerializersFiles) {
    putSave(fixture("save-progress.gd"));
    Stats::StatsRead();
    EXPECT_EQ(Values::fromGD(), kProgress);
    // Without this the comparison below could pass on the bytes that putSave left behind, even if
    // StatsWrite did nothing.
    fs::remove(save());
    Stats::StatsWrite();
    EXPECT_EQ(readBytes(save()), fixture("save-progress.gd"));
}

TEST_F(StatsTest, AWriteThenAReadKeepsEveryValue) {
    // Covers the ends of the int32 range, text outside ASCII, an empty list and one of 40 entries,
    // and a text of 300 characters, too long for a one-byte length in the format. The cases
    // overwrite one another in the same file: the last takes OpenLevels from INT32_MAX down to 0,
    // so a lone game's write must not hold on to the larger number.
    const Values cases[] = {
        kProgress,
        {30, std::string(300, 'L'), -5, false, true, true, false, {false, true, false}, 1},
        {INT32_MAX, "Русский язык, 中文, ¡sí!", INT32_MIN, true, false, false, false, {}, -1},
        {0, "", 0, false, false, false, false, std::vector<bool>(40, true), 2},
    };
    for (const auto& c : cases) {
        c.toGD();
        Stats::StatsWrite();
        kSentinel.toGD();
        Stats::StatsRead();
        EXPECT_EQ(Values::fromGD(), c);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(StatsTest, AFirstRecordHoldingTextFailsAtOnceAndIsKeptAside) {
    // Builds a well-formed file whose only record has the wrong type. The stream header takes
    // bytes 0 to 16, so the first record that can be of the wrong kind starts at byte 17, as the
    // log line says.
    engine::NrbfWriter w;
    w.writeString("not a number");
    putSave(w.bytes());

    Stats::StatsRead();
    EXPECT_EQ(Values::fromGD(), kSentinel) << "every field as it was";
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("record 1 (OpenLevels): SystemClassWithMembersAndTypes at byte 17"),
              std::string::npos)
        << log[0];
    EXPECT_NE(log[0].find("countmap.gd.damaged"), std::string::npos) << log[0];
    EXPECT_EQ(readBytes(save() + ".damaged"), w.bytes());

    // The fresh save holds the values in memory.
    kNewFile.toGD();
    // The file now in place was written by the failed read, from the kSentinel values GD held at
    // that moment. Setting GD to kNewFile first shows that they come from the file.
    Stats::StatsRead();
    EXPECT_EQ(Values::fromGD(), kSentinel);
}

TEST_F(StatsTest, ASaveCutAtAnyByteLosesOnlyWhatWasCutOff) {
    const auto bytes = fixture("save-progress.gd");
    // Where each record ends, to know which fields a cut file can still give.
    std::vector<size_t> ends;
    {
        engine::NrbfReader r(bytes);
        // The argument is read before the lambda runs, so offset() is already past that record.
        // The ASSERT leaves only the lambda, not the test.
        auto mark = [&](const auto& value) {
            ASSERT_TRUE(value);
            ends.push_back(r.offset());
        };
        // These reads must follow the file's record order. For this fixture the ends are 54, 83,
        // 137, 190, 243, 296, 349, 380 and 434, the last being the file's full length.
        mark(r.readInt32());
        mark(r.readString());
        mark(r.readInt32());
        for (int i = 0; i < 4; ++i) mark(r.readBoolean());
        mark(r.readBooleanArray());
        mark(r.readInt32());
        ASSERT_TRUE(r.atEnd());
    }
    // Starts at 0, so an empty file is tried as well and counts as damaged at record 1, not as a
    // missing save. The full length is left out, so the ninth record is never complete.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        // Removes the copy kept in the previous round; otherwise the next one would be stored
        // under a numbered name and the check of ".damaged" would look at old bytes.
        fs::remove_all(dir.file("maps"));
        log.clear();
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
        putSave(part);
        kSentinel.toGD();

        Stats::StatsRead();

        // Counts the records that lie wholly before the cut. Cut at 82, only the first (ending at
        // 54) is whole, so OpenLevels becomes 17 and record 2 is blamed; cut at 83, Language is
        // read too and record 3 is blamed.
        size_t whole = 0;
        while (whole < ends.size() && ends[whole] <= cut) ++whole;
        Values expected = kSentinel;
        Values fromFile = kProgress;
        if (whole > 0) expected.OpenLevels = fromFile.OpenLevels;
        if (whole > 1) expected.Language = fromFile.Language;
        if (whole > 2) expected.NumGameForAd = fromFile.NumGameForAd;
        if (whole > 3) expected.Reviewed = fromFile.Reviewed;
        if (whole > 4) expected.unnamed = fromFile.unnamed;
        if (whole > 5) expected.Sounds = fromFile.Sounds;
        if (whole > 6) expected.Music = fromFile.Music;
        // The last field that can come from a cut file: whole reaches at most 8, so IChangeChar
        // keeps its sentinel value in every round.
        if (whole > 7) expected.MyChars = fromFile.MyChars;
        EXPECT_EQ(Values::fromGD(), expected);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("record " + std::to_string(whole + 1) + " ("), std::string::npos)
            << log[0];
        EXPECT_EQ(readBytes(save() + ".damaged"), part);
        EXPECT_FALSE(Stats::ReadFile(save()).error) << "the fresh save reads back";
    }
}

TEST_F(StatsTest, DamagedCopiesAreNumbered) {
    auto bytes = fixture("save-progress.gd");
    bytes.pop_back();  // the last record's message end
    // The first copy carries no number and the second is "-2". The folder is not emptied between
    // rounds, so each read finds the earlier names taken and must move on to the next.
    for (const char* kept : {".damaged", ".damaged-2", ".damaged-3"}) {
        putSave(bytes);
        log.clear();
        Stats::StatsRead();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("record 9 (IChangeChar)"), std::string::npos) << log[0];
        EXPECT_EQ(readBytes(save() + kept), bytes);
    }
}

TEST_F(StatsTest, BytesAfterTheNinthRecordAreNamedInOneLogLineAndTheValuesUsed) {
    const auto whole = fixture("save-progress.gd");
    engine::NrbfWriter tenth;
    tenth.writeInt32(5);
    struct Case {
        const char* name;
        std::vector<uint8_t> extra;
        std::string note;
    };
    // The intact file is 434 bytes long, so the extra bytes start at offset 434. The note lists at
    // most 16 of them: the 54-byte tenth record is cut short with "...", while one or three bytes
    // are listed in full. One byte also takes the singular wording.
    const Case cases[] = {
        {"one zero byte", {0x00}, "1 byte follows the ninth record, from byte 434 (00); it is ignored"},
        {"a tenth record", tenth.bytes(),
         "54 bytes follow the ninth record, from byte 434 (00 01 00 00 00 ff ff ff ff 01 00 00 00 "
         "00 00 00 ...); they are ignored"},
        {"three bytes", {0xde, 0xad, 0x0a},
         "3 bytes follow the ninth record, from byte 434 (de ad 0a); they are ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.file("maps"));
        auto bytes = whole;
        bytes.insert(bytes.end(), c.extra.begin(), c.extra.end());
        putSave(bytes);
        kSentinel.toGD();
        log.clear();
        // Collects event names to show that no write took place, since StatsWrite emits a "save"
        // event. The sink refers to this variable, which ends with the loop round, so it is
        // cleared at the bottom of the loop.
        std::vector<std::string> traced;
        engine::Trace::setSink([&](std::string_view ev, const std::vector<engine::TraceField>&) {
            traced.emplace_back(ev);
        });

        Stats::StatsRead();

        EXPECT_EQ(Values::fromGD(), kProgress) << "all nine values are used";
        EXPECT_EQ(log, std::vector<std::string>{"Save file read: " + c.note});
        EXPECT_FALSE(fs::exists(save() + ".damaged")) << "no damaged copy";
        EXPECT_EQ(readBytes(save()), bytes) << "the file is left as it is";
        EXPECT_TRUE(traced.empty()) << "nothing is written";
        // ReadFile hands back the note without the "Save file read: " prefix that StatsRead puts
        // before it in the log.
        Stats::ReadResult r = Stats::ReadFile(save());
        EXPECT_EQ(r.recordsRead, Stats::kRecordCount);
        EXPECT_FALSE(r.error);
        EXPECT_EQ(r.note, c.note);
        engine::Trace::setSink({});
    }
}

TEST_F(StatsTest, AFolderThatCannotBeWrittenLogsTheWriteFailureAndKeepsTheValues) {
    // A plain file where the "maps" folder should be: no folder, no save, as for a full or
    // read-only disk.
    writeBytes(dir.file("maps"), {'x'});
    kProgress.toGD();
    Stats::StatsWrite();
    EXPECT_EQ(log, std::vector<std::string>{"Ошибка записи данных"});
    EXPECT_EQ(Values::fromGD(), kProgress);

    log.clear();
    Stats::StatsRead();  // no file there: the new-file values, and a write that fails
    EXPECT_EQ(Values::fromGD(), kNewFile);
    EXPECT_EQ(log, std::vector<std::string>{"Ошибка записи данных"});
}

TEST_F(StatsTest, AFolderThatCannotHoldTheSaveSaysWhyAndWhereAndTheOldSaveStays) {
    struct Case {
        const char* what;
        std::function<void()> block;
        std::string says;
    };
    const std::string data = dir.path();
    const Case cases[] = {
        {"maps is a file", [&] { writeBytes(dir.file("maps"), {'x'}); }, "cannot write " + data + "/maps (Not a directory)"},
        {"the data folder is a file",
         [&] {
             fs::remove_all(data);
             writeBytes(data, {'x'});
         },
         "cannot write " + data + "/maps (Not a directory)"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty data folder, because the one before may have left a file
        // in its place.
        fs::remove_all(data);
        fs::create_directories(data);
        Stats::SaveProblem.clear();
        c.block();
        ASSERT_TRUE(Stats::CheckSaveFolder().has_value()) << c.what;
        EXPECT_EQ(Stats::SaveProblem, "Progress cannot be saved: " + c.says) << c.what;
        // Cleared between the two calls so that StatsWrite has to report the problem itself and
        // cannot pass on what CheckSaveFolder left.
        Stats::SaveProblem.clear();
        Stats::StatsWrite();
        EXPECT_EQ(Stats::SaveProblem, "Progress cannot be saved: " + c.says) << c.what;
    }
    fs::remove_all(data);
    fs::create_directories(data);

    // The save stays as it was when its replacement cannot be made; a write that works again
    // clears the problem.
    kProgress.toGD();
    Stats::StatsWrite();
    ASSERT_EQ(Stats::SaveProblem, "");
    const std::vector<uint8_t> before = readBytes(save());
    // A write that stops short, as on a full disk: a child process allowed files of 16 bytes.
    testing_support::BoundedRun full = testing_support::runBounded([&](std::ostream&, std::ostream& err) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write beyond the limit returns an error instead of killing the
        // process. Only the soft limit is lowered and the hard one is kept, since a process
        // without privileges could not raise that again afterwards. The stream header alone is 17
        // bytes, so no save fits into 16.
        rlimit limit;
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit small{16, limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
        kNewFile.toGD();
        Stats::StatsWrite();
        ::setrlimit(RLIMIT_FSIZE, &limit);  // the child's report is written in full
        // SaveProblem is set in the child's memory only, so its text travels back to the parent
        // through the error stream.
        err << Stats::SaveProblem;
        return 0;
    });
    EXPECT_EQ(full.err, "Progress cannot be saved: cannot write " + save() + ": File too large");
    EXPECT_EQ(readBytes(save()), before);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.file("maps"))) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"countmap.gd"}) << "the temporary file went";
    kNewFile.toGD();
    Stats::StatsWrite();
    EXPECT_EQ(Stats::SaveProblem, "");
    EXPECT_FALSE(Stats::CheckSaveFolder().has_value());

    if (::geteuid() != 0) {  // a read-only folder stops everyone but the superuser
        // Read and execute rights still let the folder be listed and entered, but no file can be
        // created in it. The rights are given back below so that the temporary folder can be
        // deleted; the check between is an EXPECT, which does not skip that step.
        fs::permissions(dir.file("maps"), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_TRUE(Stats::CheckSaveFolder().has_value());
        fs::permissions(dir.file("maps"), fs::perms::owner_all);
    }
}

// A web page's storage that will not keep the folder is a save that cannot be written; a
// copy kept later clears that problem, and only that one.
TEST_F(StatsTest, TheBrowserRefusingTheFolderIsASaveProblemUntilACopyIsKept) {
    Stats::SaveProblem.clear();
    Stats::BrowserStorage("Disk quota exceeded");
    // The path named is the data folder as a whole, not the save file, because it is the folder
    // that the browser stores.
    const std::string full = "Progress cannot be saved: cannot write " + dir.path() + " (Disk quota exceeded)";
    EXPECT_EQ(Stats::SaveProblem, full);
    EXPECT_EQ(Stats::SaveProblemParts.step, "cannot write");
    EXPECT_EQ(Stats::SaveProblemParts.path, dir.path());
    EXPECT_EQ(Stats::SaveProblemParts.reason, "Disk quota exceeded");
    Stats::BrowserStorage("Disk quota exceeded");  // every failed copy says so again
    EXPECT_EQ(std::count(log.begin(), log.end(), full), 1) << "logged once while it stands";

    Stats::BrowserStorage(std::nullopt);
    EXPECT_EQ(Stats::SaveProblem, "");
    EXPECT_EQ(Stats::SaveProblemParts.reason, "");
    EXPECT_EQ(log.back(), "Progress is stored again");

    // A save the game itself could not write is not the browser's to clear.
    Stats::BrowserStorage("This browser does not keep the game's data");
    // Replaces the browser's message while that problem still stands. The call with nullopt must
    // then leave the text alone: an earlier browser refusal is not reason enough to clear whatever
    // is there now.
    Stats::SaveProblem = "Progress cannot be saved: cannot write elsewhere (Permission denied)";
    Stats::BrowserStorage(std::nullopt);
    EXPECT_EQ(Stats::SaveProblem, "Progress cannot be saved: cannot write elsewhere (Permission denied)");
    // TearDown does not touch these, so they are emptied here for the tests that follow.
    Stats::SaveProblem.clear();
    Stats::SaveProblemParts = {};
}

TEST_F(StatsTest, AnUnreadableFileThatCannotBeMovedAsideIsLeftAlone) {
    // The save path is a folder whose contents block the rename of the damaged copy.
    fs::create_directories(save() + "/inside");
    // A rename onto a folder that is not empty fails, so filling every name a damaged copy could
    // take blocks each attempt. The first name has no number, which is why the loop starts at 2.
    fs::create_directories(save() + ".damaged/inside");
    for (int n = 2; n <= Stats::kMaxDamagedCopies; ++n) {
        fs::create_directories(save() + ".damaged-" + std::to_string(n) + "/inside");
    }
    Stats::StatsRead();
    EXPECT_EQ(Values::fromGD(), kSentinel);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("could not be moved aside"), std::string::npos) << log[0];
    EXPECT_TRUE(fs::is_directory(save() + "/inside"));
}

TEST_F(StatsTest, WhenEveryDamagedNameIsTakenTheOlderCopiesStayAndTheLogSaysSo) {
    fs::create_directories(dir.file("maps"));
    for (int n = 1; n <= Stats::kMaxDamagedCopies; ++n) {
        // Each copy holds its own number as its single byte, 1 to 99, so a copy that was
        // overwritten or swapped with another shows up in the check below.
        writeBytes(engine::KeptCopy::name(save(), n), {static_cast<uint8_t>(n)});
    }
    const std::vector<uint8_t> damaged{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    writeBytes(save(), damaged);
    Stats::StatsRead();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("countmap.gd.damaged to countmap.gd.damaged-99 are all taken"), std::string::npos)
        << log[0];
    for (int n = 1; n <= Stats::kMaxDamagedCopies; ++n) {
        EXPECT_EQ(readBytes(engine::KeptCopy::name(save(), n)), std::vector<uint8_t>{static_cast<uint8_t>(n)}) << n;
    }
    EXPECT_EQ(readBytes(save()), damaged) << "nothing overwrote the damaged save";
}

TEST_F(StatsTest, AnotherGameOnTheSameFolderNeverHasItsProgressTakenBack) {
    // This game reads the save when its menu loads.
    kNewFile.toGD();
    Stats::StatsWrite();
    Stats::StatsRead();
    // Another game, started earlier on the same folder, wins levels and uses the rate button.
    testing_support::BoundedRun other = testing_support::runBounded([&](std::ostream&, std::ostream&) {
        GD::OpenLevels = 5;
        GD::Reviewed = true;
        GD::Language = "UK";
        Stats::StatsWrite();
        return 0;
    });
    ASSERT_EQ(other.status, 0);
    // This game, still on its stale values, changes its language and writes.
    GD::Language = "France";
    // Memory still says OpenLevels 1 and Reviewed false, while the file says 5 and true. The write
    // must take over the file's progress, in GD as well as on disk, but keep this game's own
    // Language.
    Stats::StatsWrite();
    EXPECT_EQ(GD::OpenLevels, 5) << "the levels the other game opened stay open";
    EXPECT_TRUE(GD::Reviewed);
    kSentinel.toGD();
    Stats::StatsRead();
    Values expected = kNewFile;
    expected.OpenLevels = 5;
    expected.Reviewed = true;
    expected.Language = "France";  // the last writer's
    EXPECT_EQ(Values::fromGD(), expected);

    // A game alone on its folder still replaces the file with its values, exactly.
    kNewFile.toGD();
    // OpenLevels goes from 5 back to 1 and Reviewed from true to false: greater progress in the
    // file does not count when no other game has written since.
    Stats::StatsWrite();
    kSentinel.toGD();
    Stats::StatsRead();
    EXPECT_EQ(Values::fromGD(), kNewFile);
}

TEST_F(StatsTest, WritingEmitsTheSaveEventWithTheNineValues) {
    std::vector<std::pair<std::string, std::vector<engine::TraceField>>> events;
    // The event name arrives as a view and the fields by reference, so both are copied to be
    // looked at after the call.
    engine::Trace::setSink([&](std::string_view ev, const std::vector<engine::TraceField>& f) {
        events.emplace_back(std::string(ev), f);
    });
    kProgress.toGD();
    Stats::StatsWrite();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "save");
    const auto& f = events[0].second;
    ASSERT_EQ(f.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(f[i].key, Stats::kFieldNames[i]);
    // std::get throws if the field holds another type, so these lines also fix how values are
    // traced: integers as int64_t and the list of characters as one text.
    EXPECT_EQ(std::get<int64_t>(f[0].value), 17);
    EXPECT_EQ(std::get<std::string>(f[1].value), "China");
    EXPECT_EQ(std::get<bool>(f[4].value), true);
    EXPECT_EQ(std::get<std::string>(f[7].value), "true, false, true");
    EXPECT_EQ(std::get<int64_t>(f[8].value), 2);
}

TEST_F(StatsTest, AWriteKilledHalfwayLeavesTheOldFileReadable) {
    kProgress.toGD();
    Stats::StatsWrite();
    // The statement runs in a child process, so the hook and the changed GD values do not reach
    // this one. Exit code 5 can come only from the hook, which shows that the write was really
    // broken off and had not simply finished.
    EXPECT_EXIT(
        {
            engine::AtomicFile::setInterruptHook([] { _exit(5); });
            GD::OpenLevels = 30;
            GD::Language = std::string(500, 'z');
            Stats::StatsWrite();
        },
        ::testing::ExitedWithCode(5), "");
    kSentinel.toGD();
    Stats::StatsRead();
    EXPECT_EQ(Values::fromGD(), kProgress);
    EXPECT_TRUE(log.empty());
}

}  // namespace
