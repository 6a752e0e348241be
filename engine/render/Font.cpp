/*
 * Opens a font file through SDL_ttf and renders UTF-8 text into RGBA bitmaps. open() reads the
 * file into memory and gives both the bytes and the handle to the Font, since the handle reads
 * from those bytes. shared() searches the candidates once and keeps the outcome, success or
 * failure, for later calls. The handle has one current size, so measuring and rendering go through
 * setSize() first.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"

namespace engine {
namespace {
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kOpenSize = 24;

// Tried once; a failed start is remembered and not tried again.
bool ttfReady() {
    // SDL_ttf needs no video or audio; it counts its initialisations itself.
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Debug::log(std::string("Font: SDL_ttf did not start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}
}  // namespace

std::vector<std::string> Font::candidates() {
    std::vector<std::string> files;
    if (const char* p = std::getenv("GRUBDELVE_FONT"); p && *p) files.push_back(p);
    files.push_back(kSystemFont);
    return files;
}

std::shared_ptr<Font> Font::open(const std::string& path, std::string* why) {
    auto fail = [&](const std::string& reason) -> std::shared_ptr<Font> {
        const std::string problem = "cannot open the font " + path + ": " + reason;
        Debug::log("Font: " + problem);
        if (why) *why = problem;
        return nullptr;
    };
    if (!ttfReady()) return fail(std::string("SDL_ttf did not start: ") + TTF_GetError());
    FileRead file = FileRead::regular(path, kMaxFileBytes);
    if (!file.ok) return fail(file.why);
    SDL_RWops* source = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    // The 1 makes SDL_ttf close the source itself, even when opening the font fails.
    TTF_Font* f = source ? TTF_OpenFontIndexRW(source, 1, kOpenSize, 0) : nullptr;
    if (!f) return fail(std::string("it is not a font SDL_ttf can read (") + TTF_GetError() + ")");
    // Moving the bytes keeps their heap buffer where it is, and the open font still points into
    // it; a copy would leave it reading freed memory.
    return std::shared_ptr<Font>(new Font(f, std::move(file.bytes)));
}

namespace {
struct SharedFont {
    std::shared_ptr<Font> font;
    std::string path;
    std::vector<std::string> problems;
};
const SharedFont& sharedFont() {
    static const SharedFont shared = [] {
        SharedFont s;
        for (const std::string& path : Font::candidates()) {
            std::string why;
            if ((s.font = Font::open(path, &why))) {
                s.path = path;
                break;
            }
            s.problems.push_back(why);
        }
        return s;
    }();
    return shared;
}
}  // namespace

std::shared_ptr<Font> Font::shared() { return sharedFont().font; }
const std::vector<std::string>& Font::sharedProblems() { return sharedFont().problems; }
const std::string& Font::sharedPath() { return sharedFont().path; }

// Runs before bytes_ is destroyed, so the handle closes while its data still exists.
Font::~Font() { TTF_CloseFont(font_); }

void Font::setSize(int pixelSize) const {
    // Sizes of 2 and 600 become 4 and 512; comparing after the clamp avoids setting the same limit
    // again.
    pixelSize = std::clamp(pixelSize, 4, 512);
    if (pixelSize != size_) {
        TTF_SetFontSize(font_, pixelSize);
        size_ = pixelSize;
    }
}

int Font::lineHeight(int pixelSize) const {
    setSize(pixelSize);
    return TTF_FontLineSkip(font_);
}

bool Font::hasGlyph(char32_t codePoint) const {
    return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(codePoint)) != 0;
}

Bitmap Font::render(const std::string& utf8, int pixelSize, int wrapWidth, TextAlign align) const {
    if (utf8.empty()) return {};
    setSize(pixelSize);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    // A line break needs the wrapping call even without a width; a width of 0 there breaks at
    // newlines only.
    if (wrapWidth > 0 || utf8.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font_, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                       : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_LEFT);
        s = TTF_RenderUTF8_Blended_Wrapped(font_, utf8.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    } else {
        s = TTF_RenderUTF8_Blended(font_, utf8.c_str(), white);
    }
    // A failed render gives the same empty image as empty text.
    if (!s) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(s);
    if (!rgba) return {};
    Bitmap img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row, because the surface's pitch may exceed width times 4, while the
        // bitmap's rows are packed.
        std::copy_n(src + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(rgba->w) * 4,
                    img.bytes().begin() + static_cast<size_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace engine
