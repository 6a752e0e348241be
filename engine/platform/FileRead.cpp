#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

namespace engine {
namespace {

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

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What kind of thing that is not a plain file stands there.
std::string whyNotPlain(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a plain file";
}

// Why the name could not be opened, as a player or a level maker would want it said.
std::string whyNotOpened(const std::string& path, int error) {
    struct stat st;
    if (error == ENOENT) {
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            return "no such file (it is a link to a file that does not exist)";
        }
        if (::stat(folderOf(path).c_str(), &st) != 0 && errno == ENOENT) return "no such file (its folder does not exist)";
        return "no such file";
    }
    if (error == ENOTDIR) return "no such file (a part of its path is a file, not a folder)";
    // A socket cannot be opened at all; say what it is rather than the system's words.
    if (error == ENXIO && ::stat(path.c_str(), &st) == 0) return whyNotPlain(st.st_mode);
    return whyErrno(error);
}

FileRead failed(std::string why, bool missing = false) {
    FileRead r;
    r.why = std::move(why);
    r.missing = missing;
    return r;
}

FileRead readOpened(int fd, size_t limit) {
    FileRead r;
    // One byte past the limit tells a file that is longer from one that is exactly as long.
    const size_t want = limit == static_cast<size_t>(-1) ? limit : limit + 1;
    char piece[1 << 16];
    while (r.bytes.size() < want) {
        const size_t ask = std::min(sizeof piece, want - r.bytes.size());
        const ssize_t n = ::read(fd, piece, ask);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failed("reading it failed (" + lowerFirst(std::generic_category().message(error)) + ")");
        }
        if (n == 0) break;
        r.bytes.append(piece, static_cast<size_t>(n));
    }
    ::close(fd);
    if (r.bytes.size() > limit) {
        r.bytes.resize(limit);
        r.tooLong = true;
        r.why = "it is longer than " + std::to_string(limit) + " bytes";
        return r;
    }
    r.ok = true;
    return r;
}

FileRead readPath(const std::string& path, size_t limit, bool plainOnly) {
    // Without O_NONBLOCK, opening a pipe waits for a writer; a plain-file read never waits.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (plainOnly ? O_NONBLOCK : 0);
    int fd;
    do fd = ::open(path.c_str(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        return failed(whyNotOpened(path, error), error == ENOENT || error == ENOTDIR);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(whyErrno(error));
    }
    if (S_ISDIR(st.st_mode) || (plainOnly && !S_ISREG(st.st_mode))) {
        ::close(fd);
        return failed(whyNotPlain(st.st_mode));
    }
    if (plainOnly) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return readOpened(fd, limit);
}

}  // namespace

FileRead FileRead::regular(const std::string& path, size_t limit) { return readPath(path, limit, true); }

FileRead FileRead::any(const std::string& path, size_t limit) { return readPath(path, limit, false); }

}  // namespace engine
