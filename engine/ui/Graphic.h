#pragma once
// Widgets that are drawn: pictures (Image) and text labels (Text). Each sits on an object with a
// RectTransform and fills that rectangle. The renderer reads the data here; a graphic whose
// raycast-target flag is set also catches pointers (see UiSystem.h), invisible ones included,
// which is how an empty touch area is made.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Picture.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Vec4 color() const { return color_; }
    void setColor(const Vec4& c) {
        color_ = c;
        touch();
    }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    RectTransform* rectTransform() const;
    // Grows with every change of what is drawn, so the renderer can keep what it built.
    uint64_t revision() const { return revision_; }

protected:
    void touch() { ++revision_; }

private:
    Vec4 color_{1.f};
    bool raycastTarget_ = true;
    uint64_t revision_ = 1;
};

// A picture stretched over the rectangle, tinted by the colour. Without a picture the
// rectangle is filled with the colour.
class Image : public Graphic {
public:
    const std::shared_ptr<const Picture>& picture() const { return picture_; }
    void setPicture(std::shared_ptr<const Picture> p) {
        picture_ = std::move(p);
        touch();
    }

private:
    std::shared_ptr<const Picture> picture_;
};

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label: a UTF-8 string drawn at a font size (canvas units) inside the rectangle.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string t) {
        text_ = std::move(t);
        touch();
    }
    int fontSize() const { return fontSize_; }
    void setFontSize(int s) {
        fontSize_ = s;
        touch();
    }
    TextAnchor alignment() const { return alignment_; }
    // About how wide `text` is drawn at `fontSize` (canvas units), without the font: a CJK
    // character takes the font size, a letter a little over half of it. Enough to size a
    // plate or a row around a short word before it is drawn.
    static float roughWidth(const std::string& text, int fontSize);
    void setAlignment(TextAnchor a) {
        alignment_ = a;
        touch();
    }

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
