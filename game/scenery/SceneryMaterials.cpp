/*
 * Turns a short look name into a material resource and puts lists of them on renderers. The season
 * picks the folder, the folder and name make the resource name, and the registry supplies the
 * material. Missing materials travel on as null entries, which the last step refuses.
 */
#include "game/scenery/SceneryMaterials.h"

#include <map>
#include <set>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/platform/Preferences.h"
#include "game/level/LevelGenerator.h"

int32_t SceneryLevel() { return engine::Preferences::shared().getInt(LevelGenerator::kLevelKey, 0); }

namespace {
std::optional<bool> season;
}  // namespace

void SetSeason(std::optional<bool> winter) { season = winter; }

// An optional that holds false is still a choice: at level 20 it gives summer, while an empty one
// gives winter, since 20 > 15.
bool IsWinter() { return season ? *season : SceneryLevel() > kLastSummerLevel; }

std::string MaterialFolder() { return IsWinter() ? kWinterFolder : ""; }

std::string MaterialName(const std::string& folder, const std::string& name) {
    return "Materials" + folder + "/" + name;
}

std::shared_ptr<engine::Material> LoadMaterial(const std::string& folder, const std::string& name) {
    const std::string full = MaterialName(folder, name);
    auto m = engine::Registry::get<engine::Material>(full);
    if (!m) {
        static std::set<std::string> told;
        if (told.insert(full).second) engine::Debug::log("Scenery: no material named " + full);
    }
    return m;
}

const std::vector<std::shared_ptr<engine::Material>>& LoadMaterials(const std::string& folder,
                                                                    std::span<const char* const> names) {
    using Key = std::tuple<const void*, size_t, std::string>;
    static std::map<Key, std::vector<std::shared_ptr<engine::Material>>> lists;
    static uint64_t version = 0;
    // A changed registry version drops the lists, cached nulls included. References returned
    // earlier end with them, so a caller must not keep one.
    if (version != engine::Registry::version()) {
        lists.clear();
        version = engine::Registry::version();
    }
    // The key holds the address and length of the name list, not its text.
    auto [it, added] = lists.try_emplace(Key{names.data(), names.size(), folder});
    if (added) {
        for (const char* n : names) it->second.push_back(LoadMaterial(folder, n));
    }
    return it->second;
}

void WearMaterials(engine::MeshRenderer* renderer, std::vector<std::shared_ptr<engine::Material>> list) {
    if (!renderer) return;
    for (const auto& m : list) {
        if (!m) return;
    }
    renderer->setSharedMaterials(std::move(list));
}
