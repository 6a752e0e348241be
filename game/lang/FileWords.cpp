#include "game/lang/FileWords.h"

#include <utility>

#include "game/lang/Localization.h"

namespace {

// The text of each step that can fail, by the step's English (engine::AtomicFile's words, and the level workshop's).
const std::pair<const char*, const char*> kStepTexts[] = {
    {"cannot write", "SaveCannotWrite"},
    {"cannot create", "SaveCannotCreate"},
    {"cannot replace", "SaveCannotReplace"},
    {"cannot remove", "LevelCannotRemove"},
    {"cannot rename", "LevelCannotRename"},
    {"cannot read", "LevelCannotRead"},
};

}  // namespace

std::string ShownFileStep(const std::string& step, const std::string& path) {
    for (const auto& [english, key] : kStepTexts) {
        if (step == english) return Localization::Get(key, {path});
    }
    return step + " " + path;
}
