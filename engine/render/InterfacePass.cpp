/*
 * Turns interface graphics and particles into items appended to the frame's overlay and billboard
 * lists; clearing those lists is the caller's job. A graphic takes its tint, then its rectangle in
 * screen space, then its text or picture, and drops out at the first test it fails. Textures made
 * from pictures live in a cache that outlasts the frame, so the items can refer to them by
 * pointer.
 */
#include "engine/render/InterfacePass.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CullGrid.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Pictures become textures once; an entry goes when its picture is gone.
struct PictureTexture {
    std::weak_ptr<const Picture> picture;
    std::shared_ptr<Texture> texture;
};

const Texture* textureFor(const std::shared_ptr<const Picture>& p) {
    static std::unordered_map<const Picture*, PictureTexture> cache;
    static size_t calls = 0;
    // Sweeps out dead entries on every 600th call. Calls without a usable picture count too, since
    // this comes before that check.
    if (++calls % 600 == 0) {
        for (auto it = cache.begin(); it != cache.end();) {
            it = it->second.picture.expired() ? cache.erase(it) : std::next(it);
        }
    }
    if (!p || p->width <= 0 || p->height <= 0) return nullptr;
    PictureTexture& e = cache[p.get()];
    // The key is a bare address, which a new picture may reuse after the old one is freed;
    // comparing the locked pointer catches that and rebuilds the texture.
    if (!e.texture || e.picture.lock() != p) {
        Bitmap img(p->width, p->height);
        // The shorter of the two buffers sets the length, so pixel data that doesn't match width
        // times height can't run past either end.
        std::copy_n(p->rgba.begin(), std::min(p->rgba.size(), img.bytes().size()), img.bytes().begin());
        e.picture = p;
        e.texture = std::make_shared<Texture>(std::move(img));
    }
    // The cache keeps ownership. The pointer holds while the picture lives, because its entry is
    // then neither swept nor rebuilt.
    return e.texture.get();
}

// The state tint of a button, slider or toggle that shows itself through this graphic.
Vec4 stateTint(const Graphic* g) {
    for (const GameObject* o = g->gameObject(); o; o = o->parent()) {
        for (Selectable* s : o->getComponents<Selectable>()) {
            if (s->targetGraphic() == g) return s->tint();
        }
        if (o != g->gameObject()) break;  // the graphic's own object and its parent
    }
    // White leaves the graphic's own colour unchanged when multiplied in.
    return Vec4(1.f);
}

// Reads the anchor as a grid of three columns stored row by row: value 5 gives align 2 and valign
// 1. The order of the enumerators in all three enums therefore matters.
void alignment(TextAnchor a, OverlayItem& item) {
    const int i = static_cast<int>(a);
    item.align = static_cast<TextAlign>(i % 3);
    item.valign = static_cast<TextVAlign>(i / 3);
}

}  // namespace

void gatherInterface(FrameData& f, const Camera* camera) {
    UiSystem* ui = UiSystem::current();
    if (!ui) return;
    for (Canvas* canvas : ui->rootsInDrawOrder()) {
        const bool world = canvas->renderMode() == Canvas::RenderMode::WorldSpace;
        if (world && !camera) continue;
        for (Graphic* g : canvas->graphicsInDrawOrder()) {
            const Vec4 color = g->color() * stateTint(g);
            if (color.a <= 0.f) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            // Starts inside out so that the first corner sets both ends. A turned rectangle ends
            // up as the upright box around its corners.
            Vec2 lo(1e30f), hi(-1e30f);
            bool visible = true;
            for (const Vec3& c : rt->worldCorners()) {
                Vec3 s = world ? camera->worldToScreenPoint(c) : c;
                // One corner at or behind the camera drops the whole graphic, as it has no usable
                // place on screen.
                if (world && s.z <= 0.f) visible = false;
                lo = glm::min(lo, Vec2(s));
                hi = glm::max(hi, Vec2(s));
            }
            if (!visible || hi.x <= lo.x || hi.y <= lo.y) continue;

            OverlayItem item;
            item.min = lo;
            item.max = hi;
            item.color = color;
            if (auto* text = dynamic_cast<Text*>(g)) {
                if (text->text().empty()) continue;
                const float localHeight = rt->rect().size.y;
                // On the screen, the canvas's scale and any scale of the widgets between it and
                // the text (a panel shrunk to fit a small screen).
                const float canvasScale = canvas->gameObject()->lossyScale().y;
                // With a canvas scale of 2 and a text scale of 1 this is 0.5, so a scale factor of
                // 2 gives 1 and a 20 point font stays 20.
                const float within = canvasScale != 0.f ? g->gameObject()->lossyScale().y / canvasScale : 1.f;
                // In the world, a label 100 units high that covers 50 pixels gets 0.5. Zero height
                // gives 0, which the size test below then drops.
                const float scale = world ? (localHeight > 0.f ? (hi.y - lo.y) / localHeight : 0.f)
                                          : canvas->scaleFactor() * within;
                item.kind = OverlayItem::Kind::Text;
                item.text = text->text();
                item.fontSize = text->fontSize() * scale;
                item.wrap = true;
                alignment(text->alignment(), item);
                if (item.fontSize < 1.f) continue;
            } else if (auto* image = dynamic_cast<engine::Image*>(g)) {
                // A null texture is kept on purpose: the item is still pushed and shows as a plain
                // rectangle.
                item.texture = textureFor(image->picture());
            }
            f.overlay.push_back(std::move(item));
        }
    }
}

void gatherParticles(FrameData& f, const Mat4* viewProjection) {
    std::optional<Frustum> frustum;
    if (viewProjection) frustum.emplace(*viewProjection);
    AnimationSystem* animation = AnimationSystem::current();
    if (!animation) return;
    uint32_t order = 0;
    for (ParticleSystem* ps : animation->effects().items()) {
        for (const ParticleSystem::Particle& p : ps->particles()) {
            // Counted before the view test, so if the second of three particles is left out, the
            // others still carry 0 and 2.
            const uint32_t n = order++;
            // A quad turned any way stays inside the circle through its corners.
            if (frustum && !frustum->seesSphere(p.position, p.size * 0.7072f)) continue;
            BillboardItem b;
            b.order = n;
            b.position = p.position;
            b.size = Vec2(p.size);
            b.color = p.color;
            b.onTop = ps->settings().drawOnTop;
            f.billboards.push_back(b);
        }
    }
}

}  // namespace engine
