#include "engine/platform/AssetFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// A directory on disk: reads complete at once, also the asynchronous ones.
class DirectorySource final : public AssetSource {
public:
    bool streamOnly() const override { return false; }
    std::optional<std::string> read(const std::string& path, size_t limit) override {
        // Regular files only: a folder or a device under that name is no level file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string bytes;
        char piece[1 << 16];
        while (bytes.size() < limit) {
            size_t want = std::min(sizeof piece, limit - bytes.size());
            in.read(piece, static_cast<std::streamsize>(want));
            bytes.append(piece, static_cast<size_t>(in.gcount()));
            if (!in) break;
        }
        if (in.bad()) return std::nullopt;
        return bytes;
    }
    std::shared_ptr<AssetRead> readAsync(const std::string& path, size_t limit) override {
        auto r = std::make_shared<AssetRead>();
        if (auto bytes = read(path, limit)) {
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
