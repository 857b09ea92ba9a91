#include "campaign/galaxy_complete.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "campaign/level_lookup.h"

namespace of {
namespace {
constexpr float kTitleSize = 56.0f;
}  // namespace

int32_t GalaxyComplete::starsOf(int g) {
  int32_t n = 0;
  for (const ProgressKey& k : galaxyKeys(g).flags) n += k.get() == 1 ? 1 : 0;
  return n;
}

void GalaxyComplete::start() {
  TimeStar* star = findInScene<TimeStar>(world());
  galaxyDone = star && star->level() == kLevelsPerGalaxy;
  galaxy = star ? star->galaxy() : -1;
  setActive(NextGalaxy, galaxyDone);
  if (SceneObject* o = GalaxyStars.object()) o->setActive(galaxyDone);
  if (!galaxyDone) return;
  setActive(Next, false);
  bool last = galaxy == kGalaxyCount - 1;
  if (Text* t = Title.get()) {
    t->text = last ? "ALL GALAXIES DONE" : std::string(galaxyTitle(galaxy)) + " COMPLETE";
    t->fontSize = std::min(t->fontSize, kTitleSize);  // a galaxy's name is longer than "LEVEL"
  }
  if (Text* t = NextGalaxyLabel.get()) t->text = last ? "MENU" : "NEXT GALAXY";
  update();
}

void GalaxyComplete::update() {
  if (!galaxyDone) return;
  if (Text* t = GalaxyStars.get()) {
    // Formatted on the stack and copied into the label's own buffer: rewritten every frame
    // without a heap allocation.
    std::string_view title = galaxyTitle(galaxy);
    int titleLength = static_cast<int>(title.size());
    char line[192];
    if (galaxy == kGalaxyCount - 1) {
      int32_t all = 0;
      for (int g = 0; g < kGalaxyCount; ++g) all += starsOf(g);
      std::snprintf(line, sizeof line, "the last galaxy is done\n%d / 10 stars in %.*s  -  %d / 40 in all",
                    static_cast<int>(starsOf(galaxy)), titleLength, title.data(), static_cast<int>(all));
    } else {
      std::snprintf(line, sizeof line, "%d / 10 stars in %.*s", static_cast<int>(starsOf(galaxy)), titleLength,
                    title.data());
    }
    t->text.assign(line);
  }
}

void GalaxyComplete::GoToNextGalaxy() {
  int next = galaxy + 1 < kGalaxyCount ? galaxy + 1 : kGalaxyCount - 1;
  world().store().set(kMenuGalaxyKey, next < 0 ? 0 : next);
  world().requestLoad(0);
}

}  // namespace of
