/*
 * Tries the candidate names in order and renames the file to the first free one, returning either
 * that name or the reason it could not.
 */
#include "engine/platform/KeptCopy.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string KeptCopy::name(const std::string& path, int n) {
    return path + kSuffix + (n > 1 ? "-" + std::to_string(n) : std::string());
}

std::optional<std::string> KeptCopy::moveAside(const std::string& path, std::string& why) {
    std::error_code ec;
    for (int n = 1; n <= kMaxCopies; ++n) {
        const std::string keep = name(path, n);
        // symlink_status does not follow links, so a dangling link also counts as taken and is not
        // replaced by the rename.
        if (fs::exists(fs::symlink_status(keep, ec))) continue;
        fs::rename(path, keep, ec);
        if (ec) {
            why = ec.message();
            return std::nullopt;
        }
        return keep;
    }
    why = "the names " + fs::path(name(path, 1)).filename().string() + " to " +
          fs::path(name(path, kMaxCopies)).filename().string() +
          " are all taken by older copies, which are kept";
    return std::nullopt;
}

}  // namespace engine
