#pragma once
// Replacing a file so that it is never seen half written.
//
// The new contents go to a temporary file beside the target (same folder, so the rename stays
// on one file system), are flushed to the disk, and the temporary file is then renamed over the
// target. A crash, a kill or a full disk at any moment leaves either the old file whole or the
// new one whole; at worst a stale "<name>.tmp" is left beside it, which the next write replaces.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Suffix of the temporary file written beside the target.
    static constexpr const char* kTempSuffix = ".tmp";

    // What failed, in parts: the step ("cannot create", "cannot write", "cannot replace"), the
    // file it failed on, and the system's reason ("Permission denied").
    struct Failure {
        std::string step;
        std::string path;
        std::string reason;
    };

    // Replaces the file at `path` (whose folder must exist) with `data`. Returns false on any
    // failure, with the reason in `error` when given ("<step> <path>: <reason>") and its parts
    // in `failure`; the old file is then untouched.
    static bool write(const std::string& path, std::string_view data, std::string* error = nullptr,
                      Failure* failure = nullptr);

    // For tests of interrupted writes: called once the first half of the data has been written
    // to the temporary file, before the rest. An empty function (the default) does nothing.
    static void setInterruptHook(std::function<void()> hook);
};

}  // namespace engine
