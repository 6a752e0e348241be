/*
 * Checks what FileRead makes of names that stand for plain files, links, folders, pipes and
 * devices, under a limit on the bytes read. Each table row pairs a function that creates one such
 * thing with the results wanted from FileRead::regular, which takes plain files only, and
 * FileRead::any, which reads a device too. A new TempDir for each row lets them all use the same
 * name. The second test looks at the missing and tooLong flags and the finer reasons.
 */
#include "engine/platform/FileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::FileRead;
using testing_support::TempDir;

// What stands under one name, and what each of the two reads makes of it.
struct Case {
    const char* what;
    void (*make)(const std::string& path);
    const char* regular;  // FileRead::regular: the bytes when ok, else the start of `why`
    const char* any;      // FileRead::any, the same way (null: not tried, it would wait)
};

// Exactly 6 bytes, the limit the table test passes, so a file that just fits is accepted; tooLong
// writes 7.
void plain(const std::string& p) { std::ofstream(p) << "six by"; }
// Opening the stream is what creates the file; the flush has nothing to write.
void empty(const std::string& p) { std::ofstream(p).flush(); }
void tooLong(const std::string& p) { std::ofstream(p) << "seven b"; }
void folder(const std::string& p) { fs::create_directory(p); }
// Opening a pipe for reading normally waits for a writer, and none ever comes here. A failed
// ASSERT_EQ returns from this function only, not from the test that called it.
void pipe(const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }
// /dev/zero never reaches an end, so a read that accepts devices is stopped by its limit alone.
void zeroes(const std::string& p) { fs::create_symlink("/dev/zero", p); }
void linkToPlain(const std::string& p) {
    std::ofstream(p + ".target") << "linked";
    fs::create_symlink(p + ".target", p);
}
void dangling(const std::string& p) { fs::create_symlink(p + ".gone", p); }
void nothing(const std::string&) {}

TEST(FileRead, PlainFilesAreReadWholeAndAnythingElseIsRefusedWithoutWaiting) {
    const Case cases[] = {
        {"a plain file", plain, "six by", "six by"},
        {"an empty file", empty, "", ""},
        {"a link to a plain file", linkToPlain, "linked", "linked"},
        {"a file one byte too long", tooLong, "it is longer than 6 bytes", "it is longer than 6 bytes"},
        {"nothing", nothing, "no such file", "no such file"},
        {"a link to nothing", dangling, "no such file (it is a link", "no such file (it is a link"},
        {"a folder", folder, "it is a folder, not a file", "it is a folder, not a file"},
        {"a pipe nobody writes into", pipe, "it is a pipe, not a file", nullptr},
        {"a link to /dev/zero", zeroes, "it is a device, not a file", "it is longer than 6 bytes"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("f");
        c.make(path);
        const auto check = [&](const FileRead& r, const char* expected, const char* how) {
            if (r.ok) {
                EXPECT_EQ(r.bytes, expected) << c.what << ", " << how;
            } else {
                // rfind with position 0 can match only at the start, so the table may leave out
                // the end of a reason, such as the part that would name a link's target.
                EXPECT_EQ(r.why.rfind(expected, 0), 0u) << c.what << ", " << how << ": " << r.why;
            }
        };
        check(FileRead::regular(path, 6), c.regular, "plain files only");
        if (c.any) check(FileRead::any(path, 6), c.any, "any file");
    }
}

TEST(FileRead, SaysWhatIsMissingAndKeepsTheStartOfALongFile) {
    TempDir dir;
    FileRead none = FileRead::regular(dir.file("none/f"), 10);
    EXPECT_TRUE(none.missing);
    EXPECT_EQ(none.why, "no such file (its folder does not exist)");
    std::ofstream(dir.file("plain")) << "x";
    // The path runs through a plain file as if it were a folder, and this too counts as missing.
    FileRead under = FileRead::regular(dir.file("plain/f"), 10);
    EXPECT_TRUE(under.missing);
    EXPECT_EQ(under.why, "no such file (a part of its path is a file, not a folder)");

    fs::create_symlink("/dev/zero", dir.file("zero"));
    FileRead endless = FileRead::any(dir.file("zero"), 1000);
    EXPECT_FALSE(endless.ok);
    EXPECT_TRUE(endless.tooLong);
    // A read that is too long is not ok, yet it keeps the bytes up to the limit.
    EXPECT_EQ(endless.bytes, std::string(1000, '\0')) << "the first bytes, no more";
    // The file holds 1 byte and the limit is 1: reaching the limit is not exceeding it.
    FileRead exact = FileRead::regular(dir.file("plain"), 1);
    EXPECT_TRUE(exact.ok);
    EXPECT_FALSE(exact.tooLong);
}

}  // namespace
