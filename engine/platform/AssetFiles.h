#pragma once
// Reading files from the read-only asset folder.
//
// On the desktop the folder is a plain directory and a file is read in one piece. A phone build
// can only stream its packaged assets asynchronously; it plugs in a source whose streamOnly()
// is true, and readers start readAsync() and wait (a routine's WaitUntil) until the read is
// done. Callers ask streamOnly() and take the matching path, so the same game code serves both.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// An asynchronous read in flight: `done` turns true once, then `ok`, `bytes` and `why` are final.
struct AssetRead {
    bool done = false;
    bool ok = false;
    std::string bytes;
    std::string why;  // when not ok: what is wrong with the file, as read() says it
};

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // Whether files can only be read through readAsync().
    virtual bool streamOnly() const = 0;
    // The whole file, or nullopt when it cannot be read; then `why` (when given) says what is
    // wrong in a few words for a message: "no such file", "it is a folder, not a file", "not
    // readable (permission denied)", ... With a `limit`, no more than that many bytes are read:
    // a longer file comes back cut there, so a reader that allows fewer bytes than the limit
    // knows it was too long without holding all of it.
    virtual std::optional<std::string> read(const std::string& path, size_t limit = kWholeFile,
                                            std::string* why = nullptr) = 0;
    virtual std::shared_ptr<AssetRead> readAsync(const std::string& path, size_t limit = kWholeFile) = 0;

    static constexpr size_t kWholeFile = static_cast<size_t>(-1);
};

class AssetFiles {
public:
    // The source in use; the desktop's plain-directory source unless another was plugged in.
    static AssetSource& source();
    // Plugs in a source (a phone build, a test); nullptr goes back to the desktop's.
    static void setSource(std::unique_ptr<AssetSource> source);
};

}  // namespace engine
