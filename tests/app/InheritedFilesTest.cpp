// The desktop's opener of a web address is a program of its own: it must not inherit the
// files the game holds open (the trace, the recording, the font), which it could write into or
// keep from being closed. A stand-in "xdg-open" first on the PATH lists what it was given.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/Session.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileOut.h"
#include "engine/render/Font.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::TempDir;

TEST(InheritedFiles, TheUrlOpenerGetsNoneOfTheGamesFiles) {
    TempDir dir;
    const std::string listing = dir.file("inherited.txt");
    fs::create_directories(dir.file("bin"));
    std::ofstream(dir.file("bin/xdg-open")) << "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > "
                                            << listing << ".part\nmv " << listing << ".part " << listing << "\n";
    fs::permissions(dir.file("bin/xdg-open"), fs::perms::owner_all);

    // The game's files, opened as the game opens them.
    app::Options o;
    o.headless = true;
    o.trace = dir.file("trace.jsonl");
    o.dataDir = dir.file("data");
    app::Session session(o);
    std::ostringstream out;
    auto problem = session.begin(&out, nullptr);
    ASSERT_FALSE(problem) << *problem;
    std::unique_ptr<engine::FileOut> recording = engine::FileOut::open(dir.file("run.txt"), engine::FileOut::Mode::CreateNew);
    ASSERT_TRUE(recording);
    ASSERT_TRUE(engine::Font::shared()) << "the font is installed by scripts/setup.sh";

    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    ::setenv("PATH", (dir.file("bin") + ":" + oldPath).c_str(), 1);
    engine::Application::setUrlOpening(true);
    const bool opened = engine::Application::openUrl("https://example.invalid/grubdelve");
    engine::Application::setUrlOpening(false);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(listing) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string inherited = readText(listing);
    ASSERT_FALSE(inherited.empty()) << "the stand-in opener did not run";
    for (const std::string& file : {dir.file("trace.jsonl"), dir.file("run.txt"), engine::Font::sharedPath()}) {
        EXPECT_EQ(inherited.find(file), std::string::npos) << file << " was inherited:\n" << inherited;
    }
}

}  // namespace
