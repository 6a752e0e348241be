#pragma once
// The nine values of a save file, in the order the file holds them, written as the file's nine
// streams one after another and read back the same way. It needs the stream reader and writer
// alone, so the save-stream fuzz target uses it as well as the tests.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Nrbf.h"

namespace testing_support {

struct SaveValues {
    int32_t openLevels = 0;
    std::string language;
    int32_t numGameForAd = 0;
    bool reviewed = false;
    bool fifth = false;  // carried through, never consulted by the game
    bool sounds = false;
    bool music = false;
    std::vector<bool> chars;
    int32_t changeChar = 0;
    bool operator==(const SaveValues&) const = default;
};

inline std::vector<uint8_t> writeSaveValues(const SaveValues& v) {
    engine::NrbfWriter w;
    w.writeInt32(v.openLevels);
    w.writeString(v.language);
    w.writeInt32(v.numGameForAd);
    w.writeBoolean(v.reviewed);
    w.writeBoolean(v.fifth);
    w.writeBoolean(v.sounds);
    w.writeBoolean(v.music);
    w.writeBooleanArray(v.chars);
    w.writeInt32(v.changeChar);
    return w.bytes();
}

// Reads the nine values in order; false at the first stream that fails, whose problem the
// reader's error() tells.
inline bool readSaveValues(engine::NrbfReader& r, SaveValues& v) {
    auto take = [](auto value, auto& field) {
        if (value) field = std::move(*value);
        return value.has_value();
    };
    return take(r.readInt32(), v.openLevels) && take(r.readString(), v.language) &&
           take(r.readInt32(), v.numGameForAd) && take(r.readBoolean(), v.reviewed) &&
           take(r.readBoolean(), v.fifth) && take(r.readBoolean(), v.sounds) &&
           take(r.readBoolean(), v.music) && take(r.readBooleanArray(), v.chars) &&
           take(r.readInt32(), v.changeChar);
}

}  // namespace testing_support
