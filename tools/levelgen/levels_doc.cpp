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

std::string levelsDoc(const std::vector<GalaxySpec>& galaxies) {
  std::string out =
      "# Levels\n\n"
      "Made by `of_levelgen` from `tools/levels/*.json`; do not edit by hand (a test compares it with\n"
      "what the generator writes). t_best is the fastest completion the solver found (with its seed:\n"
      "`of_solve --scenes scenes --all --report solve.json --jobs 2`);\n"
      "the star time is at least 1.5 x t_best rounded up to a whole second, and the clock limit at\n"
      "least 1.5 x the star time (twice it unless a level says otherwise, so the star mark sits mid-bar). One shot planet per target.\n\n"
      "| Level | Scene | Orbits | Targets | Shots | Hazards | t_best | Seed | Star time | Clock limit |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n";
  for (const GalaxySpec& g : galaxies)
    for (const LevelSpec& l : g.levels) {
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
