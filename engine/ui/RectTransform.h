#pragma once
// The rectangle of a UI widget, laid out inside the rectangle of its parent.
//
// - Anchors (min, max) are fractions of the parent's rectangle. Equal anchors pin the widget to
//   one point of the parent; spread anchors stretch it with the parent.
// - The pivot is a fraction of the widget's own rectangle. It is the widget's local origin (the
//   point local coordinates count from: pivot (0, 0) puts the origin at the lower-left corner)
//   and the point that the anchored position places.
// - The anchored position is the pivot's offset, in the parent's local units, from the anchor
//   reference point (the anchors' rectangle read at the pivot's fractions).
// - The size is sizeDelta plus the anchors' spread times the parent's size.
//
// The object's transform stays the one truth for where a widget is: the rectangle writes the
// local x and y that its layout asks for, and when game code moves the object itself (local or
// world position) the anchored position moves with it. Rotation and scale are the object's own.
// When a rectangle's size or pivot changes, its children keep their anchored positions and are
// placed again. A rectangle that has never been placed counts as at anchored position (0, 0).
// Every object between a widget and its canvas needs a rectangle of its own: a parent without
// one counts as an empty rectangle at its origin.
//
// Screen space has its origin at the lower-left corner, in pixels. Under a screen canvas (see
// Canvas.h) world x and y are screen pixels.

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Rect {
    Vec2 min{0.f};
    Vec2 size{0.f};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    // Lower and left edges are inside, upper and right ones outside.
    bool contains(const Vec2& p) const {
        return p.x >= min.x && p.x < min.x + size.x && p.y >= min.y && p.y < min.y + size.y;
    }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;

    void setAnchorMin(const Vec2& a);
    void setAnchorMax(const Vec2& a);
    void setAnchors(const Vec2& min, const Vec2& max);
    void setPivot(const Vec2& p);
    void setSizeDelta(const Vec2& d);
    // The sizeDelta that gives the rectangle this size with its current anchors.
    void setSize(const Vec2& size);
    void setAnchoredPosition(const Vec2& p);

    // The rectangle in local coordinates: its origin is the pivot.
    Rect rect() const;
    Vec2 size() const { return rect().size; }
    // The corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> worldCorners() const;
    // The smallest screen-aligned rectangle around the world corners (x and y only).
    Rect screenRect() const;

    // Converts a screen point into this rectangle's local coordinates by following the line of
    // sight into the screen (along +z) onto the rectangle's plane. False when that cannot be
    // done: the rectangle is not under a screen canvas, or its plane is edge-on to the screen.
    bool screenPointToLocalPoint(const Vec2& screen, Vec2& local) const;
    bool containsScreenPoint(const Vec2& screen) const;

    // The rectangle of the parent object, if it has one.
    RectTransform* parentRect() const;

    // Runs `change` (which alters the layout of this rectangle, or with includeSelf false only
    // what its children are laid out in) and places the rectangles below again so that each
    // keeps its anchored position. Setters use it; so does the canvas.
    void relayout(bool includeSelf, const std::function<void()>& change);

private:
    friend class Canvas;  // drives the rectangle of a screen canvas
    Vec2 anchorReference() const;
    void place(const Vec2& anchored);
    void capture(std::vector<std::pair<RectTransform*, Vec2>>& out) const;

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.f};
    bool placed_ = false;
};

}  // namespace engine
