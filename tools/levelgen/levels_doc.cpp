#include "tools/levelgen/levels_doc.h"

#include <cstdio>

namespace of::levelgen {
namespace {

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f s", s);
  return buf;
}

}  // namespace

std::string levelsDoc(const std::vector<GalaxyPlan>& galaxies) {
  std::string out =
      "# Levels\n\n"
      "Made by `of_levelgen` from `tools/levels/*.json`; do not edit by hand (a test compares it with\n"
      "what the generator writes). t_best is the fastest completion the solver found, with its seed\n"
      "(`of_solve --scenes scenes --all --report solve.json --jobs 2`). The star time is t_best times\n"
      "the galaxy's star factor (never below 1.5) rounded up to a whole second, unless the level sets\n"
      "it higher (the Milky Way keeps its own); the clock limit is twice the star time, so the clock's\n"
      "star mark sits mid-bar. One shot planet per target.\n\n";
  for (const GalaxyPlan& g : galaxies) {
    char factor[64];
    std::snprintf(factor, sizeof factor, "%.2g", g.starFactor);
    bool ownTimes = true;
    for (const LevelPlan& l : g.levels) ownTimes = ownTimes && l.star.has_value();
    out += "- " + g.title + " (" + g.code + "): " + (ownTimes ? std::string("star times set per level") : std::string("star factor ") + factor) + "\n";
  }
  out +=
      "\n"
      "| Level | Scene | Orbits | Targets | Shots | Hazards | t_best | Seed | Star time | Clock limit |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n";
  for (const GalaxyPlan& g : galaxies)
    for (const LevelPlan& l : g.levels) {
      std::string n = std::to_string(l.targets.size());
      out += "| " + levelName(g, l) + " | " + std::to_string(g.firstScene + l.number - 1) + " | " +
             std::to_string(l.orbits.size()) + " | " + n + " | " + n + " | " + std::to_string(l.hazards.size()) +
             " | " + (l.tBest ? seconds(*l.tBest) : std::string("not measured")) + " | " +
             (l.seed ? std::to_string(*l.seed) : std::string("-")) + " | " + std::to_string(starTime(g, l)) + " s | " +
             std::to_string(clockLimit(g, l)) + " s |\n";
    }
  return out;
}

}  // namespace of::levelgen
