/*
 * Reads whole files for the engine through a replaceable source, by default the directory tree on
 * disk. A read first checks that the path names a regular file, then copies it in pieces up to a
 * limit. Failures come back as an empty optional with a plain-language reason, worked out from the
 * file status, errno or the stream state.
 */
#include "engine/platform/AssetFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A system error's text as a message goes on: "Input/output error" -> "input/output error".
std::string lowerFirst(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

std::string whyErrno(int error) {
    if (error == EACCES || error == EPERM) return "not readable (permission denied)";
    if (error == EISDIR) return "it is a folder, not a file";
    return lowerFirst(std::generic_category().message(error));
}

// Why there is no file at `path` to read, or why what is there is no file.
std::string whyNotAFile(const fs::path& path, const std::error_code& statusError, fs::file_type type) {
    std::error_code ec;
    if (statusError == std::errc::no_such_file_or_directory) {
        // status follows links, so a dangling link looks like a missing file; symlink_status looks
        // at the link itself and tells them apart.
        if (fs::is_symlink(fs::symlink_status(path, ec))) return "no such file (it is a link to a file that does not exist)";
        // A bare name such as "level.txt" has no parent path and lies in the current folder.
        const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
        // The folder is blamed only when the check itself worked; otherwise the plain message is
        // given.
        if (!fs::exists(folder, ec) && !ec) return "no such file (its folder does not exist)";
        return "no such file";
    }
    if (statusError == std::errc::not_a_directory) return "no such file (a part of its path is a file, not a folder)";
    if (statusError) return whyErrno(statusError.value());
    switch (type) {
        case fs::file_type::directory: return "it is a folder, not a file";
        case fs::file_type::character:
        case fs::file_type::block: return "it is a device, not a file";
        case fs::file_type::fifo: return "it is a pipe, not a file";
        case fs::file_type::socket: return "it is a socket, not a file";
        default: return "it is not a plain file";
    }
}

// A directory on disk: reads complete at once, also the asynchronous ones.
class DirectorySource final : public AssetSource {
public:
    bool streamOnly() const override { return false; }
    std::optional<std::string> read(const std::string& path, size_t limit, std::string* why) override {
        // Callers may pass no `why`, so the reason is stored only when there is somewhere to put
        // it.
        auto fail = [why](std::string reason) -> std::optional<std::string> {
            if (why) *why = std::move(reason);
            return std::nullopt;
        };
        // Regular files only: a folder or a device under that name is no level file.
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (ec || status.type() != fs::file_type::regular) return fail(whyNotAFile(path, ec, status.type()));
        // Cleared so that an old error is not taken for this one; if the open leaves errno at 0,
        // the general message is used.
        errno = 0;
        std::ifstream in(path, std::ios::binary);
        if (!in) return fail(errno ? whyErrno(errno) : "it cannot be opened");
        errno = 0;
        std::string bytes;
        char piece[1 << 16];
        // Stops at the limit without an error, so a longer file comes back cut. A limit of 100000
        // takes 65536 bytes, then 34464.
        while (bytes.size() < limit) {
            size_t want = std::min(sizeof piece, limit - bytes.size());
            in.read(piece, static_cast<std::streamsize>(want));
            // Appended before the stream is tested: the last, short read sets the fail state but
            // still delivered gcount bytes.
            bytes.append(piece, static_cast<size_t>(in.gcount()));
            if (!in) break;
        }
        // Reaching the end of the file also stops the loop, but only a real read error sets bad.
        if (in.bad()) return fail("reading it failed (" + (errno ? lowerFirst(std::strerror(errno)) : std::string("read error")) + ")");
        return bytes;
    }
    std::shared_ptr<AssetRead> readAsync(const std::string& path, size_t limit) override {
        // The result is finished when returned: done is set on failure too, with ok left unset and
        // the reason in why.
        auto r = std::make_shared<AssetRead>();
        if (auto bytes = read(path, limit, &r->why)) {
            r->ok = true;
            r->bytes = std::move(*bytes);
        }
        r->done = true;
        return r;
    }
};

// A function-local static is built on first use, so a source can be set during start-up whatever
// the order of other statics.
std::unique_ptr<AssetSource>& plugged() {
    static std::unique_ptr<AssetSource> s;
    return s;
}

}  // namespace

AssetSource& AssetFiles::source() {
    static DirectorySource directory;
    return plugged() ? *plugged() : directory;
}

// The previous source is destroyed here, so references obtained from source() earlier must not be
// used afterwards. Null brings the directory back.
void AssetFiles::setSource(std::unique_ptr<AssetSource> source) { plugged() = std::move(source); }

}  // namespace engine
