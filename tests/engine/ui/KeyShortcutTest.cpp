// Key shortcuts across runs: what one run learnt of its interface is never read by the next.

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"

namespace {

// The fixture's engine and interface, made and taken down by hand.
struct Run : ui_test::UiTest {
    void TestBody() override {}
};

// A fresh engine with one button that Space presses, its hint beside it, after one frame on
// the keyboard: whether the hint shows.
bool hintShowsInAFreshRun() {
    Run run;
    engine::GameObject* canvas = run.makeCanvas()->gameObject();
    auto* button = run.widget(canvas, "Go", engine::Vec2(0.f), {200.f, 100.f});
    button->addComponent<engine::Button>();
    auto* keys = button->addComponent<engine::KeyShortcut>();
    keys->keys = {engine::Key::Space};
    keys->hint = engine::GameObject::create("Hint", canvas);
    engine::Input::noteDevice(engine::InputDevice::Keyboard);
    run.engine.runFrame(1.0 / 60);
    return keys->hint->activeSelf();
}

TEST(KeyShortcutRuns, EachRunsButtonIsSeenWhateverTheRunBeforeSaw) {
    // The second run asks at the very frame numbers the first did.
    EXPECT_TRUE(hintShowsInAFreshRun());
    EXPECT_TRUE(hintShowsInAFreshRun());
}

}  // namespace
