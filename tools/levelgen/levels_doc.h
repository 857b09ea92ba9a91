#pragma once
// docs/levels.md: one table of every level's size and timing, written from the descriptions so
// it always matches the shipped scenes.
#include <string>
#include <vector>

#include "tools/levelgen/level_description.h"

namespace of::levelgen {

std::string levelsDoc(const std::vector<GalaxyPlan>& galaxies);

}  // namespace of::levelgen
