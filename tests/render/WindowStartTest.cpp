// What the window game says at its start: a font file that cannot be opened is named, the next
// one is used, and with no font at all the game does not start (it would show no text), with
// exit status 2; a recording that cannot be written (a full disk) is told, and the game plays.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/render/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::readText;
using testing_support::TempDir;

using testing_support::kGame;
using testing_support::kWindowRunPrefix;

const std::string kLevels = std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/loop";

struct GameRun {
    int status;
    std::string err;
};

// A two-frame screenshot run of the window game with `env` before it (and `wrap` around it).
GameRun shot(const TempDir& dir, const std::string& env, const std::string& wrap = "") {
    const std::string game = kWindowRunPrefix + env + " " + kGame + " --screenshot " + dir.file("shot.png") +
                             " --frames 2 --level 1 --size 320x240 --assets " + kLevels + " --data-dir " +
                             dir.file("data") + " > /dev/null 2> " + dir.file("err.txt");
    const std::string command = wrap.empty() ? game : wrap + " '" + game + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(dir.file("err.txt"))};
}

TEST(WindowStart, AFontThatCannotBeOpenedIsNamedAndTheNextOneUsed) {
    TempDir dir;
    GameRun r = shot(dir, "GRUBDELVE_FONT=" + dir.file("missing.ttf"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("grubdelve: cannot open the font " + dir.file("missing.ttf") + ": no such file\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("grubdelve: using the font /usr/share/fonts/"), std::string::npos) << r.err;
}

TEST(WindowStart, WithoutAnyFontTheGameDoesNotStart) {
    // The system font hidden under an empty folder, in a mount namespace of the run's own.
    if (std::system("unshare -rm true 2> /dev/null") != 0) GTEST_SKIP() << "no user and mount namespaces here";
    TempDir dir;
    GameRun r = shot(dir, "GRUBDELVE_FONT=" + dir.file("missing.ttf"),
                 "unshare -rm sh -c 'mount -t tmpfs none /usr/share/fonts && exec sh -c \"$1\"' hide-fonts");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("grubdelve: cannot open the font /usr/share/fonts/"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("grubdelve: no font could be opened, so the game would show no text\n"), std::string::npos)
        << r.err;
}

TEST(WindowStart, ARecordingThatCannotBeWrittenIsToldAndTheGamePlays) {
    TempDir dir;
    const std::string game = kWindowRunPrefix + kGame + " --record /dev/full --frames 20 --level 1 --size 320x240 --assets " +
                             kLevels + " --data-dir " + dir.file("data") + " > /dev/null 2> " + dir.file("err.txt");
    const int status = std::system(game.c_str());
    const std::string err = readText(dir.file("err.txt"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    EXPECT_NE(err.find("grubdelve: cannot write the recording /dev/full (No space left on device); the rest of this "
                       "game is not recorded\n"),
              std::string::npos)
        << err;
}

}  // namespace
