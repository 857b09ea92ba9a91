#pragma once
// Expands one level of a galaxy description into its scene: the shared frame and the prefab
// instances of orbits, targets, hazards and shoot planets, with only the level's own values
// set through overrides, so changes to the prefabs reach every level.
#include <nlohmann/json.hpp>

#include "tools/levelgen/level_description.h"

namespace of::levelgen {

nlohmann::ordered_json levelScene(const GalaxyPlan& galaxy, const LevelPlan& level);

}  // namespace of::levelgen
