#pragma once
// Replacing a file so that it is never seen half written.
//
// The new contents go to a temporary file beside the target (same folder, so the rename stays
// on one file system), are flushed to the disk, and the temporary file is then renamed over the
// target. A crash, a kill or a full disk at any moment leaves either the old file whole or the
// new one whole.
//
// The temporary file has a name of its own for every write, "<name>.<process id>.<random>.tmp",
// made new (never opened if anything stands under that name, never through a link), so a link
// placed beside the target cannot make a write land elsewhere, and two processes replacing the
// same file never write into one temporary file: each rename puts one writer's file in place
// whole. A temporary file left by a process that no longer runs (one killed halfway) is removed
// by the next write of the same target.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Suffix of the temporary files written beside the target.
    static constexpr const char* kTempSuffix = ".tmp";

    // What failed, in parts: the step ("cannot write", "cannot replace"), the file it failed on
    // (the target: the temporary name is of no use to a player), and the system's reason
    // ("Permission denied").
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

    // Whether `name` (a file name without its folder) is one of the temporary names of `target`
    // (also a file name without its folder).
    static bool isTemporaryOf(const std::string& name, const std::string& target);

    // For tests of interrupted writes: called once the first half of the data has been written
    // to the temporary file, before the rest. An empty function (the default) does nothing.
    static void setInterruptHook(std::function<void()> hook);
};

}  // namespace engine
