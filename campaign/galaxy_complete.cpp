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
  star_ = star;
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
    // The line changes only with the star counts: while they are those it was last formatted
    // from and the label still holds it, there is nothing to write. Otherwise it is formatted
    // on the stack and copied into the label's own buffer (no heap allocation).
    const bool last = galaxy == kGalaxyCount - 1;
    // The panel opens in the frame the level is won, and the level's time star may set its flag
    // after this tick: it is counted now, or the line would show one star short for a frame.
    const TimeStar* own = star_.peek();
    const int32_t earning = own && own->earnsUncounted() ? 1 : 0;
    int32_t stars = starsOf(galaxy) + earning, all = 0;
    if (last) {
      for (int g = 0; g < kGalaxyCount; ++g) all += starsOf(g);
      all += earning;
    }
    if (shownStars_ == stars && shownAll_ == all && t->text == line_) return;
    shownStars_ = stars;
    shownAll_ = all;
    std::string_view title = galaxyTitle(galaxy);
    int titleLength = static_cast<int>(title.size());
    char line[192];
    if (last) {
      std::snprintf(line, sizeof line, "the last galaxy is done\n%d / 10 stars in %.*s  -  %d / 40 in all",
                    static_cast<int>(stars), titleLength, title.data(), static_cast<int>(all));
    } else {
      std::snprintf(line, sizeof line, "%d / 10 stars in %.*s", static_cast<int>(stars), titleLength, title.data());
    }
    line_.assign(line);
    t->text.assign(line);
  }
}

void GalaxyComplete::GoToNextGalaxy() {
  int next = galaxy + 1 < kGalaxyCount ? galaxy + 1 : kGalaxyCount - 1;
  world().store().set(kMenuGalaxyKey, next < 0 ? 0 : next);
  world().requestLoad(0);
}

}  // namespace of
