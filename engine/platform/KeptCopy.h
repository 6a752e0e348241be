#pragma once
// Keeping a file that cannot be read back. Instead of being overwritten by a fresh file, it is
// moved aside under a name beside it: "<name>.damaged", then "<name>.damaged-2", "-3", ... up
// to kMaxCopies. Copies already there are never touched, so the oldest ones stay; once every
// name is taken nothing more is kept, and the caller says so.

#include <optional>
#include <string>

namespace engine {

class KeptCopy {
public:
    static constexpr const char* kSuffix = ".damaged";
    static constexpr int kMaxCopies = 99;

    // The n-th name for copies of `path` (1: "<path>.damaged", n > 1: "<path>.damaged-n").
    static std::string name(const std::string& path, int n);

    // Moves the file (or folder) at `path` to the first free name and returns that name. On
    // failure returns nullopt with the reason in `why`: every name is taken, or the move failed.
    static std::optional<std::string> moveAside(const std::string& path, std::string& why);
};

}  // namespace engine
