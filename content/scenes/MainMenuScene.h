#pragma once

namespace engine {
class Engine;
}

namespace content {

// The main-menu scene "StartMenu" (build index 1). Its root "MainMenu", a screen canvas with
// MenuController and CharsChange, holds (in drawing order):
//   Title, LevelSlots (the locked places of the level grid), Fon (Level1 ... Level30),
//   QuckStart, Reviev, CharButton, SetButton, Language (a flag child per language name),
//   Chars (the three character models, kept in the world in front of the camera), CharChange
//   (HeaderMiner, HeaderMilitaryMiner, HeaderMinerMouse, ButtonMiner, ButtonMilitaryMiner,
//   ButtonMinerMouse, Close), Settings (GameSettings: Qality/QalitySlider/QalityText,
//   Sounds/Toggle, Sounds/SoundsHeader, Music/Toggle, Music/MusicHeader, Aply, Close),
//   LanChanger (a button per language name) and Zastavka, the curtain (triggers "Open" and
//   "Close").
// Beside it stand the camera tagged "MainCamera" with the scene's sound player, a light and the
// ground the character stands on.
void registerMainMenuScene(engine::Engine& engine);

}  // namespace content
