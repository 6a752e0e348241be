#pragma once
// Text to pixels through SDL2_ttf. One font serves every language of the game: WenQuanYi
// Micro Hei has Latin, Cyrillic and Chinese glyphs. Text is UTF-8; it comes out as white
// glyphs on transparent ground, so any colour can tint it.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameData.h"
#include "engine/render/Bitmap.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
public:
    // The font files tried, in order: $GRUBDELVE_FONT if set, then the system's WenQuanYi
    // Micro Hei.
    static std::vector<std::string> candidates();
    // Opens the first face of the font file, read whole into memory (a plain file of at most
    // kMaxFileBytes), so no file stays open. Null, with a log line and the reason in `why`
    // ("cannot open the font PATH: no such file"), when it cannot be read.
    static std::shared_ptr<Font> open(const std::string& path, std::string* why = nullptr);
    // The font the renderer uses: the first candidate that opens, on first use (null if none
    // does).
    static std::shared_ptr<Font> shared();
    // Why the candidates before the shared font (or all of them) could not be opened, one line
    // each, once shared() has been asked for.
    static const std::vector<std::string>& sharedProblems();
    // The file the shared font came from (empty when none opened).
    static const std::string& sharedPath();

    // Larger than any font a game would ship (the CJK ones run to some 20 MB).
    static constexpr size_t kMaxFileBytes = 64u << 20;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Renders one line, or with `wrapWidth` > 0 lines broken to fit that many pixels (and at
    // '\n'), aligned within the widest line. Empty text gives an empty image.
    Bitmap render(const std::string& utf8, int pixelSize, int wrapWidth = 0,
                 TextAlign align = TextAlign::Left) const;
    // Whether the font has a glyph for the code point (no box for missing letters).
    bool hasGlyph(char32_t codePoint) const;
    int lineHeight(int pixelSize) const;

private:
    Font(TTF_Font* font, std::string bytes) : bytes_(std::move(bytes)), font_(font) {}
    void setSize(int pixelSize) const;
    std::string bytes_;  // the file; SDL_ttf reads the font from it as long as it is open
    TTF_Font* font_;
    mutable int size_ = 0;
};

}  // namespace engine
