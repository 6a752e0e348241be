// The save-stream reader against any bytes: the nine records of a save in the game's order,
// as the save file is read. Whatever the bytes, the reader must stop with an error or read
// values that write back and read again to the same values.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/Nrbf.h"

namespace {

struct Save {
    int32_t openLevels = 0, numGameForAd = 0, iChangeChar = 0;
    std::string language;
    bool reviewed = false, unnamed = false, sounds = false, music = false;
    std::vector<bool> myChars;
    bool operator==(const Save&) const = default;
};

template <class T, class F>
bool take(std::optional<T> v, F& field) {
    if (!v) return false;
    field = std::move(*v);
    return true;
}

bool read(std::span<const uint8_t> bytes, Save& s, std::string& why) {
    engine::NrbfReader r(bytes);
    bool ok = take(r.readInt32(), s.openLevels) && take(r.readString(), s.language) &&
              take(r.readInt32(), s.numGameForAd) && take(r.readBoolean(), s.reviewed) &&
              take(r.readBoolean(), s.unnamed) && take(r.readBoolean(), s.sounds) &&
              take(r.readBoolean(), s.music) && take(r.readBooleanArray(), s.myChars) &&
              take(r.readInt32(), s.iChangeChar);
    if (!ok) {
        if (!r.error()) std::abort();  // a failed read always says why
        why = r.error()->message();
    }
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Save first;
    std::string why;
    if (!read({data, size}, first, why)) return 0;

    engine::NrbfWriter w;
    w.writeInt32(first.openLevels);
    w.writeString(first.language);
    w.writeInt32(first.numGameForAd);
    w.writeBoolean(first.reviewed);
    w.writeBoolean(first.unnamed);
    w.writeBoolean(first.sounds);
    w.writeBoolean(first.music);
    w.writeBooleanArray(first.myChars);
    w.writeInt32(first.iChangeChar);
    Save again;
    if (!read(w.bytes(), again, why) || !(again == first)) std::abort();
    return 0;
}
