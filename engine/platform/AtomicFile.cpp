#include "engine/platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/platform/Browser.h"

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

std::string nameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

// Six letters or digits no other write is likely to pick.
std::string randomPart() {
    static std::mt19937_64 random{std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32)};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s(6, 'a');
    for (char& c : s) c = letters[random() % (sizeof letters - 1)];
    return s;
}

// Creates a new temporary file for `path`; -1 when none can be made (errno says why).
int createTemporary(const std::string& path, std::string& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + "." + std::to_string(::getpid()) + "." + randomPart() + AtomicFile::kTempSuffix;
        // O_EXCL: made here and now, never a file or a link that was already there.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The process id in a temporary name of the target, or 0 when the name is none.
pid_t ownerOf(const std::string& name, const std::string& target) {
    const std::string head = target + ".";
    const std::string tail = AtomicFile::kTempSuffix;
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
        return 0;
    }
    const std::string middle = name.substr(head.size(), name.size() - head.size() - tail.size());
    const size_t dot = middle.find('.');
    if (dot == 0 || dot == std::string::npos || middle.size() - dot - 1 != 6) return 0;
    pid_t pid = 0;
    for (size_t i = 0; i < dot; ++i) {
        if (middle[i] < '0' || middle[i] > '9' || pid > 99999999) return 0;
        pid = pid * 10 + (middle[i] - '0');
    }
    return pid;
}

// Removes the temporary files of `path` that processes no longer running left behind.
void removeStaleTemporaries(const std::string& path) {
    const std::string folder = folderOf(path), target = nameOf(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        const pid_t owner = ownerOf(e->d_name, target);
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH) {
            ::unlinkat(::dirfd(dir), e->d_name, 0);
        }
    }
    ::closedir(dir);
}

}  // namespace

void AtomicFile::setInterruptHook(std::function<void()> hook) { interruptHook() = std::move(hook); }

bool AtomicFile::isTemporaryOf(const std::string& name, const std::string& target) { return ownerOf(name, target) > 0; }

bool AtomicFile::write(const std::string& path, std::string_view data, std::string* error, Failure* failure) {
    removeStaleTemporaries(path);
    std::string temp;
    int fd = createTemporary(path, temp);
    // The reasons name the target: the temporary name is of no use to a player.
    if (fd < 0) return fail(error, failure, "cannot write", path);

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
    if (!ok || ::fsync(fd) != 0) return abandon("cannot write", path);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("cannot write", path);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("cannot replace", path);
    // Make the rename itself durable. A failure here changes nothing that readers can see, so
    // it is not reported.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // In a browser the folder lives in memory until it is copied to lasting storage.
    Browser::dataChanged();
    return true;
}

}  // namespace engine
