#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

std::function<void()>& interruptHook() {
    static std::function<void()> hook;
    return hook;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool fail(std::string* error, AtomicFile::Failure* failure, const std::string& what, const std::string& path) {
    const std::string reason = std::strerror(errno);
    if (error) *error = what + " " + path + ": " + reason;
    if (failure) *failure = {what, path, reason};
    return false;
}

}  // namespace

void AtomicFile::setInterruptHook(std::function<void()> hook) { interruptHook() = std::move(hook); }

bool AtomicFile::write(const std::string& path, std::string_view data, std::string* error, Failure* failure) {
    const std::string temp = path + kTempSuffix;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, failure, "cannot create", temp);

    // Gives up: the temporary file goes, the target was never touched.
    auto abandon = [&](const char* what, const std::string& name) {
        int saved = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return fail(error, failure, what, name);
    };

    size_t half = data.size() / 2;
    bool ok = writeAll(fd, data.data(), half);
    if (ok && interruptHook()) interruptHook()();
    ok = ok && writeAll(fd, data.data() + half, data.size() - half);
    // The data must be on the disk before the rename makes it the file: otherwise a power cut
    // could leave the new name pointing at blocks that were never written.
    if (!ok || ::fsync(fd) != 0) return abandon("cannot write", temp);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("cannot write", temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("cannot replace", path);
    // Make the rename itself durable. A failure here changes nothing that readers can see, so
    // it is not reported.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
