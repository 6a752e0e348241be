// The level's title board (in the sky of the world) and the play screen's widgets along the top
// of the screen: as the player falls and the camera follows, the board rises on the screen and
// must fade out before it meets the level label, the gold count or the pause button, and show
// again once the camera brings it clear. Played on tests/fixtures/levels/board/2.txt (an even
// level, so the board is up): a shaft beside the start that drops the player seven rows.

#include <gtest/gtest.h>

#include <algorithm>

#include "GameRig.h"
#include "content/scenes/TitleBoardLook.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/player/CameraController.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

namespace {

const std::string kLevels = std::string(GRUBDELVE_FIXTURE_DIR) + "/levels/board";
const char* const kTitle = "BillBoard/Canvas/Title";
const char* const kWidgets[] = {"Canvas/PlayButtoms/ContextMenu", "Canvas/PlayButtoms/Gold", "Canvas/PlayButtoms/Pause"};

float titleAlpha(rig::Game& g) { return g.find(kTitle)->getComponent<engine::Text>()->color().a; }

// The board's rectangle as the camera shows it, in screen pixels.
engine::Rect boardOnScreen(rig::Game& g) {
    auto* rect = g.find("BillBoard/Canvas")->getComponent<engine::RectTransform>();
    engine::Vec2 lo(1e30f), hi(-1e30f);
    for (const engine::Vec3& corner : rect->worldCorners()) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(corner);
        lo = glm::min(lo, engine::Vec2(s));
        hi = glm::max(hi, engine::Vec2(s));
    }
    return {lo, hi - lo};
}

// How far apart two rectangles are (the larger of the gaps across and up; below 0 they meet).
float gap(const engine::Rect& a, const engine::Rect& b) {
    return std::max(std::max(b.min.x - a.max().x, a.min.x - b.max().x), std::max(b.min.y - a.max().y, a.min.y - b.max().y));
}

struct Shape {
    int width, height;
};

class TitleBoard : public ::testing::TestWithParam<Shape> {};

TEST_P(TitleBoard, FadesOutBeforeItMeetsTheTopWidgetsAndShowsAgainWhenClear) {
    // Level 2 won already, so no tip of the first levels stands under the level label (the
    // board fades near it too while it shows).
    rig::Game g("title-board", kLevels, 2, 0, [] {
        GD::SetNewFileValues();
        GD::OpenLevels = 3;
        Stats::StatsWrite();
    });
    engine::Screen::setSize(GetParam().width, GetParam().height);
    g.seconds(0.5);
    ASSERT_TRUE(g.shown(kTitle));
    EXPECT_EQ(titleAlpha(g), 1.f) << "the board is far below the widgets at the start";

    // Step right into the shaft and fall; the camera follows the player down.
    engine::Input::setAxis("Horizontal", 1.f);
    g.seconds(0.6);
    engine::Input::setAxis("Horizontal", 0.f);
    float lowest = 1.f;
    int met = 0;
    for (int f = 0; f < 240; ++f) {
        g.frame();
        const engine::Rect board = boardOnScreen(g);
        // Whether it meets a widget, comes within a widget's height of one, or is clear of all.
        bool meets = false, near = false;
        for (const char* path : kWidgets) {
            const engine::Rect w = g.find(path)->getComponent<engine::RectTransform>()->screenRect();
            meets = meets || gap(board, w) <= 0.f;
            near = near || gap(board, w) < w.size.y;
        }
        const float alpha = titleAlpha(g);
        lowest = std::min(lowest, alpha);
        if (meets) {
            ++met;
            EXPECT_EQ(alpha, 0.f) << "frame " << f << ": the board shows where it meets a widget";
        } else if (near) {
            EXPECT_GT(alpha, 0.f) << "frame " << f;
            EXPECT_LT(alpha, 1.f) << "frame " << f;
        } else {
            EXPECT_EQ(alpha, 1.f) << "frame " << f << ": the board fades while still clear";
        }
    }
    EXPECT_GT(met, 0) << "the fall did not bring the board up to the widgets";
    EXPECT_EQ(lowest, 0.f);

    // The camera back at the top, as after a climb: the board shows again.
    engine::GameObject* camera = engine::findWithTag("MainCamera");
    camera->getComponent<CameraController>()->setEnabled(false);
    camera->setPosition({1.f, -1.f, camera->position().z});
    g.frame();
    EXPECT_EQ(titleAlpha(g), 1.f);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, TitleBoard,
                         ::testing::Values(Shape{1280, 720}, Shape{800, 600}, Shape{1920, 1080}, Shape{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The fade as a function of where the board and a widget are: full while clear by the fade
// distance on either axis, gone once they meet, a straight ramp between.
TEST(TitleBoardVisibility, RampsWithTheGapOnEitherAxis) {
    const engine::Vec2 wMin{100, 600}, wMax{300, 660};
    struct Case {
        engine::Vec2 min, max;
        float shown;
    };
    const Case cases[] = {
        {{0, 300}, {400, 480}, 1.f},      // 120 below: clear
        {{0, 300}, {400, 570}, 0.5f},     // 30 below, fading over 60
        {{0, 300}, {400, 600}, 0.f},      // touching from below
        {{0, 500}, {400, 700}, 0.f},      // over it
        {{330, 500}, {600, 700}, 0.5f},   // level with it, 30 to its right
        {{-400, 500}, {40, 700}, 1.f},    // level with it, 60 to its left
        {{0, 700}, {400, 900}, 1.f},      // 40 above it, but the fade is 30 here
    };
    for (const Case& c : cases) {
        const float fade = c.min.y >= 700 ? 30.f : 60.f;
        EXPECT_FLOAT_EQ(content::TitleBoardLook::visibility(c.min, c.max, wMin, wMax, fade), c.shown)
            << c.min.x << "," << c.min.y << " - " << c.max.x << "," << c.max.y;
    }
}

}  // namespace
