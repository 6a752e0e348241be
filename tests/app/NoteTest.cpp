// The short note on top of every screen ("Screenshot saved").

#include <gtest/gtest.h>

#include "app/Systems.h"
#include "content/ui/Note.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace {

TEST(Note, ShowsItsTextAndGoesByItselfInRealTimeEvenWhilePausedANewOneReplacingIt) {
    engine::Engine engine;
    app::EngineSystems systems{engine};
    auto frames = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.runFrame(1.0 / 60);
    };
    engine.setTimeScale(0.f);
    content::showNote("Screenshot saved");
    frames(0.5);
    engine::GameObject* text = engine.findByPath("Note/Plate/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getComponent<engine::Text>()->text(), "Screenshot saved");
    content::showNote("Screenshot saved");  // a second press starts the time again
    frames(content::kNoteSeconds - 0.3);
    EXPECT_NE(engine.findByPath("Note"), nullptr);
    frames(0.5);
    EXPECT_EQ(engine.findByPath("Note"), nullptr);
}

}  // namespace
