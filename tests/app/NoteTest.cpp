// The short note on top of every screen ("Screenshot saved").

#include <gtest/gtest.h>

#include "app/Systems.h"
#include "content/ui/Note.h"
#include "content/ui/ReplayBanner.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Paths.h"
#include "game/lang/Localization.h"
#include "tests/support/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"

namespace {

// Time is counted in frames of 1/60 s, so frames(0.5) runs 30 of them. The fraction is cut off, so
// a wait may fall short of the asked time by up to a frame, which the margins below absorb.
TEST(Note, ShowsItsTextAndGoesByItselfInRealTimeEvenWhilePausedANewOneReplacingIt) {
    engine::Engine engine;
    app::EngineSystems systems{engine};
    auto frames = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.runFrame(1.0 / 60);
    };
    // With game time stopped, a note that counted scaled time would never go away.
    engine.setTimeScale(0.f);
    content::showNote("Screenshot saved");
    frames(0.5);
    engine::GameObject* text = engine.findByPath("Note/Plate/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getComponent<engine::Text>()->text(), "Screenshot saved");
    content::showNote("Screenshot saved");  // a second press starts the time again
    // By now the first note is kNoteSeconds + 0.2 s old (0.5 + kNoteSeconds - 0.3) and the second
    // 0.3 s short of its end, so a note still here proves that the second call began a fresh
    // count.
    frames(content::kNoteSeconds - 0.3);
    EXPECT_NE(engine.findByPath("Note"), nullptr);
    frames(0.5);
    EXPECT_EQ(engine.findByPath("Note"), nullptr);
}

TEST(Note, ASecondLineSaysMoreInSmallerTypeOnAWiderPlate) {
    engine::Engine engine;
    app::EngineSystems systems{engine};
    // The path is only text to show; no screenshot is taken here.
    content::showNote("Screenshot saved", "~/.local/share/grubdelve/screenshots/grubdelve-20260101-120000-1.png");
    engine.runFrame(1.0 / 60);
    engine::GameObject* text = engine.findByPath("Note/Plate/Text");
    engine::GameObject* detail = engine.findByPath("Note/Plate/Detail");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(text->getComponent<engine::Text>()->text(), "Screenshot saved");
    EXPECT_EQ(detail->getComponent<engine::Text>()->text(), "~/.local/share/grubdelve/screenshots/grubdelve-20260101-120000-1.png");
    EXPECT_LT(detail->getComponent<engine::Text>()->fontSize(), text->getComponent<engine::Text>()->fontSize());
    // A note without a second line has none.
    content::showNote("Screenshot saved");
    // The two-line note is still up at this point, so the check below also proves that its detail
    // line doesn't outlive the replacement.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.findByPath("Note/Plate/Detail"), nullptr);
}

}  // namespace

namespace {

// The replay viewer's banner says what plays, in the applied language, and takes no pointer.
TEST(ReplayBanner, SaysReplayWithItsSpeedOrThatItIsPausedAndTakesNoPointer) {
    engine::Engine engine;
    app::EngineSystems systems{engine};
    testing_support::TempDir data;  // applying a language saves it
    const std::string before = engine::Paths::dataDir();
    // The data folder is shared by the whole process, so it points at the temporary one only while
    // the language is applied, then goes back for later tests.
    engine::Paths::setDataDir(data.path());
    Localization::InitLanguage("UK");
    engine::Paths::setDataDir(before);
    content::showReplayBanner(false, 8);
    engine.runFrame(1.0 / 60);
    // The path must lead to an object with a Text, since neither lookup is checked for null.
    auto text = [&](const char* path) { return engine.findByPath(path)->getComponent<engine::Text>()->text(); };
    EXPECT_EQ(text("ReplayBanner/Plate/State"), "Replay · 8×");
    EXPECT_EQ(text("ReplayBanner/Plate/Keys"), "Space: pause · Tab: faster · Esc: stop");
    // No frame runs before the next check: the call itself must change the label. Paused, the
    // state line drops the speed, though 8 is still passed.
    content::showReplayBanner(true, 8);
    EXPECT_EQ(text("ReplayBanner/Plate/State"), "Replay · paused") << "the same banner, told again";
    for (engine::Graphic* g : engine.findByPath("ReplayBanner")->getComponent<engine::Canvas>()->graphicsInDrawOrder())
        EXPECT_FALSE(g->raycastTarget()) << g->gameObject()->name();
    // Its keys are named as the key hints name them, in the player's words.
    engine::KeyShortcut::setHintWording(Localization::KeyName);
    engine::Paths::setDataDir(data.path());
    Localization::InitLanguage("France");
    engine::Paths::setDataDir(before);
    content::showReplayBanner(false, 1);
    // The escapes are the no-break spaces French sets before a colon, spelled out because they
    // look like plain spaces.
    EXPECT_EQ(text("ReplayBanner/Plate/Keys"), "Espace\u00a0: pause · Tab\u00a0: plus vite · Échap\u00a0: arrêt");
    // The wording is shared too; an empty function takes it away again.
    engine::KeyShortcut::setHintWording({});
}

}  // namespace
