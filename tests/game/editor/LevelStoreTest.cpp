// The player's levels on disk: the name rules, saving and reading back, the list the workshop
// shows, copies, renames and removals with their proofs, and a folder that cannot be written.

#include "game/editor/LevelStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Hex.h"
#include "engine/platform/Paths.h"
#include "game/editor/LevelDocument.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// 5 cells wide, 3 high, with one gold cell; the list test counts on these numbers.
const std::string kLevel = "X   X\nXDGDX\nXXXXX\n";

// A proof as a test play writes it: the recording's start names the level's text.
std::string ProofOf(const std::string& text) {
    // Hex turns the spaces and line breaks of the level into one unbroken word, so the whole grid
    // fits on the "level" line.
    return "grubdelve-recording 1 0\nlevel grid " + engine::toHex(text) + " summer\ncharacter 0\nframe 0.1\nend 1\n";
}

// Points the data directory at a temporary folder for each test. The old path is read when the
// fixture is built, before SetUp replaces it, and put back in TearDown while the temporary folder
// still exists.
struct LevelStoreTest : ::testing::Test {
    testing_support::TempDir dir;
    std::string saved = engine::Paths::dataDir();
    void SetUp() override { engine::Paths::setDataDir(dir.path()); }
    void TearDown() override { engine::Paths::setDataDir(saved); }
    std::string read(const std::string& path) { return testing_support::readText(path); }
};

TEST_F(LevelStoreTest, NamesArePlainFileNames) {
    // Several of these sit right at the edge of a rule: 64 bytes is the longest name, a single dot
    // inside is fine, and "x.proofs" does not end in ".proof".
    const std::string goods[] = {"cave", "My level 2", "ÜberTiefe", "洞穴", "a.b", "x.proofs", std::string(64, 'n')};
    for (const std::string& good : goods) {
        EXPECT_FALSE(LevelStore::NameProblem(good)) << good;
    }
    struct Bad {
        std::string name;
        std::string message;
    };
    // A name can break several rules, and the message shows which is tested first: ".." also
    // starts with a dot but gets the message about "..". The name with a zero byte needs its
    // length given, or the string would stop at "nul".
    const Bad bad[] = {
        {"", "Give the level a name."},
        {std::string(65, 'n'), "The name is longer than 64 bytes."},
        {std::string(23, 'x') + "洞穴洞穴洞穴洞穴洞穴洞穴洞穴", "The name is longer than 64 bytes."},  // 65 bytes, 37 letters
        {"a/b", "A name cannot contain / or \\."},
        {"/etc/passwd", "A name cannot contain / or \\."},
        {"a\\b", "A name cannot contain / or \\."},
        {"..", "A name cannot contain \"..\"."},
        {"up..and", "A name cannot contain \"..\"."},
        {".hidden", "A name cannot start with a dot."},
        {"tab\there", "A name cannot contain control characters."},
        {"line\nfeed", "A name cannot contain control characters."},
        {std::string("nul\0x", 5), "A name cannot contain control characters."},
        {"del\x7f", "A name cannot contain control characters."},
        {" lead", "A name cannot start or end with a space."},
        {"trail ", "A name cannot start or end with a space."},
        {"cave.proof", "A name cannot end in \".proof\": that ending is kept for level proofs."},
        {"cave.PROOF", "A name cannot end in \".proof\": that ending is kept for level proofs."},
        {"bad\xff", "The name is not UTF-8 text."},
    };
    for (const Bad& b : bad) {
        std::optional<LevelStore::Outcome> p = LevelStore::NameProblem(b.name);
        // Must be an ASSERT, because the lines below dereference the outcome.
        ASSERT_TRUE(p) << b.name;
        EXPECT_FALSE(p->ok);
        EXPECT_EQ(p->message, b.message) << b.name;
    }
}

TEST_F(LevelStoreTest, ALevelSavedReadsBackAndPassesTheCheck) {
    LevelDocument d = *LevelDocument::FromText(kLevel);
    const std::string path = LevelStore::PathOf("cave");
    EXPECT_EQ(path, dir.path() + "/levels/cave.txt");
    // The last argument is the proof, and an empty one means there is none. This first save also
    // has to make the levels folder.
    LevelStore::Outcome o = LevelStore::Save(path, d.text(), "");
    ASSERT_TRUE(o.ok) << o.message;
    EXPECT_EQ(read(path), kLevel);
    EXPECT_TRUE(CheckLevelText(read(path)).empty());
    EXPECT_FALSE(fs::exists(path + ".tmp"));  // written beside, then renamed over
    std::string why;
    std::optional<std::string> back = LevelStore::Read(path, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(LevelDocument::FromText(*back)->rows(), d.rows());
    EXPECT_FALSE(LevelStore::Read(LevelStore::PathOf("none"), &why));
    EXPECT_EQ(why, "no such file");
}

TEST_F(LevelStoreTest, AProofIsKeptBesideItsLevelAndCountsOnlyForIt) {
    const std::string path = LevelStore::PathOf("cave");
    ASSERT_TRUE(LevelStore::Save(path, kLevel, ProofOf(kLevel)).ok);
    // The proof's file name puts ".proof" before ".txt". A level named "cave.proof" would land on
    // this same path, which is why the name rules refuse that ending.
    EXPECT_EQ(read(dir.path() + "/levels/cave.proof.txt"), ProofOf(kLevel));
    EXPECT_TRUE(LevelStore::ProofHolds(ProofOf(kLevel), kLevel));
    // The same rows written otherwise (CR LF, leading blanks) are the same level.
    EXPECT_TRUE(LevelStore::ProofHolds(ProofOf(kLevel), "  X   X\r\nXDGDX\r\nXXXXX\r\n"));
    // Here the gold lies one cell further left. Size and gold count match, yet the proof fails,
    // since the cells themselves are compared.
    EXPECT_FALSE(LevelStore::ProofHolds(ProofOf("X   X\nXGDDX\nXXXXX\n"), kLevel));
    // A recording of a numbered level carries no grid, and "zz" is not hex; neither yields a level
    // text to compare.
    EXPECT_FALSE(LevelStore::ProofHolds("grubdelve-recording 1 0\nlevel 3\n", kLevel));
    EXPECT_FALSE(LevelStore::ProofHolds("level grid zz\n", kLevel));
    EXPECT_EQ(LevelStore::ProofLevelText(ProofOf(kLevel)), kLevel);

    std::vector<LevelStore::Entry> list = LevelStore::List();
    ASSERT_EQ(list.size(), 1u);  // the proof is no level of its own
    EXPECT_TRUE(list[0].proven);
    // Saved again without a proof (the level was changed), the old proof goes.
    ASSERT_TRUE(LevelStore::Save(path, "X   X\nXGGDX\nXXXXX\n", "").ok);
    EXPECT_FALSE(fs::exists(dir.path() + "/levels/cave.proof.txt"));
    // A proof of other rows beside a level (a file edited by hand) proves nothing.
    ASSERT_TRUE(LevelStore::SaveProof(path, ProofOf(kLevel)).ok);
    // SaveProof took the proof without matching it to the level; the comparison happens when the
    // list is made.
    EXPECT_FALSE(LevelStore::List()[0].proven);
}

TEST_F(LevelStoreTest, TheListShowsNameSizeGoldAndProof) {
    // Saved in the order b, a, so that the sorted result below cannot come from the order of
    // saving.
    ASSERT_TRUE(LevelStore::Save(LevelStore::PathOf("b-wide"), "X      X\nXGGDGDDX\nXXXXXXXX\n", "").ok);
    ASSERT_TRUE(LevelStore::Save(LevelStore::PathOf("a-small"), kLevel, ProofOf(kLevel)).ok);
    std::ofstream(dir.path() + "/levels/broken.txt") << "X?X\n";
    std::ofstream(dir.path() + "/levels/.hidden.txt") << kLevel;   // a name the rules refuse
    std::ofstream(dir.path() + "/levels/notes.md") << "not a level";
    // A directory with a level's ending. With the proof of a-small the folder now holds seven
    // entries, of which three are listed.
    fs::create_directories(dir.path() + "/levels/folder.txt");
    std::vector<LevelStore::Entry> list = LevelStore::List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "a-small");
    EXPECT_EQ(list[0].width, 5);
    EXPECT_EQ(list[0].height, 3);
    EXPECT_EQ(list[0].gold, 1);
    EXPECT_TRUE(list[0].proven);
    EXPECT_EQ(list[1].name, "b-wide");
    EXPECT_EQ(list[1].width, 8);
    // Counted from the second row, XGGDGDDX: two G, a D, then one more G.
    EXPECT_EQ(list[1].gold, 3);
    EXPECT_FALSE(list[1].proven);
    EXPECT_EQ(list[2].name, "broken");  // listed, with nothing to show
    EXPECT_TRUE(list[2].rows.empty());
    // No folder yet: an empty list.
    engine::Paths::setDataDir(dir.path() + "/elsewhere");
    EXPECT_TRUE(LevelStore::List().empty());
}

TEST_F(LevelStoreTest, CopiesRenamesAndRemovalsTakeTheProofAlong) {
    ASSERT_TRUE(LevelStore::Save(LevelStore::PathOf("cave"), kLevel, ProofOf(kLevel)).ok);
    ASSERT_TRUE(LevelStore::Duplicate("cave", "cave 2").ok);
    EXPECT_EQ(read(LevelStore::PathOf("cave 2")), kLevel);
    EXPECT_TRUE(fs::exists(dir.path() + "/levels/cave 2.proof.txt"));
    // A name already taken is refused, never overwritten; Rename below keeps the same rule.
    EXPECT_EQ(LevelStore::Duplicate("cave", "cave 2").message, "There is a level named cave 2 already.");
    // This name breaks two rules, and the one about slashes answers first.
    EXPECT_EQ(LevelStore::Duplicate("cave", "../cave").message, "A name cannot contain / or \\.");

    ASSERT_TRUE(LevelStore::Rename("cave 2", "grotto").ok);
    EXPECT_FALSE(LevelStore::Exists("cave 2"));
    EXPECT_FALSE(fs::exists(dir.path() + "/levels/cave 2.proof.txt"));
    EXPECT_TRUE(fs::exists(dir.path() + "/levels/grotto.proof.txt"));
    EXPECT_EQ(LevelStore::Rename("grotto", "cave").message, "There is a level named cave already.");
    EXPECT_EQ(LevelStore::Rename("grotto", "a..b").message, "A name cannot contain \"..\".");

    ASSERT_TRUE(LevelStore::Remove("grotto").ok);
    EXPECT_FALSE(LevelStore::Exists("grotto"));
    EXPECT_FALSE(fs::exists(dir.path() + "/levels/grotto.proof.txt"));
    // Only cave is left, and its proof file does not count as a level.
    EXPECT_EQ(LevelStore::List().size(), 1u);
}

TEST_F(LevelStoreTest, AFolderThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
    // Permission bits do not hold root back, so the save below would succeed and the test would
    // fail.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    const std::string path = LevelStore::PathOf("cave");
    ASSERT_TRUE(LevelStore::Save(path, kLevel, "").ok);
    // Without write permission on the folder no file can be created or renamed in it, whatever the
    // permissions of cave.txt itself. The ASSERT stands before this line, so an early return
    // cannot leave the folder locked.
    chmod((dir.path() + "/levels").c_str(), 0555);
    LevelStore::Outcome o = LevelStore::Save(path, "X   X\nXGGGX\nXXXXX\n", "");
    // Restored straight after the save, since removing the files in the folder needs write
    // permission too.
    chmod((dir.path() + "/levels").c_str(), 0755);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.message.find(dir.path() + "/levels/cave.txt"), std::string::npos) << o.message;
    EXPECT_NE(o.message.find("Permission denied"), std::string::npos) << o.message;
    // The new text never reached the old file, because a save writes beside it first and renames
    // only afterwards.
    EXPECT_EQ(read(path), kLevel);
}

TEST_F(LevelStoreTest, ALevelsFolderThatIsAFileSaysSo) {
    // The levels folder is a file: it cannot even be made.
    engine::Paths::setDataDir(dir.path() + "/plain");
    // The data directory itself is now a plain file, so no levels folder can be created beneath
    // it.
    std::ofstream(dir.path() + "/plain") << "x";
    LevelStore::Outcome o = LevelStore::Save(LevelStore::PathOf("cave"), kLevel, "");
    EXPECT_FALSE(o.ok);
    // rfind with position 0 tests for a prefix; the rest of the message is left open and printed
    // on failure.
    EXPECT_EQ(o.message.rfind("cannot create " + dir.path() + "/plain/levels", 0), 0u) << o.message;
}

}  // namespace
