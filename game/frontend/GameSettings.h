#pragma once
// The settings panel of the main menu ("MainMenu/Settings"): the graphics quality level (the
// renderer's levels 0 to 5), and the sounds and music switches. Nothing changes until the apply
// button: then the quality is set (only if it differs), the switches are stored, the menu music
// starts or stops at once if its switch changed, the game is saved and the panel closes.
//
// The widgets, found by name under the panel when it starts:
//   Qality/QalitySlider              the quality slider, whole values 0 to 5
//   Qality/QalitySlider/QalityText   the name of the level the slider points at
//   Sounds/Toggle, Sounds/SoundsHeader
//   Music/Toggle, Music/MusicHeader
//   Aply                             the apply button; its first child is its label

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Text;
class Toggle;
}  // namespace engine
class AudioController;

class GameSettings : public engine::Behaviour {
public:
    // The language keys of the quality levels, by level.
    std::array<std::string, 6> qalityLevels{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    engine::Ref<engine::Text> textQaLev;
    engine::Ref<engine::Slider> sliderQaLev;
    engine::Ref<engine::Toggle> Sounds;
    engine::Ref<engine::Toggle> Music;
    engine::Ref<AudioController> AudioContrScript;

    void start() override;

    // Shows the current quality level and switches, and labels the panel.
    void InitSettings();
    // The quality label follows the slider.
    void ChangeSlider();
    // The apply button.
    void Acept();

    // The panel's labels in the current language (also after a language change).
    void Relabel();
    // The widgets have been found (the panel has started).
    bool bound() const { return static_cast<bool>(sliderQaLev); }
};
