/*
 * Drives sliders and toggles in a running engine, both by setting their values in code and by
 * sending pointer events at screen positions. Pointer events wait for the next frame, so each
 * check on them follows a frame() call, while Input::click acts at once. Listeners collect what
 * the widgets announce, which separates real changes from silent or repeated sets.
 */
#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using engine::PointerPhase;
using engine::RectTransform;
using engine::Vec2;
using ui_test::UiTest;

namespace {

TEST_F(UiTest, SliderValuesStayInRangeAndWholeNumbersRoundHalvesToEven) {
    auto* go = widget(makeCanvas()->gameObject(), "Slider", Vec2(0.f), {100.f, 20.f});
    auto* slider = go->addComponent<engine::Slider>();
    slider->setMaxValue(5.f);
    slider->setWholeNumbers(true);
    std::vector<float> heard;
    slider->onValueChanged.addListener([&](float v) { heard.push_back(v); });

    struct Case {
        float set, value;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; 7 and -1 are clamped to the
    // range 0 to 5.
    const Case cases[] = {{2.5f, 2.f}, {3.5f, 4.f}, {4.6f, 5.f}, {7.f, 5.f}, {-1.f, 0.f}};
    for (const Case& c : cases) {
        slider->setValue(c.set);
        EXPECT_EQ(slider->value(), c.value) << c.set;
    }
    // Only changes are told: 2, 4, 5 (7 leaves it at 5), 0.
    EXPECT_EQ(heard, (std::vector<float>{2.f, 4.f, 5.f, 0.f}));
    // The silent 3 must lie above the next maximum, 2, or narrowing the range would have nothing
    // to pull in.
    slider->setValueWithoutNotify(3.f);
    EXPECT_EQ(heard.size(), 4u);
    slider->setMaxValue(2.f);  // a narrower range pulls the value in, and says so
    EXPECT_EQ(slider->value(), 2.f);
    EXPECT_EQ(heard.back(), 2.f);
}

TEST_F(UiTest, SliderFollowsThePointerAndMovesItsFillAndHandle) {
    // The screen matches the canvas's reference size, so units are pixels and the slider spans x
    // from 100 to 300.
    auto* go = widget(makeCanvas()->gameObject(), "Slider", {100.f, 100.f}, {200.f, 20.f});
    auto* slider = go->addComponent<engine::Slider>();
    auto* fill = widget(go, "Fill", Vec2(0.f), Vec2(0.f))->getComponent<RectTransform>();
    // The centred pivot puts the middle of the handle, not its left edge, at the slider's value.
    auto* handle = widget(go, "Handle", Vec2(0.f), {10.f, 0.f}, Vec2(0.f), Vec2(0.5f))
                       ->getComponent<RectTransform>();
    slider->setFillRect(fill);
    slider->setHandleRect(handle);
    slider->setMinValue(0.f);
    slider->setMaxValue(10.f);

    pointer(0, PointerPhase::Down, 150.f, 110.f);  // a quarter along
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    pointer(0, PointerPhase::Drag, 1000.f, 0.f);  // far beyond the end: the maximum
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    // Both events are handled in one frame; x = 250 is 150 of 200 pixels along, hence 0.75 of the
    // range, or 7.5.
    pointer(0, PointerPhase::Drag, 250.f, 110.f);
    pointer(0, PointerPhase::Up, 250.f, 110.f);
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);
    EXPECT_NEAR(fill->screenRect().max().x, 250.f, 1e-3f);
    EXPECT_NEAR(handle->screenRect().center().x, 250.f, 1e-3f);

    slider->setInteractable(false);
    // An interactable slider would drop to 1 here, a tenth of the way along.
    pointer(0, PointerPhase::Down, 120.f, 110.f);
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
}

TEST_F(UiTest, ToggleClicksFlipItAndItsCheckmarkFollows) {
    auto* go = widget(makeCanvas()->gameObject(), "Toggle", Vec2(0.f), {40.f, 40.f});
    auto* check = widget(go, "Check", Vec2(0.f), {20.f, 20.f})->getComponent<engine::Image>();
    auto* toggle = go->addComponent<engine::Toggle>();
    toggle->setCheckmark(check);
    std::vector<bool> heard;
    toggle->onValueChanged.addListener([&](bool on) { heard.push_back(on); });

    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_TRUE(engine::Input::click(go));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    pointer(0, PointerPhase::Down, 10.f, 10.f);  // the check mark is off: the toggle is hit
    pointer(0, PointerPhase::Up, 10.f, 10.f);
    frame();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // The silent set still hides the check mark, although no listener hears of it.
    toggle->setIsOnWithoutNotify(false);
    toggle->setIsOn(false);  // no change, nothing told
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(check->enabled());
}

}  // namespace
