/*
 * Takes an exclusive flock on the folder's own descriptor and keeps it open for the object's
 * lifetime; the constructor blocks until granted, and failure shows only in held().
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

FolderLock::FolderLock(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    int r;
    do r = ::flock(fd_, LOCK_EX);
    while (r != 0 && errno == EINTR);
    held_ = r == 0;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the folder lets the lock go
}

}  // namespace engine
