// The screens a scripted run cannot reach, drawn in every language: the rewarded house advert
// and the unwritable-data banner over a level. Each word draws its ink in its own box, and the
// pictures are kept (render-test-output/language-*.png) for the language montage.

#include <algorithm>
#include <functional>
#include <string>

#include "LevelShot.h"
#include "content/ads/HouseAdverts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/lang/Localization.h"
#include "game/save/Stats.h"

using namespace testing_support;

namespace {

// Pixels of the label at `path` that differ from the picture's background there: its ink.
int inkOf(const Bitmap& img, const std::string& path) {
    engine::GameObject* o = engine::Engine::get().findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return 0;
    const engine::Rect r = o->getComponent<engine::RectTransform>()->screenRect();
    const int x0 = std::clamp(int(r.min.x), 0, kWidth), x1 = std::clamp(int(r.max().x), 0, kWidth);
    const int y0 = std::clamp(kHeight - int(r.max().y), 0, kHeight), y1 = std::clamp(kHeight - int(r.min.y), 0, kHeight);
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) ink += brightness(img.at(x, y)) > 170 ? 1 : 0;
    }
    return ink;
}

TEST(LanguageRender, TheRewardedAdvertAndTheSaveBannerDrawTheirWordsInEveryLanguage) {
    LevelShot shot;
    REQUIRE_RIG(shot.rig);
    shot.rig.frames(5);
    for (int l = 0; l < Localization::kLanguageCount; ++l) {
        const std::string language = Localization::kLanguageNames[l];
        SCOPED_TRACE(language);
        Localization::InitLanguage(language);

        bool over = false;
        content::showHousePanel(engine::AdvertKind::Rewarded, [&over](bool) { over = true; });
        Bitmap img = shot.rig.frames(3);
        keep(img, "language-" + language + "-advert");
        EXPECT_GT(inkOf(img, "HouseAdvert/Pitch"), 150) << Localization::Get("AdvertRewardedPitch");
        EXPECT_GT(inkOf(img, "HouseAdvert/Title"), 500);
        ASSERT_TRUE(engine::Input::click(engine::Engine::get().findByPath("HouseAdvert/Close")));
        shot.rig.frames(3);
        ASSERT_TRUE(over);

        Stats::SaveProblem = "Progress cannot be saved: cannot write";
        Stats::SaveProblemParts = {"cannot write", "/home/player/.local/share/grubdelve/maps", "Permission denied"};
        Stats::SaveProblemTold = false;
        img = shot.rig.frames(3);
        keep(img, "language-" + language + "-banner");
        EXPECT_GT(inkOf(img, "Canvas/SaveProblem/Text"), 300);
        EXPECT_GT(inkOf(img, "Canvas/SaveProblem/Close/Label"), 20);
        ASSERT_TRUE(engine::Input::click(engine::Engine::get().findByPath("Canvas/SaveProblem/Close")));
        shot.rig.frames(2);
    }
    Stats::SaveProblem.clear();
}

}  // namespace
