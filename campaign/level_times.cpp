#include "campaign/level_times.h"

#include <cmath>
#include <cstdio>

#include "campaign/level_lookup.h"

namespace of {

std::string LevelTimes::seconds(int32_t ms) {
  int32_t cs = (ms + 5) / 10;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%02d s", cs / 100, cs % 100);
  return buf;
}

void LevelTimes::start() {
  star_ = findInScene<TimeStar>(world());
  setActive(NewBest, false);
  update();
}

void LevelTimes::update() {
  Cronometro* c = clock.get();
  TimeStar* star = star_.peek();
  if (!c || !star) return;
  if (!recorded && c->StopValue == 0.0f) {  // the clock has taken its last step
    recorded = true;
    takenMs = static_cast<int32_t>(std::lround(static_cast<double>(c->Timer) * 1000.0));
    std::string key = bestKey(star->levelName());
    Store& store = world().store();
    bool better = !store.has(key) || store.get(key) <= 0 || takenMs < store.get(key);
    if (better) store.set(key, takenMs);
    bestMs = store.get(key);
    setActive(NewBest, better);
  }
  if (Text* t = label.get()) {
    std::string star_time = "star time " + std::to_string(star->LevelTime) + " s";
    if (!recorded) {
      t->text = star_time;
    } else {
      t->text = "time " + seconds(takenMs) + "   " + star_time + "\nbest " + seconds(bestMs);
    }
  }
}

}  // namespace of
