#include "engine/platform/AssetFiles.h"

#include "engine/platform/FileRead.h"

namespace engine {
namespace {

// A directory on disk: reads complete at once, also the asynchronous ones.
class DirectorySource final : public AssetSource {
public:
    bool streamOnly() const override { return false; }
    std::optional<std::string> read(const std::string& path, size_t limit, std::string* why) override {
        // Plain files only: a folder, a pipe or a device under that name is no level file.
        FileRead r = FileRead::regular(path, limit);
        if (r.ok || r.tooLong) return std::move(r.bytes);  // a longer file comes back cut at the limit
        if (why) *why = std::move(r.why);
        return std::nullopt;
    }
    std::shared_ptr<AssetRead> readAsync(const std::string& path, size_t limit) override {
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
