// Interface text and pictures drawn over the scene.

#include <string>
#include <vector>

#include "RenderRig.h"
#include "engine/render/Font.h"
#include "game/lang/Localization.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace testing_support;

namespace {

// Builds a text item centred both ways in the rectangle from min to max, in screen pixels with y
// upwards. The colour keeps its default, so a caller that needs another sets it on the result.
engine::OverlayItem label(const std::string& text, engine::Vec2 min, engine::Vec2 max) {
    engine::OverlayItem t;
    t.kind = engine::OverlayItem::Kind::Text;
    t.text = text;
    t.min = min;
    t.max = max;
    t.fontSize = 32;
    t.align = engine::TextAlign::Center;
    t.valign = engine::TextVAlign::Middle;
    return t;
}

// The code points of UTF-8 text (the tables are valid UTF-8).
std::u32string codePoints(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence's length, and 0x7F >> n keeps its payload bits: 0x1F
        // for two bytes, 0x0F for three, 0x07 for four. "У" is D0 A3: n is 2, c starts as 0x10,
        // and the loop makes it (0x10 << 6) | 0x23 = 0x423.
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

// Every text of every language, the first 20 keys and the further rows: what it names, and
// its text in one language.
struct Shown {
    std::string where;
    std::string text;
};
std::vector<Shown> everyText() {
    const Localization::Table* tables[] = {&Localization::Russia, &Localization::UK,    &Localization::France,
                                           &Localization::Germany, &Localization::Italy, &Localization::China,
                                           &Localization::Spain,   &Localization::Brazil};
    std::vector<Shown> all;
    for (int l = 0; l < Localization::kLanguageCount; ++l) {
        const std::string language = Localization::kLanguageNames[l];
        for (int i = 0; i < Localization::kTextCount; ++i) all.push_back({language + " " + Localization::keys[i], (*tables[l])[i]});
        for (const auto& row : Localization::FurtherTexts()) all.push_back({language + " " + row.key, row.in(l) ? row.in(l) : ""});
    }
    return all;
}

// No text shows a missing-glyph box: the font has every letter of every language (Cyrillic,
// the Chinese ideographs and full-width marks, the accented Latin letters, the Spanish ¡), and
// each line of each text draws ink.
TEST(TextRender, EveryTextOfEveryLanguageHasItsGlyphsAndDrawsThem) {
    auto font = engine::Font::shared();
    ASSERT_NE(font, nullptr);
    std::u32string used;
    for (const Shown& s : everyText()) {
        for (char32_t c : codePoints(s.text)) {
            if (c == '\n') continue;
            used.push_back(c);
            if (c > ' ') {
                EXPECT_TRUE(font->hasGlyph(c)) << s.where << ": U+" << std::hex << uint32_t(c);
            }
        }
        size_t from = 0;
        while (from <= s.text.size()) {
            size_t end = s.text.find('\n', from);
            if (end == std::string::npos) end = s.text.size();
            engine::Bitmap img = font->render(s.text.substr(from, end - from), 24);
            int inked = 0;
            for (int y = 0; y < img.height(); ++y) {
                for (int x = 0; x < img.width(); ++x) inked += img.at(x, y).a > 128 ? 1 : 0;
            }
            EXPECT_GT(inked, 20) << s.where << ": " << s.text;
            from = end + 1;
        }
    }
    // The marks that fonts miss most often are among them, so the check above has met them.
    for (char32_t c : {U'ж', U'ё', U'关', U'\uFF01', U'\u00A1', U'\u00A0', U'É', U'ã', U'ß'}) {
        EXPECT_NE(used.find(c), std::u32string::npos) << "U+" << std::hex << uint32_t(c);
    }
}

TEST(TextRender, ChineseAndRussianLabelsDrawTheirGlyphsInTheirRectangles) {
    RenderRig rig(400, 300);
    REQUIRE_RIG(rig);
    // The scene stays empty, so a pixel that is not black comes from the overlay.
    addCamera(Vec3(0, 0, -6), Vec4(0, 0, 0, 1));
    // Screen y grows upwards: the first label is in the upper half.
    rig.systems.render().addContributor([](engine::FrameData& f) {
        f.overlay.push_back(label("关卡已完成", {0, 150}, {400, 300}));
        f.overlay.push_back(label("Уровень пройден", {0, 0}, {400, 150}));
    });
    Bitmap img = rig.frames(2);
    keep(img, "text");
    const Rgba8 black{0, 0, 0, 255};
    const int upper = countDiffering(img, black, 0, 0, 400, 150);
    const int lower = countDiffering(img, black, 0, 150, 400, 300);
    // Five 32-pixel ideographs and fifteen letters cover hundreds of pixels each; outside the
    // line's height nothing is drawn.
    EXPECT_GT(upper, 600);
    EXPECT_GT(lower, 600);
    // The upper label is centred on row 75 and the lower on row 225, so 32-pixel lines stay well
    // clear of the top and bottom 40 rows.
    EXPECT_EQ(countDiffering(img, black, 0, 0, 400, 40), 0);
    EXPECT_EQ(countDiffering(img, black, 0, 260, 400, 300), 0);
}

TEST(TextRender, PicturesFillTheirRectangleAndTextIsTinted) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    rig.systems.render().addContributor([](engine::FrameData& f) {
        engine::OverlayItem box;
        box.min = {20, 20};
        box.max = {120, 70};
        // 0.8 of 255 is the 204 expected below.
        box.color = {0, 0.8f, 0, 1};
        f.overlay.push_back(box);
        // Screen y 100 to 240 is image rows 0 to 140, the area searched for red below.
        engine::OverlayItem t = label("88", {160, 100}, {320, 240});
        t.color = {1, 0, 0, 1};
        f.overlay.push_back(t);
    });
    Bitmap img = rig.frames(1);
    // Lower-left screen (20..120, 20..70) is image rows 170..220.
    EXPECT_TRUE(near(img.at(70, 195), {0, 204, 0, 255}));
    // Ten pixels past the box's right edge at 120 and still left of the text's area at 160.
    EXPECT_TRUE(near(img.at(130, 195), {0, 0, 0, 255}));
    int reddish = 0;
    for (int y = 0; y < 140; ++y) {
        for (int x = 160; x < 320; ++x) {
            Rgba8 c = img.at(x, y);
            // Low green and blue are required too, so text left white would not count.
            reddish += (c.r > 128 && c.g < 40 && c.b < 40) ? 1 : 0;
        }
    }
    EXPECT_GT(reddish, 80);
}

}  // namespace

namespace {

// With anchors and pivot all at zero, `at` is the offset of the lower-left corner from the
// parent's, and the size delta is the whole size. Both are in canvas units, before scaling.
engine::RectTransform* place(engine::GameObject* o, engine::Vec2 at, engine::Vec2 size) {
    auto* rt = o->addComponent<engine::RectTransform>();
    rt->setAnchors(engine::Vec2(0.f), engine::Vec2(0.f));
    rt->setPivot(engine::Vec2(0.f));
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(at);
    return rt;
}

TEST(InterfaceRender, CanvasWidgetsAreDrawnOverTheSceneScaledWithTheWindow) {
    RenderRig rig(400, 300);
    REQUIRE_RIG(rig);
    addCamera(Vec3(0, 0, -6), Vec4(0, 0, 0, 1));
    auto* canvas = engine::GameObject::create("Canvas")->addComponent<engine::Canvas>();
    canvas->setScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    // Width and height give the same factor here, 400 / 800 = 300 / 600 = 0.5, so the result does
    // not hang on which of them the canvas matches.
    canvas->setReferenceResolution({800.f, 600.f});
    auto* panel = engine::GameObject::create("Panel", canvas->gameObject());
    place(panel, {100, 100}, {200, 100});
    panel->addComponent<engine::Image>()->setColor({0, 0.8f, 0, 1});
    auto* title = engine::GameObject::create("Title", canvas->gameObject());
    place(title, {0, 400}, {800, 200});
    auto* text = title->addComponent<engine::Text>();
    text->setText("设置");
    text->setFontSize(80);
    text->setAlignment(engine::TextAnchor::MiddleCenter);

    Bitmap img = rig.frames(2);
    keep(img, "interface");
    // Half the reference size: the panel covers screen x 50..150, y 50..100 (rows 200..250).
    EXPECT_TRUE(near(img.at(100, 225), {0, 204, 0, 255}));
    EXPECT_TRUE(near(img.at(200, 225), {0, 0, 0, 255}));
    EXPECT_TRUE(near(img.at(40, 225), {0, 0, 0, 255}));
    // The title's band is screen y 200..300, image rows 0..100.
    EXPECT_GT(countDiffering(img, {0, 0, 0, 255}, 0, 0, 400, 100), 300);
    // This band lies between the title and the panel. An unscaled panel would cover rows 100 to
    // 200 and fail here.
    EXPECT_EQ(countDiffering(img, {0, 0, 0, 255}, 0, 100, 400, 200), 0);
}

}  // namespace
