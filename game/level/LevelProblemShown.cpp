// The one part of reading level files that needs the applied language; kept apart so that the
// readers alone (the fuzz target) build without the language tables' lookups.

#include "game/lang/Localization.h"
#include "game/level/LevelFile.h"

std::string LevelProblem::Shown() const {
    if (key.empty() || Localization::Applied() < 0) return message;
    std::vector<std::string> shownArgs;
    for (const std::string& a : args) shownArgs.push_back(Localization::FromEnglish(a));
    return Localization::Fill(Localization::Get(key), shownArgs);
}
