/*
 * Checks that pictures survive PNG encoding and decoding byte for byte, that broken input decodes
 * to an empty picture, that texture noise follows its seed, and that the font draws text or says
 * why it cannot open a file. noisy() makes the hard pictures, crc32() lets a forged header pass
 * its checksum, and inked() and codePoints() let a test compare the drawn pixels with the length
 * of the text. Files a test writes go into a TempDir of its own, while the grey and palette
 * pictures come from the fixture folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "tests/support/TempDir.h"

using engine::Bitmap;
using engine::Rgba8;

namespace {

// A picture in which neighbouring pixels differ in every channel, alpha 0 included.
Bitmap noisy(int w, int h) {
    Bitmap img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The casts wrap at 256, so x = 37 gives red 259 - 256 = 3. Alpha reaches 0 on pixels
            // that still have colour: at (5, 21) it is 155 + 357 = 512, which is 0, beside red 35,
            // green 63 and blue 16. A codec that dropped the colour of transparent pixels would
            // fail the comparison.
            img.set(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 3), static_cast<uint8_t>(x ^ y),
                           static_cast<uint8_t>((x * 31 + y * 17) & 255)});
        }
    }
    return img;
}

TEST(Png, WrittenPicturesReadBackPixelForPixel) {
    Bitmap screen(1280, 720, {40, 90, 160, 255});  // a screenshot's size, mostly flat
    for (int x = 0; x < 1280; ++x) screen.set(x, 300 + x % 100, {250, 200, 10, 255});
    const Bitmap pictures[] = {noisy(130, 140), noisy(1, 1), noisy(3, 500), screen};
    for (const Bitmap& img : pictures) {
        std::vector<uint8_t> png = img.encodePng();
        Bitmap back = Bitmap::decodePng(png);
        // The sizes are compared first because the bytes alone could not tell a 2 x 3 picture from
        // a 3 x 2 one.
        ASSERT_EQ(back.width(), img.width());
        ASSERT_EQ(back.height(), img.height());
        EXPECT_EQ(back.bytes(), img.bytes()) << img.width() << "x" << img.height();
    }
    // Compressed: the flat screenshot takes a small part of its 3.6 MB of pixels.
    EXPECT_LT(screen.encodePng().size(), 100'000u);

    testing_support::TempDir dir;
    ASSERT_TRUE(screen.writePng(dir.file("shot.png")));
    EXPECT_EQ(Bitmap::readPng(dir.file("shot.png")).bytes(), screen.bytes());
    // An empty picture has nothing to encode, so writing it fails and must not leave a file
    // behind.
    EXPECT_FALSE(Bitmap().writePng(dir.file("empty.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
    EXPECT_FALSE(screen.writePng(dir.file("no-such-folder/shot.png")));
    EXPECT_TRUE(Bitmap().encodePng().empty());
}

TEST(Png, PicturesOfOtherKindsReadAsRgba) {
    // Made by ImageMagick: 8-bit grey, and a palette whose white entry is transparent.
    const std::string fixtures = std::string(GRUBDELVE_FIXTURE_DIR) + "/png/";
    Bitmap gray = Bitmap::readPng(fixtures + "gray.png");
    ASSERT_EQ(gray.width(), 4);
    ASSERT_EQ(gray.height(), 2);
    EXPECT_EQ(gray.at(1, 0), (Rgba8{64, 64, 64, 255}));
    EXPECT_EQ(gray.at(3, 1), (Rgba8{40, 40, 40, 255}));
    Bitmap palette = Bitmap::readPng(fixtures + "palette.png");
    ASSERT_EQ(palette.width(), 3);
    ASSERT_EQ(palette.height(), 2);
    EXPECT_EQ(palette.at(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(palette.at(2, 1), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(palette.at(1, 1).a, 0) << "the transparent white";
}

// A PNG chunk's checksum (CRC-32), to forge a header.
uint32_t crc32(const uint8_t* data, size_t n) {
    // CRC-32 starts from all ones and ends inverted. Each byte takes eight shifts, lowest bit
    // first, and a 1 shifted out mixes in the reflected polynomial.
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

TEST(Png, WhatIsNoPictureReadsAsAnEmptyOne) {
    const std::vector<uint8_t> good = noisy(20, 10).encodePng();
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> damaged = good;
    damaged[damaged.size() / 2] ^= 0x55;  // inside the compressed pixels: their checksum fails
    // A sound header that claims a picture of 100000 x 100000 pixels (40 GB of them).
    std::vector<uint8_t> huge = Bitmap(1, 1).encodePng();
    // PNG stores numbers highest byte first: 0x000186A0 is 65536 + 34304 + 160 = 100000.
    const uint8_t side[4] = {0x00, 0x01, 0x86, 0xA0};
    // The 8-byte signature and the chunk's length and type come first, which puts the width at
    // byte 16 and the height at byte 20.
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    // The checksum covers bytes 12 to 28 and is stored right after them, at 29. With the old one
    // left in place the picture could be refused for its checksum, and its size would not be put
    // to the test.
    const uint32_t crc = crc32(&huge[12], 17);  // the chunk's type and its 13 bytes
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    const std::vector<uint8_t> bad[] = {{}, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, cut, damaged, huge};
    for (const auto& bytes : bad) EXPECT_TRUE(Bitmap::decodePng(bytes).empty()) << bytes.size() << " bytes";
    EXPECT_TRUE(Bitmap::readPng("/nonexistent/shot.png").empty());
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
    // Alpha is the fourth byte of each pixel, hence the start at 3. Faint pixels, at 64 or less,
    // do not count as ink.
    for (size_t i = 3; i < img.bytes().size(); i += 4) n += img.bytes()[i] > 64 ? 1 : 0;
    return n;
}

// Decodes UTF-8 into code points (the test texts are valid UTF-8).
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length, and 0x7F >> len keeps its payload bits: 0x1F, 0x0F or
        // 0x07. Each following byte adds six bits, so D0 A3 gives 0x10, then 0x400 | 0x23 =
        // U+0423.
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
        // The ink asked for grows with the characters, not the bytes: two Chinese ones take 6
        // bytes but need more than 40 * 2 / 3 = 26 pixels.
        EXPECT_GT(inked(img), 40 * static_cast<int>(codePoints(t).size()) / 3) << t;
    }
    EXPECT_TRUE(font->render("", 32).empty());
    // Wrapped to a narrow width the text takes several lines.
    Bitmap wide = font->render("Уровень пройден", 24);
    Bitmap wrapped = font->render("Уровень пройден", 24, wide.width() / 2);
    // A text still on one line would keep the height of the wide picture and fail here.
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
        // rfind from position 0 matches only at the very start, so the message may go on after the
        // expected text.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    }
}

}  // namespace

TEST(Textures, APaintedTextureIsPaintedOnceWhenItsPictureIsFirstLookedAt) {
    int calls = 0;
    // The painter gets a bitmap that already has its full size. It holds calls by reference, so
    // calls must live until the painting is done, and a failed ASSERT in it leaves only the
    // lambda.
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
