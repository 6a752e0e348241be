#include "game/save/GD.h"

// Until the save file is read, the game data holds the values of a new file.
int32_t GD::OpenLevels = GD::kNewOpenLevels;
std::string GD::Language;
int32_t GD::NumGameForAd = 0;
bool GD::Reviewed = false;
bool GD::unnamed = false;
bool GD::Sounds = true;
bool GD::Music = true;
std::vector<bool> GD::MyChars(GD::kCharacterCount, true);
int32_t GD::IChangeChar = 0;

void GD::SetNewFileValues() {
    OpenLevels = kNewOpenLevels;
    unnamed = false;
    Language.clear();
    NumGameForAd = 0;
    Reviewed = false;
    Sounds = true;
    Music = true;
    MyChars.assign(kCharacterCount, true);
    IChangeChar = 0;
}

int32_t GD::PlayedChar() {
    return IChangeChar >= 0 && IChangeChar < kCharacterCount ? IChangeChar : 0;
}
