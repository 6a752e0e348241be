/*
 * Maps a bomb kind to its fixed name; a value outside the enum also gives "None".
 */
#include "game/player/TypeMine.h"

const char* typeMineName(TypeMine t) {
    switch (t) {
        case TypeMine::JustBomb:
            return "JustBomb";
        case TypeMine::JustDynamite:
            return "JustDynamite";
        case TypeMine::None:
            break;
    }
    return "None";
}
