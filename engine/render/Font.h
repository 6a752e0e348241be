#pragma once
// Text to pixels through SDL2_ttf. One font serves every language of the game: WenQuanYi
// Micro Hei has Latin, Cyrillic and Chinese glyphs. Text is UTF-8; it comes out as white
// glyphs on transparent ground, so any colour can tint it.

#include <memory>
#include <string>

#include "engine/render/FrameData.h"
#include "engine/render/Bitmap.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
public:
    // $GRUBDELVE_FONT if set, else the system's WenQuanYi Micro Hei.
    static std::string defaultPath();
    // Opens the first face of the font file. Null, with a log line, when it cannot be read.
    static std::shared_ptr<Font> open(const std::string& path = defaultPath());
    // The font the renderer uses, opened on first use (null if it cannot be).
    static std::shared_ptr<Font> shared();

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
    explicit Font(TTF_Font* font) : font_(font) {}
    void setSize(int pixelSize) const;
    TTF_Font* font_;
    mutable int size_ = 0;
};

}  // namespace engine
