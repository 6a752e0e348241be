// The table of cell codes, apart from the cell behaviour, so the level tools read level files
// without taking in the behaviour and what it uses.

#include "game/level/CubeControl.h"

namespace {
// Indexed by the value of Cubes.
constexpr char32_t kLetters[CubeControl::kCubeKinds] = {U'G', U'D', U'A', U'N', U'X', U'S',
                                                        U'M', U'E', U'B', U'J', U'L', U'F',
                                                        U'P', U'C', U'Z', U'Y', U'T', U'I'};
}  // namespace

std::optional<CubeControl::Cubes> CubeControl::CubeFromLetter(char32_t letter) {
    for (int32_t k = 0; k < kCubeKinds; ++k) {
        if (kLetters[k] == letter) return static_cast<Cubes>(k);
    }
    return std::nullopt;
}

char32_t CubeControl::LetterOf(Cubes kind) { return kLetters[kind]; }
