#include "content/scenes/MainMenuScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/player/PlayerContent.h"
#include "content/scenes/PanelLooks.h"
#include "content/scenes/SaveProblemNotice.h"
#include "content/ui/Icons.h"
#include "content/ui/MenuPictures.h"
#include "content/ui/Widgets.h"
#include "game/levelctl/LevelController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Light.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/CharsChange.h"
#include "game/frontend/GameSettings.h"
#include "game/frontend/MenuController.h"
#include "game/frontend/Reviev.h"
#include "game/lang/Localization.h"
#include "game/level/DroppedLevel.h"
#include "game/save/GD.h"
#include "game/sound/AudioController.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec4 kPlay{0.24f, 0.58f, 0.2f, 1.f};
const Vec4 kPanel{0.12f, 0.09f, 0.06f, 0.94f};
const Vec4 kDim{0.f, 0.f, 0.f, 0.55f};
const Vec4 kGridBack{0.08f, 0.06f, 0.04f, 0.7f};
const Vec4 kTitle{1.f, 0.82f, 0.3f, 1.f};
const Vec4 kSky{0.16f, 0.22f, 0.34f, 1.f};

// Thirty levels in six columns make five rows; the grid's height is computed with a literal 5, so
// changing either number means changing that too.
constexpr int kLevelCount = 30;
constexpr int kGridColumns = 6;
constexpr Vec2 kLevelButton{84.f, 76.f};
// Pitch is button size plus gap: 96 - 84 and 88 - 76 both leave 12 units between neighbours, the
// same as the inset used at the grid's top left corner.
constexpr Vec2 kLevelPitch{96.f, 88.f};

// Each language's own name for itself (what a speaker looks for in the chooser).
std::string ownName(int language) {
    const std::string name = Localization::kLanguageNames[language];
    const Localization::Further* row = Localization::FindFurther("Language" + name);
    return row ? row->in(language) : name;
}

// Where the chosen character stands, in the world, and how much larger than in a level.
constexpr Vec3 kStage{2.45f, -0.55f, 0.f};
constexpr float kModelScale = 2.3f;
constexpr Vec3 kCameraAt{0.f, 0.6f, -5.f};
// The bank and the cave wall reach this many cells either way, wider than the widest screen
// sees (some 5.5 : 1), so no sky shows at the sides.
constexpr int kStageHalfWidth = 24;
// How far above the character button's top edge the character's feet stand at least, in the
// canvas's units.
constexpr float kFeetAboveButton = 8.f;

// The position is an offset from the parent's centre.
Place centred(Vec2 position, Vec2 size) { return pinned({.anchor = point::kCentre, .offset = position, .size = size}); }
// Both anchors are the same point, so the size is absolute and does not stretch with the parent.
// The pivot is free of the anchor: anchor {0.73, 0} with pivot {0.5, 0} centres a widget on 73% of
// the parent's width, standing on its bottom edge.
Place at(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) { return {anchor, anchor, pivot, position, size}; }

// A button's call goes to the menu's behaviour if the menu is still there; a button never keeps
// a plain pointer to it.
template <class B, class F>
std::function<void()> call(engine::Ref<B> target, F f) {
    // Both captures are copies, so the function may outlive the builder that made it; the
    // reference is resolved anew on each press, and a press after the target has gone does
    // nothing.
    return [target, f] {
        if (B* b = target.get()) f(*b);
    };
}

// Keeps the object in the world, whatever the screen canvas above it does to its own
// transform, so 3D models can sit in the menu's tree: at `position`, moved sideways to stand
// right above the widget `under` whatever the shape of the window.
class StayInWorld : public engine::Behaviour {
public:
    // World coordinates. The x counts only as a fallback when there is no camera, no widget or no
    // window height; y and z are used as given.
    Vec3 position{0.f};
    // May be empty; then the object simply stays at `position`.
    engine::Ref<GameObject> under;
    // Placed at the start as well as on each update, so it does not have to wait for the first
    // update to stand right.
    void start() override { place(); }
    void update() override { place(); }

private:
    // Cancels the parent's scale, then works out the world x that the camera shows at the widget's
    // screen x. It runs each frame because a resized window changes both the canvas scale and the
    // widget's place.
    void place() {
        GameObject* o = gameObject();
        // The local scale is the inverse of the parent's world scale: under a canvas scaled by
        // 0.01 it becomes 100, and the product is 1 again.
        const Vec3 s = o->parent() ? o->parent()->lossyScale() : Vec3(1.f);
        o->setLocalScale(Vec3(1.f / s.x, 1.f / s.y, 1.f / s.z));
        Vec3 p = position;
        engine::Camera* camera = engine::Camera::main();
        auto* rt = under ? under->getComponent<engine::RectTransform>() : nullptr;
        // A window without height would make the division below meaningless, so the object then
        // keeps its fallback x.
        const float h = static_cast<float>(engine::Screen::height());
        if (camera && rt && h > 0.f) {
            // The world x seen at the widget's screen x, at the depth the object stands.
            const Vec3 eye = camera->gameObject()->position();
            // Half the height of the world visible at the object's depth. Taking the depth along z
            // alone works because the menu's camera is never turned. With the camera at z -5, the
            // object at 0 and a 60 degree view, it is 5 * tan(30°), about 2.89.
            const float halfHeight = (p.z - eye.z) * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
            const float sx = rt->screenRect().center().x;
            // Pixels from the screen's centre are divided by half the height, not half the width,
            // since the field of view is vertical. In a 1280 by 720 window a widget centred at x
            // 934 gives (934 - 640) / 360 = 0.82, times 2.89 is about 2.36 to the right of the
            // camera.
            p.x = eye.x + (sx - 0.5f * static_cast<float>(engine::Screen::width())) / (0.5f * h) * halfHeight;
        }
        // Sets the world position, so wherever the canvas has moved the parent does not matter.
        o->setPosition(p);
    }
};

// Where the keyboard's highlight goes first: into the open panel on top at what is in use
// there (the language, the chosen character, the quality), else onto Play.
std::vector<GameObject*> firstFocus(GameObject* root) {
    std::vector<GameObject*> out;
    auto add = [&](const std::string& path) {
        if (GameObject* o = root->find(path)) out.push_back(o);
    };
    add("LanChanger/" + (GD::Language.empty() ? std::string(MenuController::kFirstRunLanguage) : GD::Language));
    add(std::string("CharChange/") + CharsChange::kButtonNames[std::clamp(GD::PlayedChar(), 0, 2)]);
    add("Settings/Qality/QalitySlider");
    add("QuckStart");
    return out;
}

// The menu's camera stands farther back on a tall screen, so the character, a little smaller on
// the canvas than on a wide one, fits between the grid and its button.
constexpr float kTallCameraShare = 1.2f;
float cameraDistance(Vec2 canvas) {
    const float far = canvas.x < canvas.y ? canvas.y / 720.f * kTallCameraShare : 1.f;
    return -kCameraAt.z * std::max(1.f, far);
}

// The menu's camera looks a little lower where the screen is wide: the canvas grows with the
// screen's width as well as its height, so the character button rises over the character's
// feet unless the bank, and the character on it, come up on the screen with it.
class StageAboveButton : public engine::Behaviour {
public:
    engine::Ref<GameObject> button;
    float feetY = kStage.y;  // where the character's feet stand in the world
    void update() override {
        engine::Camera* camera = gameObject()->getComponent<engine::Camera>();
        auto* rt = button ? button->getComponent<engine::RectTransform>() : nullptr;
        const float h = static_cast<float>(engine::Screen::height());
        engine::Canvas* canvas = rt ? engine::Canvas::rootCanvasOf(button.get()) : nullptr;
        if (!camera || !rt || !canvas || h <= 0.f) return;
        const Vec2 size = canvas->rectTransform()->rect().size;
        const float distance = cameraDistance(size);
        const float halfHeight = distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        // The feet's height on the screen from its middle, as a share of half its height.
        const float wanted = (rt->screenRect().max().y + kFeetAboveButton * canvas->scaleFactor() - 0.5f * h) / (0.5f * h);
        Vec3 p = gameObject()->position();
        // On a tall screen the button is low and the camera rises as far as it takes.
        p.y = feetY - wanted * halfHeight;
        if (size.x >= size.y) p.y = std::min(kCameraAt.y, p.y);
        p.z = kStage.z - distance;
        gameObject()->setPosition(p);
    }
};

// The shown character turns slowly from side to side and breathes.
class ShowOff : public engine::Behaviour {
public:
    void update() override {
        // The pose is computed from the clock alone, with nothing added up, so it does not drift
        // and does not depend on the frame rate.
        const float t = static_cast<float>(engine::Engine::get().realtime());
        // Swings 0.5 radians, about 29 degrees, to either side of a heading of 200 degrees; a full
        // swing takes 2π / 0.7, about 9 seconds.
        gameObject()->setLocalRotation(glm::angleAxis(0.5f * std::sin(0.7f * t) + glm::radians(200.f), Vec3(0.f, 1.f, 0.f)));
        // Only the height breathes, by 1.5% either way: from about 2.27 to 2.33 around the scale
        // of 2.3, once every 2.5 seconds.
        gameObject()->setLocalScale(Vec3(kModelScale, kModelScale * (1.f + 0.015f * std::sin(2.5f * t)), kModelScale));
    }
};

// The curtain: two wooden doors that meet in the middle while it is closed and slide apart while
// it opens. While it is not open it catches every pointer, so nothing behind it is pressed.
class MenuCurtainLook : public engine::Behaviour {
public:
    // Turns the animator's state and progress into one number, `open`, from 0 (shut) to 1 (open),
    // and derives door positions, door visibility and pointer blocking from it, so the three
    // cannot disagree.
    void update() override {
        auto* anim = gameObject()->getComponent<engine::Animator>();
        if (!anim) return;
        const std::string& s = anim->stateName();
        const float p = anim->stateProgress();
        // Eases both ends of the movement: progress 0.25 gives 0.0625 * 2.5 = 0.16, while 0.5
        // stays 0.5 and 1 stays 1.
        const float eased = p * p * (3.f - 2.f * p);
        // A state name not listed here counts as shut, so the doors then cover the menu and the
        // pointer stays blocked.
        const float open = s == "Open" ? 1.f : s == "Opening" ? eased : s == "Closing" ? 1.f - eased : 0.f;
        auto* rt = gameObject()->getComponent<engine::RectTransform>();
        const float half = rt ? rt->size().x * 0.5f : 640.f;
        // The first two children are taken as the left and the right door, in that order; a child
        // added before them would be moved in their place.
        for (size_t i = 0; i < gameObject()->childCount() && i < 2; ++i) {
            GameObject* doorHalf = gameObject()->child(i);
            doorHalf->setActive(open < 1.f);
            if (auto* d = doorHalf->getComponent<engine::RectTransform>()) {
                // Each door covers half the width and travels that same half, so at 1 it is just
                // outside. With a width of 1280 and `open` at 0.5 the offsets are -320 and 320.
                d->setAnchoredPosition({(i == 0 ? -1.f : 1.f) * half * open, 0.f});
            }
        }
        if (auto* image = gameObject()->getComponent<engine::Image>()) image->setRaycastTarget(open < 1.f);
    }
};

// The menu's widgets placed for the shape of the window, again whenever the canvas changes size.
// Wide: the grid at the left between the title and the two buttons under it (side by side
// where they leave room for quick start, else one above the other), made smaller only where
// it would not fit; quick start and the character on the right. Tall: the title under the gear
// and the flag, the grid under the title, the character under the grid, above its button,
// quick start and the two buttons in a row at the bottom. Panels wider or higher than the
// screen shrink to fit it.
class MenuLayout : public engine::Behaviour {
public:
    static constexpr Vec2 kGrid{kGridColumns * kLevelPitch.x + 24.f, 5 * kLevelPitch.y + 24.f};
    static constexpr Vec2 kWide{340.f, 64.f};  // the rate and workshop buttons
    static constexpr float kMargin = 40.f;
    static constexpr float kTitleTop = 18.f;
    static constexpr float kTitleHeight = 120.f;
    // From quick start's top edge to the character button's foot: the highlight's key tag
    // (6 out, 26 high) stands on quick start's top.
    static constexpr float kCharAboveQuick = 34.f;
    // The panels and the size of each one's box.
    static constexpr std::array<std::pair<const char*, Vec2>, 3> kPanels{
        {{"CharChange", {1020.f, 560.f}}, {"Settings", {640.f, 500.f}}, {"LanChanger", {820.f, 470.f}}}};

    void start() override { update(); }
    void update() override {
        auto* rt = gameObject()->getComponent<engine::RectTransform>();
        const Vec2 size = rt ? rt->rect().size : Vec2(0.f);
        // The rate button comes and goes (it shows once some levels are won, until it is used).
        GameObject* rate = gameObject()->find("Reviev");
        const bool rateShown = rate && rate->activeSelf();
        if (size.x <= 0.f || size.y <= 0.f || (size == laidOutFor_ && rateShown == rateShown_)) return;
        laidOutFor_ = size;
        rateShown_ = rateShown;
        if (size.x < size.y) {
            tall(size);
        } else {
            wide(size);
        }
        for (const auto& [name, box] : kPanels) fitPanel(name, box, size);
    }

private:
    Vec2 laidOutFor_{0.f};
    bool rateShown_ = false;

    void put(const char* name, const Place& p, float scale = 1.f) {
        GameObject* o = gameObject()->find(name);
        auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
        if (!rt) return;
        rt->setAnchors(p.anchorMin, p.anchorMax);
        rt->setPivot(p.pivot);
        rt->setSizeDelta(p.size);
        rt->setAnchoredPosition(p.position);
        o->setLocalScale(Vec3(scale, scale, 1.f));
    }
    // The label of a rate or workshop button `width` wide: as large as on the full width, smaller
    // in step with the room beside the icon where the button is narrower.
    void labelSize(const char* name, float width) {
        GameObject* o = gameObject()->find(name);
        auto* label = o && o->childCount() > 0 ? o->child(0)->getComponent<engine::Text>() : nullptr;
        constexpr float kIcon = 70.f;
        if (label) label->setFontSize(static_cast<int>(std::floor(28.f * (width - kIcon) / (kWide.x - kIcon))));
    }
    // The level grid (its locked places and its buttons) with its lower left corner at `corner`.
    void grid(Vec2 corner, float scale) {
        for (const char* name : {"LevelSlots", "Fon"}) put(name, at({0.f, 0.f}, {0.f, 0.f}, corner, kGrid), scale);
    }

    void wide(Vec2 size) {
        // No wider than the room the gear (84 wide, 176 in from the right) leaves it in the middle.
        put("Title", at({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -kTitleTop}, {std::min(800.f, size.x - 2.f * (176.f + 84.f + 8.f)), kTitleHeight}));
        put("QuckStart", at({0.73f, 0.f}, {0.5f, 0.f}, {0.f, 36.f}, {360.f, 96.f}));
        // Clear of the key tag quick start's highlight wears on its upper edge.
        put("CharButton", at({0.73f, 0.f}, {0.5f, 0.f}, {0.f, kCharAboveQuick + 36.f + 96.f}, {260.f, 60.f}));
        // The workshop beside the rate button where both leave quick start a gap, else above it;
        // in the rate button's place while that is hidden.
        const float quickLeft = 0.73f * size.x - 180.f;
        const bool sideBySide = kMargin + 2.f * kWide.x + 12.f + 16.f <= quickLeft;
        put("Reviev", at({0.f, 0.f}, {0.f, 0.f}, {kMargin, 22.f}, kWide));
        const bool stacked = rateShown_ && !sideBySide;
        const Vec2 workshop = !rateShown_ ? Vec2(kMargin, 22.f) : sideBySide ? Vec2(kMargin + kWide.x + 12.f, 22.f) : Vec2(kMargin, 96.f);
        put("Editor", at({0.f, 0.f}, {0.f, 0.f}, workshop, kWide));
        for (const char* name : {"Reviev", "Editor"}) labelSize(name, kWide.x);
        // The grid between the buttons' tops and the title's foot, a little under the middle.
        const float low = (stacked ? 160.f : 86.f) + 12.f;
        const float high = size.y - kTitleTop - kTitleHeight;
        const float scale = std::clamp((high - low) / kGrid.y, 0.3f, 1.f);
        const float height = kGrid.y * scale;
        const float middle = std::clamp(0.5f * size.y - 20.f, low + 0.5f * height, std::max(low, high - 0.5f * height));
        grid({kMargin, middle - 0.5f * height}, scale);
    }

    void tall(Vec2 size) {
        // Under the gear and the flag (84 high, 28 from the top) and the gear's key tag.
        const float titleTop = 28.f + 84.f + 44.f;
        const float titleHeight = 110.f;
        put("Title", at({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -titleTop}, {std::min(800.f, size.x - 40.f), titleHeight}));
        const float scale = std::clamp((size.x - 40.f) / kGrid.x, 0.3f, 1.f);
        const float gridTop = size.y - titleTop - titleHeight - 4.f;
        grid({0.5f * (size.x - kGrid.x * scale), gridTop - kGrid.y * scale}, scale);
        // The bottom, from below: the two buttons in a row, quick start, the character's button.
        const Vec2 wideButton{std::min(kWide.x, 0.5f * (size.x - 40.f - 12.f)), kWide.y};
        put("Reviev", at({0.5f, 0.f}, {1.f, 0.f}, {-6.f, 22.f}, wideButton));
        labelSize("Reviev", rateShown_ ? wideButton.x : kWide.x);
        if (rateShown_) {
            put("Editor", at({0.5f, 0.f}, {0.f, 0.f}, {6.f, 22.f}, wideButton));
        } else {
            put("Editor", at({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 22.f}, kWide));
        }
        labelSize("Editor", rateShown_ ? wideButton.x : kWide.x);
        put("QuckStart", at({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 100.f}, {360.f, 96.f}));
        put("CharButton", at({0.5f, 0.f}, {0.5f, 0.f}, {0.f, kCharAboveQuick + 100.f + 96.f}, {260.f, 60.f}));
    }

    // A panel's dimmed back still covers the whole screen while its box and what is on it shrink
    // round the middle to fit the screen, with a margin.
    void fitPanel(const char* name, Vec2 box, Vec2 size) {
        const float scale = std::min({1.f, (size.x - 20.f) / box.x, (size.y - 20.f) / box.y});
        put(name, {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, size * (1.f / scale - 1.f)}, scale);
    }
};

// --- the 3D side ------------------------------------------------------------------------------

std::shared_ptr<engine::Material> textured(const char* name, engine::Rgba8 base, float strength, uint32_t seed) {
    // The material's own colour is white, so the look comes from the noise texture made from the
    // base colour.
    auto m = std::make_shared<engine::Material>(name, Vec4(1.f), engine::Texture::noise(64, base, strength, seed));
    return m;
}

void buildStage() {
    auto* camera = GameObject::create("Main Camera");
    camera->setTag(AudioController::kCameraTag);
    camera->setPosition(kCameraAt);
    camera->addComponent<engine::AudioSource>();
    camera->addComponent<AudioController>();
    camera->addComponent<engine::AudioListener>();
    camera->addComponent<engine::Camera>()->clearColor = kSky;

    auto* sun = GameObject::create("Light");
    sun->setRotation(engine::lookRotation({0.4f, -0.6f, 0.7f}));
    auto* light = sun->addComponent<engine::Light>();
    light->setType(engine::Light::Type::Directional);
    light->setIntensity(0.9f);

    // A bank of earth with a grass top for the character to stand on, a dark cave wall behind.
    static const auto dirt = textured("MenuDirt", {122, 82, 48, 255}, 0.2f, 21);
    static const auto grass = textured("MenuGrass", {84, 150, 60, 255}, 0.25f, 22);
    static const auto wall = textured("MenuWall", {52, 40, 32, 255}, 0.3f, 23);
    static const auto gold = std::make_shared<engine::Material>("MenuGold", Vec4(1.f, 0.8f, 0.2f, 1.f));
    static const auto nugget = engine::Mesh::sphere(0.16f, 10, 8);
    // The bank's cells, their grass caps and the wall's cells, each kind one mesh of boxes: the
    // same cubes as one object apiece would be, made and drawn at once.
    static const auto bank = [] {
        engine::MeshBuilder b;
        for (int x = -kStageHalfWidth; x <= kStageHalfWidth; ++x) {
            for (int y = 0; y < 3; ++y) b.box(Vec3(static_cast<float>(x), kStage.y - 0.5f - static_cast<float>(y), 0.f), Vec3(1.f));
        }
        return b.build();
    }();
    static const auto caps = [] {
        engine::MeshBuilder b;
        for (int x = -kStageHalfWidth; x <= kStageHalfWidth; ++x) {
            b.box(Vec3(static_cast<float>(x), kStage.y - 0.5f + 0.43f, 0.f), Vec3(1.02f, 0.18f, 1.02f));
        }
        return b.build();
    }();
    static const auto wallCells = [] {
        engine::MeshBuilder b;
        for (int x = -kStageHalfWidth - 2; x <= kStageHalfWidth + 2; ++x) {
            for (int y = -8; y <= 11; ++y) b.box(Vec3(static_cast<float>(x), static_cast<float>(y), 2.5f), Vec3(1.f));
        }
        return b.build();
    }();
    auto* ground = GameObject::create("Ground");
    GameObject::create("Bank", ground)->addComponent<engine::MeshRenderer>(bank, dirt);
    GameObject::create("Grass", ground)->addComponent<engine::MeshRenderer>(caps, grass);
    GameObject::create("Wall", ground)->addComponent<engine::MeshRenderer>(wallCells, wall);
    // A few gold nuggets glint in the wall.
    for (Vec3 p : {Vec3(4.6f, 2.3f, 1.95f), Vec3(5.3f, -0.4f, 1.95f), Vec3(0.8f, 1.7f, 1.95f), Vec3(-1.2f, 3.1f, 1.95f)}) {
        auto* n = GameObject::create("Gold", ground);
        n->setPosition(p);
        n->addComponent<engine::MeshRenderer>(nugget, gold);
    }
}

// --- the canvas -------------------------------------------------------------------------------

// The button of the highest open level, the one quick start plays, is lit up.
class NextLevelLook : public engine::Behaviour {
public:
    // Checked each frame, so the light follows the saved progress without anyone having to report
    // a change.
    void update() override {
        GameObject* fon = gameObject();
        // The child's index stands for the level, index 4 being level 5, so the parent may hold
        // nothing but the level buttons in order. If OpenLevels is outside the grid, no button is
        // lit.
        for (size_t i = 0; i < fon->childCount(); ++i) {
            if (auto* image = fon->child(i)->getComponent<engine::Image>()) {
                image->setColor(static_cast<int64_t>(i) + 1 == GD::OpenLevels ? kNext : kButtonColour);
            }
        }
    }
    static constexpr Vec4 kNext{0.85f, 0.6f, 0.2f, 1.f};
};

void buildLevelGrid(GameObject* root, engine::Ref<MenuController> menu) {
    // With the present numbers this is 600 by 464. The locked slots and the buttons both use this
    // place, which is what makes them line up.
    const Place grid = at({0.f, 0.5f}, {0.f, 0.5f}, {40.f, -20.f}, {kGridColumns * kLevelPitch.x + 24.f, 5 * kLevelPitch.y + 24.f});
    // Rows run downwards from the top left corner, hence the negative y. Index 13 is column 1, row
    // 2, and lands at {108, -188}.
    auto place = [](int i) {
        const int col = i % kGridColumns, row = i / kGridColumns;
        return at({0.f, 1.f}, {0.f, 1.f}, {12.f + col * kLevelPitch.x, -12.f - row * kLevelPitch.y}, kLevelButton);
    };
    // Behind the buttons, a locked place for every level; an open level's button covers it.
    GameObject* slots = makePicture("LevelSlots", root, grid, kGridBack)->gameObject();
    for (int i = 0; i < kLevelCount; ++i) {
        GameObject* slot = makePicture("Slot" + std::to_string(i + 1), slots, place(i), {0.2f, 0.16f, 0.12f, 0.9f})->gameObject();
        makeIcon("Lock", slot, centred({0.f, 0.f}, {40.f, 40.f}), kLockPicture);
    }
    GameObject* fon = makeRect("Fon", root, grid);
    fon->addComponent<NextLevelLook>();
    for (int i = 0; i < kLevelCount; ++i) {
        const int level = i + 1;
        // The level number is captured by value; each button must keep its own, as the loop
        // variable is gone by the time of a press.
        engine::Button* b = makeButton("Level" + std::to_string(level), fon, place(i), kButtonColour, std::to_string(level),
                                       call(menu, [level](MenuController& m) { m.StartGame(level); }));
        // Relies on makeButton having made the label as the button's first child.
        b->gameObject()->child(0)->getComponent<engine::Text>()->setFontSize(34);
    }
}

// The box takes pointer hits itself, so a click between its buttons stops there and does not reach
// what lies behind.
GameObject* panelBox(GameObject* panel, Vec2 size) {
    GameObject* box = makePicture("Box", panel, centred({0.f, 0.f}, size), kPanel)->gameObject();
    box->getComponent<engine::Image>()->setRaycastTarget(true);
    return box;
}

// The red cross in a panel's upper right corner; the back key (a controller's B) presses it.
void closeButton(GameObject* panel, Vec2 boxSize, std::function<void()> onClick) {
    engine::Button* b = makeButton("Close", panel, centred({boxSize.x * 0.5f - 36.f, boxSize.y * 0.5f - 36.f}, {52.f, 52.f}),
                                   {0.6f, 0.16f, 0.12f, 1.f}, "", std::move(onClick));
    makeIcon("Icon", b->gameObject(), fill(), kClosePicture);
    addKeys(b, {{engine::Key::Escape}, {0.f, 0.5f}, {-50.f, 0.f}});
}

// The header of the chosen character is lit up, so the panel shows which one plays now.
class ChosenHeaderLook : public engine::Behaviour {
public:
    void update() override {
        for (int i = 0; i < 3; ++i) {
            GameObject* h = gameObject()->find(kHeaders[i]);
            auto* image = h ? h->getComponent<engine::Image>() : nullptr;
            // The loop index is the character's number, so a PlayedChar outside 0 to 2 leaves all
            // three headers in the plain colour.
            if (image) image->setColor(i == GD::PlayedChar() ? kChosen : kHeader);
        }
    }
    // The builder takes the names from here too, so lookup and creation cannot drift apart; the
    // order is that of the character numbers.
    static constexpr const char* kHeaders[3] = {"HeaderMiner", "HeaderMilitaryMiner", "HeaderMinerMouse"};
    static constexpr Vec4 kHeader{0.25f, 0.19f, 0.13f, 1.f};
    static constexpr Vec4 kChosen{0.55f, 0.42f, 0.16f, 1.f};
};

void buildCharacterChoice(GameObject* root, engine::Ref<MenuController> menu, engine::Ref<CharsChange> chars) {
    GameObject* panel = makePicture("CharChange", root, fill(), kDim)->gameObject();
    const Vec2 box{1020.f, 560.f};
    panelBox(panel, box);
    const auto& headers = ChosenHeaderLook::kHeaders;
    for (int i = 0; i < 3; ++i) {
        const float x = (i - 1) * 320.f;
        GameObject* header = makePicture(headers[i], panel, centred({x, 32.f}, {290.f, 370.f}), ChosenHeaderLook::kHeader)->gameObject();
        // The first child is the header's text; the portrait stands above it, and under it
        // what the character brings.
        engine::Text* text = makeLabel("Text", header, at({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 86.f}, {270.f, 64.f}), "", 28);
        text->setAlignment(engine::TextAnchor::MiddleCenter);
        makeIcon("Portrait", header, at({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -12.f}, {200.f, 200.f}), kPortraitFolder + std::to_string(i));
        engine::Text* explain = makeLabel("Explain", header, at({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 8.f}, {270.f, 76.f}), "", 20);
        explain->setColor({0.95f, 0.88f, 0.7f, 1.f});
        makeButton(CharsChange::kButtonNames[i], panel, centred({x, -205.f}, {240.f, 70.f}), kPlay, " ",
                   call(chars, [i](CharsChange& c) { c.TryChange(i); }));
    }
    closeButton(panel, box, call(menu, [](MenuController& m) { m.CharChange(false); }));
    panel->addComponent<ChosenHeaderLook>();
    panel->setActive(false);
}

// The toggle sits on the picture at the row's right edge, so that picture is the area to press;
// the tick is handed over as its checkmark.
engine::Toggle* makeToggle(GameObject* row) {
    auto* back = makePicture("Toggle", row, at({1.f, 0.5f}, {1.f, 0.5f}, {-10.f, 0.f}, {64.f, 64.f}), {0.9f, 0.88f, 0.82f, 1.f});
    auto* toggle = back->gameObject()->addComponent<engine::Toggle>();
    engine::Image* tick = makeIcon("Checkmark", back->gameObject(), fill(), kTickPicture);
    toggle->setCheckmark(tick);
    return toggle;
}

void buildSettings(GameObject* root, engine::Ref<MenuController> menu) {
    GameObject* panel = makePicture("Settings", root, fill(), kDim)->gameObject();
    // Lives on the panel itself; the gear button finds it there through the panel's name.
    auto* settings = panel->addComponent<GameSettings>();
    engine::Ref<GameSettings> ref(settings);
    const Vec2 box{640.f, 500.f};
    panelBox(panel, box);

    GameObject* quality = makeRect("Qality", panel, centred({0.f, 120.f}, {520.f, 110.f}));
    auto* track = makePicture("QalitySlider", quality, at({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 14.f}, {460.f, 26.f}), {0.3f, 0.25f, 0.2f, 1.f});
    auto* slider = track->gameObject()->addComponent<engine::Slider>();
    slider->setMinValue(0.f);
    slider->setMaxValue(5.f);
    // Whole steps from 0 to 5 give six quality choices.
    slider->setWholeNumbers(true);
    auto* fillImage = makePicture("Fill", track->gameObject(), fill(), {0.95f, 0.75f, 0.2f, 1.f});
    // The fill and the handle let the pointer through, so presses and drags reach the track, which
    // carries the slider.
    fillImage->setRaycastTarget(false);
    slider->setFillRect(fillImage->rectTransform());
    auto* handle = makePicture("Handle", track->gameObject(), fill(), {1.f, 1.f, 1.f, 1.f});
    handle->setRaycastTarget(false);
    handle->rectTransform()->setSizeDelta({30.f, 20.f});
    slider->setHandleRect(handle->rectTransform());
    makeIcon("Icon", quality, at({0.f, 0.f}, {1.f, 0.f}, {-4.f, 2.f}, {50.f, 50.f}), kScreenPicture);
    makeLabel("QalityText", track->gameObject(), at({0.5f, 1.f}, {0.5f, 0.f}, {0.f, 12.f}, {460.f, 50.f}), "", 36);
    // Added after the range is set, so setting up the slider cannot call ChangeSlider. The new
    // value is not passed on.
    slider->onValueChanged.addListener([ref](float) {
        if (GameSettings* s = ref.get()) s->ChangeSlider();
    });

    auto row = [&](const char* name, const char* header, float y) {
        GameObject* r = makeRect(name, panel, centred({0.f, y}, {460.f, 70.f}));
        engine::Text* label = makeLabel(header, r, at({0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f}, {360.f, 60.f}), "", 34);
        label->setAlignment(engine::TextAnchor::MiddleLeft);
        makeToggle(r);
    };
    row("Sounds", "SoundsHeader", 0.f);
    row("Music", "MusicHeader", -90.f);
    // Only this button calls Acept; the close button below just hides the panel.
    makeButton("Aply", panel, centred({0.f, -190.f}, {300.f, 74.f}), kPlay, " ", call(ref, [](GameSettings& s) { s.Acept(); }));
    closeButton(panel, box, call(menu, [](MenuController& m) { m.SettingsTable(false); }));
    panel->setActive(false);
}

void buildLanguageChooser(GameObject* root, engine::Ref<MenuController> menu) {
    GameObject* panel = makePicture("LanChanger", root, fill(), kDim)->gameObject();
    const Vec2 box{820.f, 470.f};
    panelBox(panel, box);
    for (int i = 0; i < Localization::kLanguageCount; ++i) {
        const float x = (static_cast<float>(i % 4) - 1.5f) * 190.f;
        const float y = i < 4 ? 78.f : -122.f;
        const std::string name = Localization::kLanguageNames[i];
        engine::Button* b = makeButton(name, panel, centred({x, y}, {170.f, 180.f}), {0.3f, 0.23f, 0.16f, 1.f}, "",
                                       call(menu, [name](MenuController& m) { m.ChangeLan(name); }));
        makeIcon("Flag", b->gameObject(), at({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -16.f}, {135.f, 90.f}), kFlagFolder + name);
        makeLabel("Name", b->gameObject(), at({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 12.f}, {160.f, 50.f}), ownName(i), 28);
    }
    // Closing keeps the language that is applied (on a first run the first-run language).
    closeButton(panel, box, call(menu, [](MenuController& m) { m.LocalTable(false); }));
    panel->setActive(false);
}

void buildCurtain(GameObject* root) {
    // Fully transparent: it is there to catch the pointer, while the two doors are what is seen.
    auto* image = makePicture("Zastavka", root, fill(), {0.f, 0.f, 0.f, 0.f});
    GameObject* curtain = image->gameObject();
    // Left first, then right, as MenuCurtainLook tells them apart by index. Each is anchored to
    // half of the curtain with no extra size, so they meet in the middle at any width.
    for (float side : {0.f, 0.5f}) {
        makeIcon(side == 0.f ? "DoorL" : "DoorR", curtain, {{side, 0.f}, {side + 0.5f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}},
                 side == 0.f ? std::string(kDoorPicture) : std::string(kDoorPicture) + "Mirrored");
    }
    auto* anim = curtain->addComponent<engine::Animator>();
    // The duration is the controller's own constant, so the animation and the code that counts on
    // it use one value.
    anim->setController(openCloseAnimation("Open", "Close", MenuController::kCurtainSeconds));
    curtain->addComponent<MenuCurtainLook>();
}

void buildMenu(engine::Scene&) {
    registerMenuPictures();
    buildStage();

    GameObject* root = makeScreenCanvas("MainMenu", 0);
    auto* controller = root->addComponent<MenuController>();
    auto* chooser = root->addComponent<CharsChange>();
    engine::Ref<MenuController> menu(controller);
    engine::Ref<CharsChange> chars(chooser);

    engine::Text* title = makeLabel("Title", root, at({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -18.f}, {800.f, 120.f}), "Grubdelve", 92);
    title->setColor(kTitle);
    buildLevelGrid(root, menu);

    engine::Button* quick = makeButton("QuckStart", root, at({0.73f, 0.f}, {0.5f, 0.f}, {0.f, 36.f}, {360.f, 96.f}), kPlay, " ",
                                       call(menu, [](MenuController& m) { m.StartGame(0); }));
    quick->gameObject()->child(0)->getComponent<engine::Text>()->setFontSize(48);

    engine::Button* rate = makeButton("Reviev", root, at({0.f, 0.f}, {0.f, 0.f}, {40.f, 22.f}, {340.f, 64.f}), {0.35f, 0.3f, 0.5f, 1.f}, " ", {});
    rate->gameObject()->child(0)->getComponent<engine::RectTransform>()->setAnchoredPosition({24.f, 0.f});
    auto* reviev = rate->gameObject()->addComponent<Reviev>();
    engine::Ref<Reviev> rateRef(reviev);
    rate->onClick.addListener(call(rateRef, [](Reviev& r) { r.RevievMe(); }));
    makeIcon("Star", rate->gameObject(), at({0.f, 0.5f}, {0.f, 0.5f}, {14.f, 0.f}, {44.f, 44.f}), kStarPicture);

    engine::Button* charButton = makeButton("CharButton", root, at({0.73f, 0.f}, {0.5f, 0.f}, {0.f, 166.f}, {260.f, 60.f}), kButtonColour, " ",
                                            call(menu, [](MenuController& m) { m.CharChange(true); }));
    addKeys(charButton, {{engine::Key::C, engine::Key::PadX}, {1.f, 0.5f}, {36.f, 0.f}});

    // The level workshop: the player's own levels, made and proven here.
    engine::Button* workshop = makeButton("Editor", root, at({0.f, 0.f}, {0.f, 0.f}, {40.f, 96.f}, {340.f, 64.f}), {0.3f, 0.42f, 0.5f, 1.f}, " ",
                                          call(menu, [](MenuController& m) { m.OpenWorkshop(); }));
    workshop->gameObject()->child(0)->getComponent<engine::RectTransform>()->setAnchoredPosition({24.f, 0.f});
    makeIcon("Pencil", workshop->gameObject(), at({0.f, 0.5f}, {0.f, 0.5f}, {14.f, 0.f}, {44.f, 44.f}), icon::kEdit);

    engine::Button* gear = makeButton("SetButton", root, at({1.f, 1.f}, {1.f, 1.f}, {-176.f, -28.f}, {84.f, 84.f}), kButtonColour, "",
                                      call(menu, [](MenuController& m) {
                                          m.SettingsTable(true);
                                          // Each opening shows what is stored, not what was left unapplied.
                                          GameObject* panel = m.gameObject()->find("Settings");
                                          auto* s = panel ? panel->getComponent<GameSettings>() : nullptr;
                                          if (s && s->bound()) s->InitSettings();
                                      }));
    makeIcon("Icon", gear->gameObject(), centred({0.f, 0.f}, {64.f, 64.f}), kGearPicture);

    engine::Button* language = makeButton("Language", root, at({1.f, 1.f}, {1.f, 1.f}, {-28.f, -28.f}, {130.f, 84.f}), kButtonColour, "",
                                          call(menu, [](MenuController& m) { m.LocalTable(true); }));
    for (const char* name : Localization::kLanguageNames) {
        makeIcon(name, language->gameObject(), centred({0.f, 0.f}, {114.f, 72.f}), std::string(kFlagFolder) + name);
    }
    addKeys(gear, {{engine::Key::O}, {0.5f, 0.f}, {0.f, -24.f}});

    // The models of the three characters; the menu shows the chosen one.
    GameObject* models = GameObject::create("Chars", root);
    auto* stand = models->addComponent<StayInWorld>();
    stand->position = kStage;
    stand->under = root->find("CharButton");
    buildCharacterModels(models);
    for (size_t i = 0; i < models->childCount(); ++i) models->child(i)->addComponent<ShowOff>();

    if (GameObject* camera = engine::findWithTag(AudioController::kCameraTag)) {
        camera->addComponent<StageAboveButton>()->button = root->find("CharButton");
    }
    buildCharacterChoice(root, menu, chars);
    buildSettings(root, menu);
    buildLanguageChooser(root, menu);
    buildCurtain(root);
    buildSaveProblemNotice(root);
    root->addComponent<MenuLayout>();
    // Enter presses the highlighted button; before any arrow key that is Play.
    addFocus(root, {root}, [menuRoot = engine::Ref<GameObject>(root)] {
        GameObject* r = menuRoot.get();
        return r ? firstFocus(r) : std::vector<GameObject*>{};
    }, true);
    root->addComponent<DroppedLevel>()->returnScene = LevelController::kMainMenuScene;
}

}  // namespace

// Only registers the builder; the menu's objects are made when the scene is loaded.
void registerMainMenuScene(engine::Engine& engine) {
    engine.registerScene(LevelController::kMainMenuSceneName, LevelController::kMainMenuScene, buildMenu);
}

}  // namespace content
