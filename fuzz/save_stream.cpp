// The save-stream reader against any bytes: the nine records of a save in the game's order,
// as the save file is read. Whatever the bytes, the reader must stop with an error or read
// values that write back and read again to the same values.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/platform/Nrbf.h"
#include "tests/support/SaveStreams.h"

namespace {

using testing_support::SaveValues;

bool read(std::span<const uint8_t> bytes, SaveValues& s) {
    engine::NrbfReader r(bytes);
    if (testing_support::readSaveValues(r, s)) return true;
    if (!r.error()) std::abort();  // a failed read always says why,
    (void)r.error()->message();    // in a message that can be made
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveValues first;
    if (!read({data, size}, first)) return 0;
    SaveValues again;
    if (!read(testing_support::writeSaveValues(first), again) || !(again == first)) std::abort();
    return 0;
}
