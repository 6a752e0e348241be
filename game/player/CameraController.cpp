/*
 * Each frame compares the camera with the player's position plus an offset, and moves it only
 * while the go flag is set.
 */
#include "game/player/CameraController.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

void CameraController::awake() { player = engine::findWithTag("Player"); }

void CameraController::update() { CameraPosition(); }

void CameraController::CameraPosition() {
    engine::GameObject* p = player.get();
    if (!p) return;
    engine::Vec3 pp = p->position();
    engine::Vec2 target(pp.x + offsetX, pp.y + offsetY);
    engine::Vec3 cam = gameObject()->position();
    engine::Vec2 c(cam.x, cam.y);
    float d = glm::distance(target, c);
    // Two thresholds keep the camera from flickering between rest and motion: it starts beyond 1.5
    // units by default and stops only within 0.01.
    if (d > StartDistanceMove) go = true;
    if (d < kRestDistance) {
        go = false;
        return;
    }
    if (go) {
        // At rate 2 and a 0.02 s frame, t is 0.04, so 4% of the gap closes; the clamp prevents
        // overshoot on long frames.
        float t = engine::clamp01(SpeedLerp * engine::Time::deltaTime());
        gameObject()->setPosition({c.x + (target.x - c.x) * t, c.y + (target.y - c.y) * t, cam.z});
    }
}
