// What the wheel, typing and dropped files feed reaches the game in the next input phase, for
// that frame only; a watcher (a recording) sees each feed; a layer over the game (an advert)
// takes them from it, as it takes the keys; a chord faster than a frame reads as one.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {

using engine::Input;

struct InputFeedTest : ::testing::Test {
    engine::InputSystem input;
    engine::Engine engine;
    InputFeedTest() {
        Input::reset();
        engine.addSystem(&input);
    }
    ~InputFeedTest() override {
        engine.removeSystem(&input);
        Input::reset();
    }
    void frame() { engine.runFrame(1.0 / 60.0); }
};

TEST_F(InputFeedTest, TheWheelTypingAndDropsLastOneFrame) {
    Input::wheel(1.f, {10.f, 20.f});
    Input::wheel(2.f, {30.f, 40.f});
    Input::typeText("ab");
    Input::typeText("ç");
    Input::dropFile("/a.txt");
    Input::dropFile("/b.txt");
    EXPECT_EQ(Input::wheelSteps(), 0.f);  // nothing before the input phase
    frame();
    EXPECT_EQ(Input::wheelSteps(), 3.f);
    EXPECT_EQ(Input::wheelPosition(), engine::Vec2(30.f, 40.f));
    EXPECT_EQ(Input::textTyped(), "abç");
    EXPECT_EQ(Input::droppedFiles(), (std::vector<std::string>{"/a.txt", "/b.txt"}));
    frame();
    EXPECT_EQ(Input::wheelSteps(), 0.f);
    EXPECT_TRUE(Input::textTyped().empty());
    EXPECT_TRUE(Input::droppedFiles().empty());
}

TEST_F(InputFeedTest, AChordTappedFasterThanAFrameStillReadsAsHeldTogether) {
    Input::keyDown(engine::Key::Ctrl);
    frame();
    // Z down and up, and Ctrl let go, all before the next frame.
    Input::keyDown(engine::Key::Z);
    Input::keyUp(engine::Key::Z);
    Input::keyUp(engine::Key::Ctrl);
    frame();
    EXPECT_TRUE(Input::getKeyDown(engine::Key::Z));
    EXPECT_FALSE(Input::getKey(engine::Key::Ctrl));
    EXPECT_TRUE(Input::getKeyThisFrame(engine::Key::Ctrl));
    EXPECT_TRUE(Input::getKeyThisFrame(engine::Key::Z));
    frame();
    EXPECT_FALSE(Input::getKeyThisFrame(engine::Key::Ctrl));
}

TEST_F(InputFeedTest, AWatcherSeesThemAndALayerTakesThem) {
    std::vector<Input::Feed> seen;
    Input::setFeedWatcher([&](const Input::Feed& f) {
        seen.push_back(f);
        return true;
    });
    Input::wheel(-1.f, {5.f, 6.f});
    Input::typeText("x");
    Input::dropFile("/c.txt");
    Input::setFeedWatcher({});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, Input::Feed::Kind::Wheel);
    EXPECT_EQ(seen[0].value, -1.f);
    EXPECT_EQ(seen[1].text, "x");
    EXPECT_EQ(seen[2].kind, Input::Feed::Kind::Drop);
    Input::setTakenByLayer(true);
    frame();
    EXPECT_EQ(Input::wheelSteps(), 0.f);
    EXPECT_TRUE(Input::textTyped().empty());
    EXPECT_TRUE(Input::droppedFiles().empty());
    Input::setTakenByLayer(false);
}

}  // namespace
