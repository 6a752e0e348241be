// grubdelve-icon OUTDIR SIZE...: paints the application's icon at each size and writes
// OUTDIR/SIZExSIZE/grubdelve.png (the layout of an icon theme's "apps" folders is left to the
// install rules). With --interface, writes the interface pictures instead, to look at them.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/ui/Icons.h"
#include "engine/core/Registry.h"
#include "engine/render/Bitmap.h"

namespace {

// Copies the picture's pixels into a bitmap of the same width and height and saves that as a PNG,
// creating the parent folders first. The folder error in ec is not examined: if the folder could
// not be made, writePng fails and the message comes from there.
bool write(const engine::Picture& p, const std::filesystem::path& file) {
    engine::Bitmap b(p.width, p.height);
    b.bytes() = p.rgba;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (b.writePng(file.string())) return true;
    std::fprintf(stderr, "grubdelve-icon: cannot write %s\n", file.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: grubdelve-icon OUTDIR SIZE...\n       grubdelve-icon --interface OUTDIR\n");
        return 2;
    }
    if (std::string(argv[1]) == "--interface") {
        content::registerIcons();
        for (const content::PictureRecipe& icon : content::iconTable()) {
            auto p = engine::Registry::get<engine::Picture>(icon.name);
            const std::string file = icon.name.substr(icon.name.find('/') + 1) + ".png";
            if (!p || !write(*p, std::filesystem::path(argv[2]) / file)) return 1;
        }
        return 0;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "grubdelve-icon: %s is no icon size (8 to 1024)\n", argv[i]);
            return 2;
        }
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        if (!write(*content::gameIcon(size), std::filesystem::path(argv[1]) / dim / "grubdelve.png")) return 1;
    }
    return 0;
}
