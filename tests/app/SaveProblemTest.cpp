// A data folder that cannot hold the save: the game plays on, the player is told once on
// screen where the folder is and why progress cannot be saved, and the terminal says so at
// the start of the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameRig.h"
#include "TraceReader.h"
#include "app/Cli.h"
#include "engine/ui/Graphic.h"
#include "game/lang/Localization.h"
#include "game/save/Stats.h"

namespace {

namespace fs = std::filesystem;

const std::string& kLevels = scenario::kLoopLevels;

std::string bannerText(rig::Game& g) {
    engine::GameObject* o = g.find("Canvas/SaveProblem/Text");
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "";
}

TEST(SaveProblem, ThePlayerIsToldOnceOnScreenWhereTheFolderIsAndWhy) {
    std::string data;
    rig::Game g("save-problem", kLevels, 1, 0, [&] {
        data = engine::Paths::dataDir();
        fs::remove_all(data);
        std::ofstream(data) << "not a folder";
    });
    g.frames(2);
    ASSERT_TRUE(g.shown("Canvas/SaveProblem"));
    // No save could be read, so no language was chosen: the game speaks Russian, the path as
    // it is.
    EXPECT_EQ(bannerText(g), "Не удаётся сохранить прогресс:\nне удаётся записать в " + data + "/maps\n(Это не папка)");
    EXPECT_EQ(g.find("Canvas/SaveProblem/Close/Label")->getComponent<engine::Text>()->text(), "ОК");
    EXPECT_NE(std::find(g.log.begin(), g.log.end(), "Ошибка записи данных"), g.log.end()) << "the log line stays";

    // Put away, it does not come back: not when the level is played again, not at the next
    // failed write.
    ASSERT_TRUE(g.click("Canvas/SaveProblem/Close"));
    g.frame();
    EXPECT_FALSE(g.shown("Canvas/SaveProblem"));
    ASSERT_TRUE(g.click("Canvas/PlayButtoms/Pause"));
    g.seconds(1.0);
    ASSERT_TRUE(g.click("Canvas/MenuButtoms/Regame"));
    g.seconds(1.5);
    ASSERT_EQ(g.all("scene").size(), 2u);  // the first level scene, and the same level again
    EXPECT_FALSE(g.shown("Canvas/SaveProblem"));
    fs::remove(data);
}

// Each step that can fail, and the system's reasons, in the language the player chose.
TEST(SaveProblem, TheBannerSpeaksThePlayersLanguage) {
    struct Told {
        Stats::Problem problem;
        const char* language;
        std::string shown;
    };
    const Told cases[] = {
        {{"cannot write", "/data/maps", "Not a directory"}, "UK", "Progress cannot be saved:\ncannot write /data/maps\n(Not a directory)"},
        {{"cannot create", "/data/maps/countmap.gd.tmp", "Permission denied"}, "Spain",
         "No se puede guardar el progreso:\nno se puede crear /data/maps/countmap.gd.tmp\n(Permiso denegado)"},
        {{"cannot write", "/data/maps/countmap.gd.tmp", "No space left on device"}, "Germany",
         "Der Fortschritt kann nicht gespeichert werden:\nIn /data/maps/countmap.gd.tmp kann nicht geschrieben werden\n(Kein Platz mehr auf dem Gerät)"},
        {{"cannot replace", "/data/maps/countmap.gd", "Read-only file system"}, "China",
         "无法保存进度：\n无法替换 /data/maps/countmap.gd\n（只读文件系统）"},
        // A reason the tables do not word stays as the system gave it.
        {{"cannot write", "/data/maps", "Stale file handle"}, "France",
         "Impossible d'enregistrer la progression\u00A0:\nimpossible d'écrire dans /data/maps\n(Stale file handle)"},
    };
    rig::Game g("save-words", kLevels, 1);
    g.frames(2);
    for (const Told& c : cases) {
        Localization::InitLanguage(c.language);
        Stats::SaveProblem = "Progress cannot be saved: " + c.problem.step;
        Stats::SaveProblemParts = c.problem;
        Stats::SaveProblemTold = false;
        g.frame();
        ASSERT_TRUE(g.shown("Canvas/SaveProblem")) << c.language;
        EXPECT_EQ(bannerText(g), c.shown) << c.language;
    }
}

TEST(SaveProblem, AWritableFolderShowsNothing) {
    rig::Game g("save-fine", kLevels, 1);
    g.frames(2);
    EXPECT_FALSE(g.shown("Canvas/SaveProblem"));
    EXPECT_TRUE(Stats::SaveProblem.empty());
}

TEST(SaveProblem, TheTerminalSaysSoAtTheStart) {
    const fs::path root = scenario::freshDataDir("save-problem-cli");
    std::ofstream(root / "maps") << "a file where the save folder goes";
    std::ostringstream out, err;
    int status = app::runCli({"--headless", "--frames", "3", "--data-dir", root.string(), "--level", "1",
                              "--assets", kLevels},
                             out, err);
    EXPECT_EQ(status, 0) << "the game plays on";
    EXPECT_EQ(err.str(), "grubdelve: Progress cannot be saved: cannot write " + (root / "maps").string() +
                             " (Not a directory)\n");
    fs::remove_all(root);
}

}  // namespace
