#include "game/player/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelGenerator.h"

void CameraController::awake() { player = engine::findWithTag("Player"); }

// The level has been read by now (the grid object starts first): the camera begins where it
// would come to rest, so a level does not open with a glide to its limits.
void CameraController::start() {
    if (!player.get() || LevelGenerator::cubes.empty()) return;
    const engine::Vec2 t = FramingPoint();
    const engine::Vec3 cam = gameObject()->position();
    gameObject()->setPosition({t.x, t.y, cam.z});
}

void CameraController::update() { CameraPosition(); }

engine::Vec2 CameraController::Limited(engine::Vec2 target, int columns, int rows, float depth, float fovDegrees, float aspect,
                                       float topBand, float playerY) {
    if (columns <= 0 || rows <= 0 || depth <= 0.f || aspect <= 0.f) return target;
    const float halfHeight = depth * std::tan(glm::radians(fovDegrees) * 0.5f);
    const float halfWidth = halfHeight * aspect;
    // Cell (c, r) spans c - 0.5 to c + 0.5 across and -r - 0.5 to -r + 0.5 up.
    const float left = -0.5f, right = static_cast<float>(columns) - 0.5f;
    const float bottom = -static_cast<float>(rows) + 0.5f;
    engine::Vec2 t = target;
    if (right - left >= 2.f * halfWidth) {
        t.x = std::clamp(t.x, left + halfWidth, right - halfWidth);
    } else {
        t.x = (left + right) * 0.5f;
    }
    // Nothing below the last row; a level lower than the view stands in its middle, from the
    // top of row 0 to the bottom of the last row.
    const float top = 0.5f;
    if (top - bottom >= 2.f * halfHeight) {
        t.y = std::max(t.y, bottom + halfHeight);
    } else {
        t.y = (top + bottom) * 0.5f;
    }
    // And the player's cell under the widgets along the top.
    const float band = std::clamp(topBand, 0.f, 0.9f) * 2.f * halfHeight;
    t.y = std::max(t.y, playerY + 0.5f + band - halfHeight);
    return t;
}

engine::Vec2 CameraController::FramingPoint() const {
    engine::GameObject* p = player.get();
    const engine::Vec3 pp = p ? p->position() : engine::Vec3(0.f);
    const engine::Vec2 target(pp.x + offsetX, pp.y + offsetY);
    const auto* camera = gameObject()->getComponent<engine::Camera>();
    const auto& rows = LevelGenerator::cubes;
    if (!camera || rows.empty()) return target;
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const float aspect = screenHeight > 0.f ? static_cast<float>(engine::Screen::width()) / screenHeight : 1.f;
    // The widgets' lowest edge, as a share of the screen's height down from its top.
    float band = 0.f;
    for (const auto& ref : keepBelow) {
        const engine::RectTransform* w = ref.get();
        if (!w || !w->gameObject()->activeInHierarchy() || screenHeight <= 0.f) continue;
        band = std::max(band, (screenHeight - w->screenRect().min.y) / screenHeight);
    }
    // The limits hold at the cells' front faces, so the outer stone columns and the last row
    // show whole and the earth behind them does not.
    const float depth = kCellFront - gameObject()->position().z;
    // The level's size; an empty row at the end (a file that ends with a line feed) is none of it.
    size_t height = rows.size(), width = 0;
    while (height > 0 && rows[height - 1].empty()) --height;
    for (size_t r = 0; r < height; ++r) width = std::max(width, rows[r].size());
    return Limited(target, static_cast<int>(width), static_cast<int>(height), depth, camera->fieldOfView, aspect, band, pp.y);
}

void CameraController::CameraPosition() {
    if (!player.get()) return;
    const engine::Vec2 target = FramingPoint();
    engine::Vec3 cam = gameObject()->position();
    engine::Vec2 c(cam.x, cam.y);
    float d = glm::distance(target, c);
    if (d > StartDistanceMove) go = true;
    if (d < kRestDistance) {
        go = false;
        return;
    }
    if (go) {
        float t = engine::clamp01(SpeedLerp * engine::Time::deltaTime());
        gameObject()->setPosition({c.x + (target.x - c.x) * t, c.y + (target.y - c.y) * t, cam.z});
    }
}
