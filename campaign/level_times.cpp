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
    // The line changes only with what it shows: while the values are those it was last
    // formatted from and the label still holds it, there is nothing to write. Otherwise it is
    // formatted on the stack and copied into the label's own buffer (no heap allocation).
    Shown now{true, recorded, takenMs, bestMs, star->LevelTime};
    if (now == shown_ && t->text == line_) return;
    shown_ = now;
    char line[160];
    if (!recorded) {
      std::snprintf(line, sizeof line, "star time %d s", static_cast<int>(star->LevelTime));
    } else {
      int32_t taken = (takenMs + 5) / 10, best = (bestMs + 5) / 10;  // centiseconds, as seconds() rounds
      std::snprintf(line, sizeof line, "time %d.%02d s   star time %d s\nbest %d.%02d s", taken / 100, taken % 100,
                    static_cast<int>(star->LevelTime), best / 100, best % 100);
    }
    line_.assign(line);
    t->text.assign(line);
  }
}

}  // namespace of
