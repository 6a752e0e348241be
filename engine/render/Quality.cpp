/*
 * Holds the current quality level and ambient light as process-wide state, with a fixed table of
 * profiles indexed by level.
 */
#include "engine/render/Quality.h"

#include <algorithm>

#include "engine/core/Trace.h"

namespace engine {
namespace {
constexpr QualityProfile kProfiles[Quality::kLevels] = {
    {0.50f, 0, 0.25f, false}, {0.67f, 0, 0.50f, false}, {0.85f, 0, 0.75f, true},
    {1.00f, 2, 1.00f, true},  {1.00f, 4, 1.00f, true},  {1.00f, 8, 1.00f, true},
};
int gLevel = Quality::kDefault;
Vec3 gAmbient{0.35f, 0.36f, 0.42f};
}  // namespace

int Quality::level() { return gLevel; }
void Quality::setLevel(int level) {
    // Clamping here lets profile() index the table unchecked; asking for 9 stores and reports 5.
    gLevel = std::clamp(level, 0, kLevels - 1);
    Trace::emit("quality", {{"level", gLevel}});
}
const QualityProfile& Quality::profile() { return kProfiles[gLevel]; }
const QualityProfile& Quality::profile(int level) {
    // Out-of-range levels get the nearest profile, without touching the current level.
    return kProfiles[std::clamp(level, 0, kLevels - 1)];
}

Vec3 RenderSettings::ambientLight() { return gAmbient; }
void RenderSettings::setAmbientLight(const Vec3& color) { gAmbient = color; }

}  // namespace engine
