#pragma once
// Holds a folder for one process at a time while it reads a file there and writes it back, so
// that two games on one data folder take turns (an advisory lock: flock on the folder; every
// writer of the file takes it). The lock goes with the object, or with the process.

#include <string>

namespace engine {

class FolderLock {
public:
    // Waits until the folder is free. A folder that cannot be locked (missing, a file system
    // without locks) holds nothing, and the caller goes on without.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace engine
