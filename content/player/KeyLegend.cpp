/*
 * Builds a row of entries that mirror the play screen's buttons, and refreshes it on every update.
 * The buttons must exist before the row is built, as each entry looks its button up by path once
 * and keeps a reference. From then on the entry reads visibility, key name, picture and count from
 * that button, so the row holds no game state of its own. A click travels the other way, from the
 * entry to the button, or straight to the player's character when there is no bomb button to
 * press.
 */
#include "content/player/KeyLegend.h"

#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeviceGroup.h"
#include "engine/ui/Flash.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "game/levelctl/LevelController.h"
#include "game/player/CharContr.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kHeight = 46.f;
constexpr float kPictureSize = 38.f;
constexpr float kKeyFont = 24;
const engine::Vec4 kEntryColour{0.05f, 0.04f, 0.03f, 0.55f};  // what lies behind shows through
const engine::Vec4 kNoBomb{1.f, 1.f, 1.f, 0.35f};
// The walking keys, as a keyboard or a controller's d-pad shows them, and how wide the four
// arrows are drawn (each nearly a square).
constexpr const char* kMoveKeys = "\u2190\u2191\u2193\u2192";
constexpr float kMoveKeysWidth = 4 * 0.85f * kKeyFont;

// The name comes from the button's own shortcut, so a changed binding shows up here by itself. A
// missing button or shortcut gives an empty label, as does walking by mouse, where a picture takes
// the label's place.
std::string keyName(const KeyLegend::Entry& e, engine::InputDevice device) {
    if (e.action == KeyLegend::Action::Move) return device == engine::InputDevice::Mouse ? "" : kMoveKeys;
    GameObject* t = e.target.get();
    auto* shortcut = t ? t->getComponent<engine::KeyShortcut>() : nullptr;
    return shortcut ? shortcut->firstKeyName(device) : "";
}

}  // namespace

// An entry whose button is missing or hidden does nothing, with the bomb as the one exception.
void KeyLegend::press(const Entry& e) {
    GameObject* t = e.target.get();
    if (t && t->activeInHierarchy()) {
        engine::Input::click(t);
        return;
    }
    // No bomb in hand, so no bomb button: the player's request is refused, and says so.
    if (e.action == Action::Bomb) {
        GameObject* player = LevelController::player.get();
        if (auto* c = player ? player->getComponent<CharContr>() : nullptr) c->StartAnimSetBomb();
    }
}

void KeyLegend::update() {
    // Laid out from the right edge leftwards, so a hidden entry leaves no gap.
    float right = 0.f;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // Must come before the entry is measured, since it decides both whether the plate is
        // active and how wide it is. If the rightmost plate is 94 wide and the gap 8, the next
        // one's right edge lands at -102.
        show(*it);
        GameObject* plate = it->plate.get();
        if (!plate || !plate->activeSelf()) continue;
        auto* rt = plate->getComponent<engine::RectTransform>();
        rt->setAnchoredPosition({-right, 0.f});
        right += rt->sizeDelta().x + gap;
    }
}

void KeyLegend::show(Entry& e) {
    GameObject* plate = e.plate.get();
    if (!plate) return;
    GameObject* target = e.target.get();
    // The switch is there only while there is a kind to switch to, as its control is.
    const bool on = e.action != Action::Switch || (target && target->activeInHierarchy());
    if (plate->activeSelf() != on) plate->setActive(on);
    if (!on) return;

    const engine::InputDevice device = engine::Input::lastDevice();
    const std::string key = keyName(e, device);
    if (engine::Text* label = e.key.get(); label && label->text() != key) label->setText(key);
    if (GameObject* m = e.mouse.get()) m->setActive(device == engine::InputDevice::Mouse && e.action == Action::Move);
    // The arrows have a fixed width instead of a measured one. For Move the plate comes to 38 + 18
    // + 91.6 = 147.6 with keys or a pad, and to 38 + 18 + 38 = 94 with the mouse.
    const float keyWidth = e.action != Action::Move ? engine::Text::roughWidth(key, static_cast<int>(kKeyFont)) + 12.f
                           : device == engine::InputDevice::Mouse ? kPictureSize
                                                                  : kMoveKeysWidth + 10.f;
    plate->getComponent<engine::RectTransform>()->setSizeDelta({kPictureSize + 18.f + keyWidth, kHeight});

    if (e.action == Action::Bomb) {
        // The kind in hand and its count, as the bomb button shows them; none: a faint bomb, 0.
        auto* shown = target && target->activeSelf() ? target->getComponent<engine::Image>() : nullptr;
        if (engine::Image* p = e.picture.get()) {
            std::shared_ptr<const engine::Picture> picture =
                shown ? shown->picture() : engine::Registry::get<engine::Picture>("Textures/JustBomb");
            if (p->picture() != picture) p->setPicture(picture);
            p->setColor(shown ? engine::Vec4(1.f) : kNoBomb);
        }
        engine::Text* count = e.count.get();
        // The count is read from the button's first child, so that child must stay the one with
        // the text; otherwise the entry shows 0.
        GameObject* countSource = target ? target->child(0) : nullptr;
        auto* source = shown && countSource ? countSource->getComponent<engine::Text>() : nullptr;
        const std::string n = source ? source->text() : "0";
        if (count && count->text() != n) count->setText(n);
    }
}

void buildKeyLegend(GameObject* play) {
    // The width of 10 doesn't limit the row: plates hang from the right edge and extend left past
    // it.
    GameObject* legend = makeRect("KeyLegend", play, pinned({.anchor = point::kBottomRight, .offset = {-16.f, 12.f}, .size = {10.f, kHeight}}));
    legend->addComponent<engine::DeviceGroup>()->showWhile(
        {engine::InputDevice::Keyboard, engine::InputDevice::Gamepad, engine::InputDevice::Mouse});
    auto* keys = legend->addComponent<KeyLegend>();
    engine::Ref<KeyLegend> owner(keys);

    using Action = KeyLegend::Action;
    struct Made {
        const char* name;
        Action action;
        const char* target;  // under the play screen
        const char* picture;
    };
    const Made made[] = {
        {"Move", Action::Move, nullptr, icon::kMove},
        {"Dig", Action::Dig, "Kopai", icon::kDig},
        {"Bomb", Action::Bomb, LevelController::kBombButtonChild, "Textures/JustBomb"},
        {"Switch", Action::Switch, "BombButton/SwitchWeapon", icon::kSwitch},
        {"Pause", Action::Pause, "Pause", icon::kPause},
    };
    // The order of this table is the order on screen, and each pass must add exactly one entry,
    // because a button's click finds its entry by the index i.
    for (size_t i = 0; i < std::size(made); ++i) {
        const Made& m = made[i];
        KeyLegend::Entry e;
        e.action = m.action;
        e.target = m.target ? play->find(m.target) : nullptr;
        // The width of 120 is provisional; the first update sets the real one.
        const Place place = pinned({.anchor = point::kBottomRight, .size = {120.f, kHeight}});
        if (m.action == Action::Move) {
            // Only a sign: a mouse held down over it still walks.
            engine::Image* plate = makePicture(m.name, legend, place, kEntryColour);
            plate->setRaycastTarget(false);
            e.plate = plate->gameObject();
        } else {
            // The click keeps an index and a checked reference, not a pointer to the entry: the
            // entry isn't in the list yet, and the list may move its contents as it grows.
            e.plate = makeButton(m.name, legend, place, kEntryColour, "", [owner, i] {
                          if (KeyLegend* l = owner.get(); l && i < l->entries.size()) KeyLegend::press(l->entries[i]);
                      })->gameObject();
        }
        e.picture = makeIcon("Picture", e.plate.get(), pinned({.anchor = point::kLeft, .offset = {8.f, 0.f}, .size = {kPictureSize, kPictureSize}}), m.picture);
        // The label stretches with the plate but leaves 48 free on the left for the picture: it is
        // 48 narrower and its centre is shifted right by 24. On a plate 147.6 wide it covers 48 to
        // 147.6.
        engine::Text* key = makeLabel("Key", e.plate.get(), Place{.anchorMin = point::kBottomLeft, .anchorMax = point::kTopRight, .pivot = point::kCentre,
                                                                  .position = {(kPictureSize + 10.f) * 0.5f, 0.f}, .size = {-(kPictureSize + 10.f), 0.f}},
                                      "", static_cast<int>(kKeyFont));
        key->setColor(kPlateAccent);
        e.key = key;
        if (m.action == Action::Bomb) {
            e.plate.get()->addComponent<engine::Flash>();
            // With no bomb in hand the bomb button is gone; its keys then reach this entry,
            // which says no.
            auto* keys = e.plate.get()->addComponent<engine::KeyShortcut>();
            // These keys only trigger the entry. The name it displays is still taken from the bomb
            // button's shortcut, so editing this list doesn't change the label.
            keys->keys = {engine::Key::B, engine::Key::K, engine::Key::PadX};
            keys->priority = -1;
            e.count = makeLabel("Count", e.picture.get()->gameObject(),
                                pinned({.anchor = point::kBottomRight, .offset = {6.f, -4.f}, .size = {30.f, 22.f}}), "0", 20);
            e.count.get()->setAlignment(engine::TextAnchor::LowerRight);
        }
        if (m.action == Action::Move) {
            e.mouse = makeIcon("Mouse", e.plate.get(), pinned({.anchor = point::kRight, .offset = {-8.f, 0.f}, .size = {kPictureSize, kPictureSize}}),
                               icon::kMouse)->gameObject();
            e.mouse.get()->setActive(false);
        }
        // The list stores a copy, so every field has to be filled in by now. Here `keys` is the
        // legend again, not the shortcut of the same name in the bomb block.
        keys->entries.push_back(e);
    }
}

}  // namespace content
