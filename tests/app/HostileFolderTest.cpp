// A data folder set against the game: pipes, devices, folders and links under the names of the
// files the game reads and writes. Whatever stands there, a run ends in bounded time, says what
// it found, loses no progress and writes nothing outside the data folder. Each case runs in a
// child process with a time limit, so a read that would wait for ever fails its case.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "TraceReader.h"
#include "app/Cli.h"
#include "engine/platform/WindowSettings.h"
#include "tests/support/BoundedRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BoundedRun;
using testing_support::readText;
using testing_support::runBounded;
using testing_support::TempDir;

const std::string& kLevels = scenario::kLoopLevels;
constexpr const char* kVictimText = "the player's own file, outside the data folder";

// The data folder of a case, and a folder outside it holding a file of the player's.
struct Folders {
    std::string data, outside;
    std::string in(const std::string& name) const { return data + "/" + name; }
    std::string victim() const { return outside + "/victim.txt"; }
};

using Make = std::function<void(const Folders&, const std::string& path)>;

void pipeAt(const Folders&, const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }
void zeroesAt(const Folders&, const std::string& path) { fs::create_symlink("/dev/zero", path); }
void folderAt(const Folders&, const std::string& path) { fs::create_directories(path + "/inside"); }
void victimAt(const Folders& f, const std::string& path) { fs::create_symlink(f.victim(), path); }

struct Case {
    std::string what;
    std::string name;  // the name in the data folder
    Make make;
    std::string says;  // what the run's terminal or trace says about it (empty: nothing asked)
    bool replaced = true;  // a write puts a file in its place (a folder there stays)
};

// Turn right, dig the gold cell, walk into the gold: level 1 won and saved.
const char* const kWin =
    "0.20 axis Horizontal 1\n0.25 axis Horizontal 0\n0.50 click Canvas/PlayButtoms/Kopai\n"
    "1.50 axis Horizontal 1\n2.50 axis Horizontal 0\n";

TEST(HostileFolder, AHeadlessGameEndsSaysWhatItFoundAndWritesNothingOutside) {
    const std::vector<Case> cases = {
        {"settings.ini a pipe", "settings.ini", pipeAt, "settings.ini: it is a pipe, not a file; the settings keep their defaults"},
        {"settings.ini a link to /dev/zero", "settings.ini", zeroesAt, "settings.ini: it is a device, not a file"},
        {"settings.ini a folder", "settings.ini", folderAt, "settings.ini: it is a folder, not a file"},
        {"the preferences a pipe", "preferences.txt", pipeAt, ""},
        {"the preferences a link to /dev/zero", "preferences.txt", zeroesAt, ""},
        {"the preferences' temporary name a link outside", "preferences.txt.tmp", victimAt, ""},
        {"the save a pipe", "maps/countmap.gd", pipeAt, "it is a pipe, not a file); kept it as countmap.gd.damaged"},
        {"the save a link to /dev/zero", "maps/countmap.gd", zeroesAt, "it is a device, not a file); kept it as"},
        {"the save a folder", "maps/countmap.gd", folderAt, "it is a folder, not a file); kept it as"},
        {"the save a link to a file outside", "maps/countmap.gd", victimAt, "kept it as countmap.gd.damaged"},
        {"the save's temporary name a link outside", "maps/countmap.gd.tmp", victimAt, ""},
    };
    for (const Case& c : cases) {
        TempDir root;
        const Folders f{root.file("data"), root.file("outside")};
        fs::create_directories(f.in("maps"));
        fs::create_directories(f.outside);
        std::ofstream(f.victim()) << kVictimText;
        std::ofstream(f.in("win.txt")) << kWin;
        c.make(f, f.in(c.name));
        BoundedRun r = runBounded([&](std::ostream& out, std::ostream& err) {
            return app::runCli({"--headless", "--level", "1", "--assets", kLevels, "--script", f.in("win.txt"),
                                "--seconds", "4", "--data-dir", f.data, "--trace", "-"},
                               out, err);
        });
        ASSERT_TRUE(r.finished) << c.what << ": the run did not end";
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        EXPECT_NE(r.out.find("\"ev\":\"save\",\"OpenLevels\":2"), std::string::npos)
            << c.what << ": the win was not saved\n" << r.err;
        if (!c.says.empty()) {
            EXPECT_NE((r.err + r.out).find(c.says), std::string::npos) << c.what << "\n" << r.err << r.out;
        }
        EXPECT_EQ(readText(f.victim()), kVictimText) << c.what << ": a file outside was written";
        std::vector<std::string> outside;
        for (const auto& e : fs::directory_iterator(f.outside)) outside.push_back(e.path().filename().string());
        EXPECT_EQ(outside, std::vector<std::string>{"victim.txt"}) << c.what;
    }
}

TEST(HostileFolder, TheWindowSettingsAreReadAndWrittenOnlyAsAPlainFile) {
    const std::vector<Case> cases = {
        {"window.cfg a pipe", "window.cfg", pipeAt, "window.cfg: it is a pipe, not a file; the window starts as by default"},
        {"window.cfg a link to /dev/zero", "window.cfg", zeroesAt, "window.cfg: it is a device, not a file"},
        {"window.cfg a folder", "window.cfg", folderAt, "window.cfg: it is a folder, not a file", false},
        {"window.cfg's temporary name a link outside", "window.cfg.tmp", victimAt, ""},
    };
    for (const Case& c : cases) {
        TempDir root;
        const Folders f{root.file("data"), root.file("outside")};
        fs::create_directories(f.data);
        fs::create_directories(f.outside);
        std::ofstream(f.victim()) << kVictimText;
        c.make(f, f.in(c.name));
        BoundedRun r = runBounded([&](std::ostream& out, std::ostream& err) {
            std::vector<std::string> problems;
            engine::WindowSettings s = engine::WindowSettings::load(f.in("window.cfg"), &problems);
            for (const std::string& p : problems) err << p << "\n";
            out << s.width << "x" << s.height << (s.fullscreen ? " fullscreen" : "") << " quality " << s.quality;
            s.width = 1000;
            return s.save(f.in("window.cfg")) ? 0 : 1;
        });
        ASSERT_TRUE(r.finished) << c.what << ": the load did not end";
        EXPECT_EQ(r.out, "1280x720 quality 3") << c.what;
        if (!c.says.empty()) {
            EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << "\n" << r.err;
        }
        EXPECT_EQ(readText(f.victim()), kVictimText) << c.what << ": a file outside was written";
        if (c.replaced) {
            EXPECT_EQ(r.status, 0) << c.what << ": the settings were not written";
            EXPECT_EQ(engine::WindowSettings::load(f.in("window.cfg")).width, 1000) << c.what;
        }
    }
}

// Makes this process the root of a user and mount namespace of its own, where it may mount a
// file system; false where the system allows no such namespace.
bool ownMountNamespace() {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

TEST(HostileFolder, OnAFullDiskTheTerminalSaysSoAndTheSaveStaysWhole) {
    TempDir root;
    const Folders f{root.file("data"), root.file("outside")};
    fs::create_directories(f.data);
    std::ofstream(root.file("win.txt")) << kWin;
    constexpr int kNoNamespace = 77;
    BoundedRun r = runBounded([&](std::ostream& out, std::ostream& err) {
        // A small file system of its own for the data folder, seen by this process alone.
        if (!ownMountNamespace() || ::mount("tmpfs", f.data.c_str(), "tmpfs", 0, "size=256k") != 0) return kNoNamespace;
        const std::vector<std::string> run = {"--headless", "--level", "1", "--assets", kLevels, "--data-dir", f.data};
        std::ostringstream ignored;
        if (app::runCli(run, ignored, ignored) != 0) return 3;  // the save of a first game
        const std::string before = readText(f.in("maps/countmap.gd"));
        {
            std::ofstream filler(f.in("filler"), std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), block.size())) {
            }
        }
        std::vector<std::string> win = run;
        win.insert(win.end(), {"--script", root.file("win.txt"), "--seconds", "4", "--trace", "-"});
        const int status = app::runCli(win, out, err);
        if (readText(f.in("maps/countmap.gd")) != before) err << "the save changed\n";
        return status;
    });
    ASSERT_TRUE(r.finished) << "the run did not end";
    if (r.status == kNoNamespace) GTEST_SKIP() << "no user and mount namespaces here to make a full disk";
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"state\":\"Win\""), std::string::npos) << "the game played on";
    EXPECT_EQ(r.err, "grubdelve: Progress cannot be saved: cannot write " + f.in("maps/countmap.gd") +
                         ": No space left on device\n")
        << "the win could not be saved, and the old save is whole";
}

}  // namespace
