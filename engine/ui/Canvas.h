#pragma once
// A canvas is the root of a tree of widgets. A screen canvas covers the whole screen and is
// drawn over the 3D view; its rectangle follows the screen size, scaled from a reference
// resolution so that a layout made for one screen fits every other. Under a screen canvas,
// world x and y are screen pixels (origin at the lower-left corner): the canvas object sits at
// the screen's centre with the scale factor as its scale, and its rectangle is the screen size
// divided by that factor, in the canvas's own units.
//
// A world canvas is a rectangle placed in the scene like any object (a sign in the level); it
// is drawn by the renderer but takes no pointer input.
//
// A Canvas with another Canvas above it is laid out and drawn as part of that one.
//
// Switched-on canvases join the current UiSystem, which lays them out, routes pointers through
// them and hands them to the renderer in drawing order.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Graphic;
class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenOverlay, WorldSpace };
    enum class ScaleMode {
        ConstantPixelSize,   // the scale factor is constantScale()
        ScaleWithScreenSize  // the scale factor follows the screen, from referenceResolution()
    };
    enum class ScreenMatch {
        MatchWidthOrHeight,  // blends the width and height ratios (logarithmically) by match
        Expand,              // the smaller ratio: the whole reference layout stays on screen
        Shrink               // the larger ratio: the reference layout fills the screen
    };

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m);
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m);
    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(const Vec2& r);
    // 0 follows the width only, 1 the height only.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m);
    ScreenMatch screenMatch() const { return screenMatch_; }
    void setScreenMatch(ScreenMatch m);
    float constantScale() const { return constantScale_; }
    void setConstantScale(float s);
    // Among screen canvases, higher orders are drawn later (on top) and hit first.
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // A screen canvas that takes all input while it is switched on, as a full-screen advert
    // over the game does: pointers and scripted clicks reach only its widgets and those of the
    // canvases drawn over it, a press held on a widget below it is let go (without a click),
    // key shortcuts press only buttons a pointer could reach (its own), and game code reads no
    // axis and no key (Input::setTakenByLayer). The UI sees to it in every input phase
    // (UiSystem::inputTaker).
    bool takesAllInput() const { return takesAllInput_; }
    void setTakesAllInput(bool on) { takesAllInput_ = on; }

    // The scale factor for a screen of this size with the current settings.
    float scaleFactorFor(const Vec2& screen) const;
    // The factor applied at the last refresh.
    float scaleFactor() const { return appliedScale_; }

    // The rectangle on the same object (added when missing).
    RectTransform* rectTransform();
    bool isRoot() const;
    // Brings a root screen canvas up to date with the screen size; nothing when unchanged.
    void refresh();
    // Which graphics a walk over the canvas meets: those shown, or also those of a part kept
    // for another input device (DeviceGroup.h), which are there for keys but not drawn.
    enum class Parts { Shown, AlsoHidden };
    // The graphics of this canvas that are switched on, in drawing order (later on top).
    std::vector<Graphic*> graphicsInDrawOrder(Parts parts = Parts::Shown) const;

    // The top-most canvas at or above `o`, or null.
    static Canvas* rootCanvasOf(const GameObject* o);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void changed();

    RenderMode renderMode_ = RenderMode::ScreenOverlay;
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    Vec2 referenceResolution_{800.f, 600.f};
    float match_ = 0.f;
    ScreenMatch screenMatch_ = ScreenMatch::MatchWidthOrHeight;
    float constantScale_ = 1.f;
    int sortOrder_ = 0;
    bool takesAllInput_ = false;

    bool dirty_ = true;
    Vec2 appliedScreen_{0.f};
    float appliedScale_ = 1.f;
    LiveSet<Canvas>::Place live_;  // among the UI system's canvases while switched on
};

}  // namespace engine
