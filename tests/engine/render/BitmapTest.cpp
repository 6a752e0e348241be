#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/PngRead.h"
#include "tests/support/TempDir.h"

using engine::Bitmap;
using engine::Rgba8;

namespace {

TEST(Png, TheEncodedFileReadsBackPixelForPixel) {
    // Larger than one stored block (65535 bytes) to cover the block split.
    Bitmap img(130, 140);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            img.set(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(255 - x)});
        }
    }
    std::vector<uint8_t> png = img.encodePng();
    Bitmap back = testing_support::decodePng(png);
    ASSERT_EQ(back.width(), 130);
    ASSERT_EQ(back.height(), 140);
    EXPECT_EQ(back.bytes(), img.bytes());
    EXPECT_FALSE(Bitmap().writePng("/tmp/never-written.png"));
}

TEST(Textures, GeneratorsAreDeterministicAndNotFlat) {
    auto a = engine::Texture::noise(32, {120, 80, 40, 255}, 0.3f, 7);
    auto b = engine::Texture::noise(32, {120, 80, 40, 255}, 0.3f, 7);
    auto c = engine::Texture::noise(32, {120, 80, 40, 255}, 0.3f, 8);
    EXPECT_EQ(a->bitmap().bytes(), b->bitmap().bytes());
    EXPECT_NE(a->bitmap().bytes(), c->bitmap().bytes());
    EXPECT_NE(a->id(), b->id());
    const std::shared_ptr<engine::Texture> patterned[] = {
        a, engine::Texture::bricks(32, 4, 2, {150, 150, 150, 255}, {60, 60, 60, 255}, 1),
        engine::Texture::waves(32, 3, {255, 80, 0, 255}, {255, 200, 0, 255}, 1),
        engine::Texture::cracks(32, {120, 80, 40, 255}, {20, 10, 0, 255}, 3, 1),
        engine::Texture::checker(32, 8, {0, 0, 0, 255}, {255, 255, 255, 255})};
    for (const auto& t : patterned) {
        const Bitmap& img = t->bitmap();
        int differing = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) differing += img.at(x, y) == img.at(0, 0) ? 0 : 1;
        }
        EXPECT_GT(differing, 32);
    }
}

int inked(const Bitmap& img) {
    int n = 0;
    for (size_t i = 3; i < img.bytes().size(); i += 4) n += img.bytes()[i] > 64 ? 1 : 0;
    return n;
}

// Decodes UTF-8 into code points (the test texts are valid UTF-8).
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

TEST(Font, LatinCyrillicAndChineseHaveGlyphsAndRenderInk) {
    auto font = engine::Font::shared();
    ASSERT_TRUE(font) << "the font " << engine::Font::candidates().back() << " is installed by scripts/setup.sh";
    const std::string texts[] = {"Level complete", "Уровень пройден", "Сrack", "关卡已完成", "设置"};
    for (const std::string& t : texts) {
        for (char32_t cp : codePoints(t)) EXPECT_TRUE(font->hasGlyph(cp)) << t << " U+" << std::hex << uint32_t(cp);
        Bitmap img = font->render(t, 32);
        EXPECT_GE(img.height(), 32) << t;
        EXPECT_GT(inked(img), 40 * static_cast<int>(codePoints(t).size()) / 3) << t;
    }
    EXPECT_TRUE(font->render("", 32).empty());
    // Wrapped to a narrow width the text takes several lines.
    Bitmap wide = font->render("Уровень пройден", 24);
    Bitmap wrapped = font->render("Уровень пройден", 24, wide.width() / 2);
    EXPECT_GT(wrapped.height(), wide.height() * 3 / 2);
    EXPECT_LE(wrapped.width(), wide.width() / 2 + 1);
}

TEST(Font, AFileThatIsNoFontSaysWhichFileAndWhy) {
    testing_support::TempDir dir;
    std::ofstream(dir.file("not-a-font.ttf")) << "plain words";
    const struct {
        std::string path, why;
    } cases[] = {
        {dir.file("missing.ttf"), "cannot open the font " + dir.file("missing.ttf") + ": no such file"},
        {dir.path(), "cannot open the font " + dir.path() + ": it is a folder, not a file"},
        {dir.file("not-a-font.ttf"), "cannot open the font " + dir.file("not-a-font.ttf") + ": it is not a font SDL_ttf can read"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(engine::Font::open(c.path, &why)) << c.path;
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    }
}

}  // namespace

TEST(Textures, APaintedTextureIsPaintedOnceWhenItsPictureIsFirstLookedAt) {
    int calls = 0;
    engine::Texture t(8, 4, [&calls](engine::Bitmap& b) {
        ++calls;
        ASSERT_EQ(b.width(), 8);
        ASSERT_EQ(b.height(), 4);
        b.set(1, 2, {10, 20, 30, 255});
    });
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.height(), 4);
    EXPECT_FALSE(t.painted());
    EXPECT_EQ(calls, 0) << "knowing the size paints nothing";
    EXPECT_EQ(t.bitmap().at(1, 2), (engine::Rgba8{10, 20, 30, 255}));
    EXPECT_TRUE(t.painted());
    EXPECT_EQ(t.bitmap().at(1, 2).g, 20);
    EXPECT_EQ(calls, 1);
}
