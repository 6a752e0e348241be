/*
 * Binds the widgets of the settings panel and keeps the player's pending choices in them, outside
 * the renderer and GD. InitSettings copies the stored state into the widgets, ChangeSlider only
 * previews a level name, and Acept copies the widgets back. Since start fills the references, the
 * other methods test each one before use, and a missing widget costs only its own setting.
 */
#include "game/frontend/GameSettings.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Quality.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/MenuController.h"
#include "game/lang/Localization.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"
#include "game/sound/AudioController.h"

namespace {

template <class T>
T* widget(engine::GameObject* panel, const char* path) {
    engine::GameObject* o = panel->find(path);
    T* w = o ? o->getComponent<T>() : nullptr;
    // The path is logged relative to the panel. The null result is kept, so callers have to test
    // it.
    if (!w) engine::Debug::log(std::string("settings panel: no widget at Settings/") + path);
    return w;
}

void setLabel(engine::GameObject* o, const std::string& key) {
    if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) t->setText(Localization::Get(key));
}

// The slider's value as a quality level: truncated toward zero, kept inside the table.
int levelOf(const engine::Slider* s) {
    // Without a slider the current level is used, so Acept has no new quality to apply. With six
    // levels, 3.7 gives 3, -2 gives 0 and 8 gives 5, which keeps the index into qalityLevels
    // valid.
    int v = s ? static_cast<int>(std::trunc(s->value())) : engine::Quality::level();
    return v < 0 ? 0 : v >= engine::Quality::kLevels ? engine::Quality::kLevels - 1 : v;
}

}  // namespace

void GameSettings::start() {
    engine::GameObject* panel = gameObject();
    sliderQaLev = widget<engine::Slider>(panel, "Qality/QalitySlider");
    textQaLev = widget<engine::Text>(panel, "Qality/QalitySlider/QalityText");
    Sounds = widget<engine::Toggle>(panel, "Sounds/Toggle");
    Music = widget<engine::Toggle>(panel, "Music/Toggle");
    engine::GameObject* camera = engine::findWithTag(AudioController::kCameraTag);
    AudioContrScript = camera ? camera->getComponent<AudioController>() : nullptr;
    InitSettings();
}

void GameSettings::InitSettings() {
    // The widgets are set without notification, so showing the stored state does not count as a
    // player's change.
    if (engine::Slider* s = sliderQaLev.get()) s->setValueWithoutNotify(static_cast<float>(engine::Quality::level()));
    if (engine::Toggle* t = Sounds.get()) t->setIsOnWithoutNotify(GD::Sounds);
    if (engine::Toggle* t = Music.get()) t->setIsOnWithoutNotify(GD::Music);
    // Comes after the slider is set, because Relabel ends in ChangeSlider, which names the level
    // the slider holds.
    Relabel();
}

void GameSettings::Relabel() {
    engine::GameObject* panel = gameObject();
    setLabel(panel->find("Sounds/SoundsHeader"), "Sounds");
    setLabel(panel->find("Music/MusicHeader"), "Music");
    engine::GameObject* apply = panel->find("Aply");
    setLabel(apply ? apply->child(0) : nullptr, "Aply");
    ChangeSlider();
}

void GameSettings::ChangeSlider() {
    if (engine::Text* label = textQaLev.get()) label->setText(Localization::Get(qalityLevels[levelOf(sliderQaLev.get())]));
}

void GameSettings::Acept() {
    const int v = levelOf(sliderQaLev.get());
    if (engine::Quality::level() != v) engine::Quality::setLevel(v);
    if (engine::Toggle* t = Sounds.get()) GD::Sounds = t->isOn();
    // Compared with GD::Music before it is overwritten, so an unchanged switch does not reach the
    // audio controller. The new value is stored before ApplyMusicSwitch is called.
    if (engine::Toggle* t = Music.get(); t && t->isOn() != GD::Music) {
        GD::Music = t->isOn();
        if (AudioController* sound = AudioContrScript.get()) sound->ApplyMusicSwitch();
    }
    // Saving comes after both switches are in GD, otherwise the file would keep their old values.
    Stats::StatsWrite();
    engine::GameObject* root = gameObject()->parent();
    if (auto* menu = root ? root->getComponent<MenuController>() : nullptr) menu->SettingsTable(false);
}
