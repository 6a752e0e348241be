#include "engine/platform/AssetFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// A directory on disk: reads complete at once, also the asynchronous ones.
class DirectorySource final : public AssetSource {
public:
    bool streamOnly() const override { return false; }
    std::optional<std::string> read(const std::string& path) override {
        // Regular files only: a folder or a device under that name is no level file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    }
    std::shared_ptr<AssetRead> readAsync(const std::string& path) override {
        auto r = std::make_shared<AssetRead>();
        if (auto bytes = read(path)) {
            r->ok = true;
            r->bytes = std::move(*bytes);
        }
        r->done = true;
        return r;
    }
};

std::unique_ptr<AssetSource>& plugged() {
    static std::unique_ptr<AssetSource> s;
    return s;
}

}  // namespace

AssetSource& AssetFiles::source() {
    static DirectorySource directory;
    return plugged() ? *plugged() : directory;
}

void AssetFiles::setSource(std::unique_ptr<AssetSource> source) { plugged() = std::move(source); }

}  // namespace engine
