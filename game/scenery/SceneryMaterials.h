#pragma once
// The scenery's materials by name. Every look of the scenery is a material resource named
// "Materials" + folder + "/" + name: the folder is "" normally and "/Winter" from level 16 on
// (a level number, under the preference key "Level", greater than 15), so Materials/Dirt1 in
// summer and Materials/Winter/Dirt1 in winter.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// Levels up to this number wear the normal set; every later level the winter set.
inline constexpr int32_t kLastSummerLevel = 15;
inline constexpr const char* kWinterFolder = "/Winter";

// The level number stored under the preference key "Level" (0 when there is none).
int32_t SceneryLevel();
// The season chosen for what is shown now, whatever the level number says: a level played from
// the workshop, and the workshop itself, wear the season chosen there. Nothing: the level
// number decides.
void SetSeason(std::optional<bool> winter);
// Whether the scenery wears the winter set now.
bool IsWinter();
// The material subfolder of the level being played: "" or "/Winter".
std::string MaterialFolder();
// "Materials" + folder + "/" + name.
std::string MaterialName(const std::string& folder, const std::string& name);
// The material resource "Materials" + folder + "/" + name, or null when the content has none
// (one debug log line per missing name and run; the caller keeps the look it has).
std::shared_ptr<engine::Material> LoadMaterial(const std::string& folder, const std::string& name);
// The materials of `names`, in their order, from one folder. Thousands of cells and tiles ask
// for the same few lists as a level starts; each list is looked up once for as long as the
// registry stays as it is. `names` must be a list that lives for the whole run.
const std::vector<std::shared_ptr<engine::Material>>& LoadMaterials(const std::string& folder,
                                                                    std::span<const char* const> names);
// The renderer's material list becomes `list`, all of it or nothing: a null renderer, or a
// null entry (a material the content lacks), leaves the look as it is.
void WearMaterials(engine::MeshRenderer* renderer, std::vector<std::shared_ptr<engine::Material>> list);
