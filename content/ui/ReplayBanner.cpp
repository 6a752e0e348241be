#include "content/ui/ReplayBanner.h"

#include <string>

#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "game/lang/Localization.h"

namespace content {
namespace {

constexpr int kBannerSortOrder = 190;  // over the game and its adverts, under a note
constexpr const char* kBannerName = "ReplayBanner";

// The text in the language of the replayed game, which the game applies as it starts. (Before
// then there is none to ask for: a missing text would be logged, and a log line is part of the
// game's trace.)
std::string text(const char* key, std::initializer_list<std::string> args = {}) {
    return Localization::Applied() >= 0 ? Localization::Get(key, args) : "";
}

void setText(engine::GameObject* banner, const char* path, const std::string& t) {
    engine::GameObject* o = banner->find(path);
    auto* label = o ? o->getComponent<engine::Text>() : nullptr;
    if (label && label->text() != t) label->setText(t);
}

}  // namespace

void showReplayBanner(bool paused, int speed) {
    engine::GameObject* banner = engine::Engine::get().findByPath(kBannerName);
    if (!banner) {
        banner = makeScreenCanvas(kBannerName, kBannerSortOrder);
        engine::Image* plate = makePicture("Plate", banner, pinned({.anchor = point::kBottomLeft, .offset = {16, 12}, .size = {470, 74}}), kPlateColour);
        plate->setRaycastTarget(false);
        engine::Text* state = makeLabel("State", plate->gameObject(), pinned({.anchor = point::kTopLeft, .offset = {14, -4}, .size = {440, 38}}), "", 28);
        state->setAlignment(engine::TextAnchor::MiddleLeft);
        state->setColor(kPlateAccent);
        engine::Text* keys = makeLabel("Keys", plate->gameObject(), pinned({.anchor = point::kBottomLeft, .offset = {14, 4}, .size = {440, 28}}), "", 19);
        keys->setAlignment(engine::TextAnchor::MiddleLeft);
    }
    setText(banner, "Plate/State", paused ? text("ReplayPaused") : text("ReplayPlaying", {std::to_string(speed)}));
    auto key = [](engine::Key k) { return engine::KeyShortcut::hintName(k, engine::InputDevice::Keyboard); };
    setText(banner, "Plate/Keys", text("ReplayKeys", {key(engine::Key::Space), key(engine::Key::Tab), key(engine::Key::Escape)}));
}

}  // namespace content
