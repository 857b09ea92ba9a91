#include "tools/solver/shot_search.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "tools/solver/forked_tries.h"

namespace of::solver {
namespace {

// What one try reports back from its child process.
struct TryOutcome {
  enum Status : int { Miss, Strike, Failed } status = Miss;
  int hitFrame = 0;
  int struck = 0;
  bool complete = false;
  float clock = 0;
};

// The longest drag (world units, before BallPower) the launcher's per-axis limits let through
// in direction `ang`; a longer one would be cut and turned. 0 when none fits.
double longestDrag(double ang, Vec2 lo, Vec2 hi) {
  double c = std::cos(ang), s = std::sin(ang);
  double inf = std::numeric_limits<double>::infinity();
  double tx = c > 1e-9 ? hi.x / c : c < -1e-9 ? lo.x / c : inf;
  double ty = s > 1e-9 ? hi.y / s : s < -1e-9 ? lo.y / s : inf;
  double longest = std::min(tx, ty);
  return longest > 0 && longest != inf ? longest : 0;
}

// The drags tried at one wait, most promising first: for each drag length, a fan of
// directions round the line to where each open target will be when a planet at that speed
// gets there (the flight is straight; the fan covers the error of that guess), then a ring
// round the whole circle for bank shots and blocked lines. Each fan and the ring start at an
// offset the seed and the salt choose. The fans come first so a wait that strikes can stop
// before the ring (see `tryWait`); `fanCount` says how many drags they are.
std::vector<Drag> sampleDrags(const SearchOptions& o, const LevelRun& run, Vec2 lo, Vec2 hi, uint64_t salt,
                              size_t& fanCount) {
  std::mt19937_64 rng(o.source.seed * 0x9E3779B97F4A7C15ull ^ salt);
  auto unit = [&] { return static_cast<double>(rng() >> 11) * 0x1.0p-53; };
  constexpr double kTurn = 6.283185307179586;
  std::vector<Drag> out;
  std::set<std::pair<int, int>> seen;
  auto add = [&](double ang, float f) {
    double longest = longestDrag(ang, lo, hi);
    if (longest <= 0) return;
    Drag d = dragForImpulse(static_cast<float>(std::cos(ang) * longest * f), static_cast<float>(std::sin(ang) * longest * f));
    if ((d.dx != 0 || d.dy != 0) && seen.insert({d.dx, d.dy}).second) out.push_back(d);
  };
  std::vector<float> plain = run.bearings();
  for (float f : o.lengths) {
    // The lead depends on the speed, the speed on the direction (the limits are a box): two rounds.
    std::vector<float> aim = plain;
    for (int round = 0; round < 2; ++round)
      for (size_t t = 0; t < aim.size(); ++t) {
        std::vector<float> led = run.leadBearings(run.speedFor(static_cast<float>(longestDrag(aim[t], lo, hi)) * f), kDragFrames);
        if (led.size() == aim.size()) aim[t] = led[t];
      }
    for (float b : aim) {
      double spread = o.focusSpread * kTurn / 360.0;
      double offset = unit() - 0.5;
      // Centre first, then outwards on alternate sides: the likeliest strikes lead the batch.
      for (int k = 0; k < o.focusAngles; ++k) {
        int side = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
        double t = o.focusAngles == 1 ? 0.0 : (side + 0.5 * offset) / ((o.focusAngles - 1) / 2.0 + 0.5);
        add(b + t * spread, f);
      }
    }
  }
  fanCount = out.size();
  double ringOffset = unit();
  for (int k = 0; k < o.angles; ++k)
    for (float f : o.lengths) add(kTurn * (k + ringOffset) / o.angles, f);
  return out;
}

uint64_t mix(uint64_t a, uint64_t b) {
  uint64_t x = a * 0xBF58476D1CE4E5B9ull + b + 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Runs in a forked child: adds the shot to the run's script and plays on from `at`.
TryOutcome tryShot(LevelRun& run, int at, Drag drag, int struckBefore, const SearchOptions& o) {
  TryOutcome out;
  if (!addDrag(run.script(), at, drag)) return out;
  int limit = at + kDragFrames + o.flightFrames;
  int hit = -1;
  while (run.frame() < limit && hit < 0) {
    run.step();
    LevelState s = run.state();
    if (s.failed) {
      out.status = TryOutcome::Failed;
      return out;
    }
    if (s.struck > struckBefore) hit = run.frame() - 1;
    else if (run.frame() > at + kDragFrames + 1) {
      Flight f = run.flyingClear() ? Flight::Misses : run.flightAhead();
      if (f == Flight::Misses) return out;  // nothing ahead but a wall
      if (f == Flight::Fails) {  // a hazard ahead and nothing before it
        out.status = TryOutcome::Failed;
        return out;
      }
    }
  }
  if (hit < 0) return out;
  for (int end = run.frame() + o.settleFrames; run.frame() < end;) {
    run.step();
    if (run.state().failed) {
      out.status = TryOutcome::Failed;
      return out;
    }
  }
  LevelState s = run.state();
  out.status = TryOutcome::Strike;
  out.hitFrame = hit;
  out.struck = s.struck;
  out.complete = s.complete;
  out.clock = run.clock();
  return out;
}

bool better(const SearchState& a, const SearchState& b) {
  if (a.struck != b.struck) return a.struck > b.struck;
  return a.hitFrame < b.hitFrame;
}

// States that struck the same targets within a few frames of each other go on from nearly the
// same board (the spent planets are out of play); expanding both would repeat the work. Keeps,
// from states sorted best first, at most `most` that differ.
constexpr int kSameBoardFrames = 3;
std::vector<SearchState> distinct(std::vector<SearchState> sorted, size_t most) {
  std::vector<SearchState> kept;
  for (SearchState& s : sorted) {
    if (kept.size() >= most) break;
    bool near = std::any_of(kept.begin(), kept.end(), [&](const SearchState& k) {
      return k.struck == s.struck && std::abs(k.hitFrame - s.hitFrame) < kSameBoardFrames;
    });
    if (!near) kept.push_back(std::move(s));
  }
  return kept;
}

class Search {
 public:
  // `shortcuts`: skip states that meet a dead board and leave a depth at its first window with
  // no continuation. Both guess from a sample of drags, so a search that fails with them is
  // run again without.
  Search(const SearchOptions& o, bool shortcuts) : o_(o), shortcuts_(shortcuts) {}

  SearchResult run() {
    SearchResult result;
    SearchState root;
    root.nextFrame = o_.startFrame;
    {
      LevelRun probe(o_.source, scriptOf(o_.prelude, {}));
      result.targets = probe.targetCount();
      lo_ = probe.dragMin();
      hi_ = probe.dragMax();
      if (result.targets == 0) {
        result.why = "the level has no targets";
        return result;
      }
    }
    std::vector<std::vector<SearchState>> depth{{root}};
    std::vector<size_t> cursor{0};
    while (true) {
      size_t d = depth.size() - 1;
      if (tries_ >= o_.maxTries) {
        result.why = "gave up after " + std::to_string(tries_) + " tries";
        break;
      }
      std::vector<SearchState>& states = depth[d];
      if (cursor[d] >= states.size()) {
        if (d == 0) {
          result.why = "no sequence of shots found";
          break;
        }
        depth.pop_back();  // every state here is a dead end: back to the next-best states before
        cursor.pop_back();
        continue;
      }
      std::vector<SearchState> children;
      size_t first = cursor[d];
      size_t last = std::min(states.size(), first + static_cast<size_t>(o_.beam));
      cursor[d] = last;
      int bound = INT_MAX;  // the quickest completion found in this window: nothing later can win
      for (size_t i = first; i < last; ++i) {
        if (shortcuts_ && meetsDeadBoard(states[i])) continue;
        std::vector<SearchState> next = expand(states[i], mix(d, i), bound);
        // Only a full scan of the waits shows a board is dead, not one the bound cut short.
        if (next.empty() && bound == INT_MAX) dead_.push_back({states[i].struck, states[i].nextFrame});
        for (const SearchState& s : next)
          if (s.complete) bound = std::min(bound, s.hitFrame);
        children.insert(children.end(), next.begin(), next.end());
      }
      std::stable_sort(children.begin(), children.end(), better);
      if (!std::any_of(children.begin(), children.end(), [](const SearchState& s) { return s.complete; })) {
        size_t all = children.size();  // read before the list is moved away
        children = distinct(std::move(children), all);
      }
      auto done = std::find_if(children.begin(), children.end(), [](const SearchState& s) { return s.complete; });
      if (done != children.end()) {
        // Completing children all strike the last target; the quickest by the level clock wins.
        SearchState best = *done;
        for (const SearchState& s : children)
          if (s.complete && (s.clock < best.clock || (s.clock == best.clock && s.hitFrame < best.hitFrame))) best = s;
        result.solved = true;
        result.best = best;
        break;
      }
      if (!children.empty()) {
        depth.push_back(std::move(children));
        cursor.push_back(0);
      } else if (shortcuts_ && d > 0) {
        // The rest of this depth struck the same targets at nearly the same time, from the
        // same states before: they meet the same board and would fail the same way. The
        // next-best states of the depth before make a different board.
        depth.pop_back();
        cursor.pop_back();
      }
    }
    result.tries = tries_;
    result.forked = forked_;
    return result;
  }

 private:
  // The outcomes of drags [first, last) pressed at frame `at` (the run's next frame). A drag
  // whose flight is foreseen for sure (it meets nothing, or a hazard first) needs no child:
  // the child would report the same, so the search goes the same way with fewer forks.
  std::vector<TryResult<TryOutcome>> tryDrags(LevelRun& run, int at, const std::vector<Drag>& drags, size_t first,
                                              size_t last, int struckBefore) {
    std::vector<TryResult<TryOutcome>> out(last - first);
    std::vector<size_t> open;
    for (size_t i = first; i < last; ++i) {
      Flight f = run.foreseeDrag(drags[i]);
      if (f == Flight::Unsure) {
        open.push_back(i);
        continue;
      }
      TryOutcome known;
      known.status = f == Flight::Fails ? TryOutcome::Failed : TryOutcome::Miss;
      out[i - first] = {true, known};
    }
    forked_ += static_cast<long>(open.size());
    auto tried = runForked<TryOutcome>(static_cast<int>(open.size()), o_.jobs, [&](int k) {
      return tryShot(run, at, drags[open[static_cast<size_t>(k)]], struckBefore, o_);
    });
    for (size_t k = 0; k < open.size(); ++k) out[open[k] - first] = tried[k];
    return out;
  }

  // Tries every sampled drag at frame `at` of the run (which must not have passed it); adds
  // the strikes to `found`. True when one strikes.
  bool tryWait(LevelRun& run, const SearchState& from, int wait, int struckBefore, uint64_t salt,
               std::vector<SearchState>& found, int& earliest) {
    int at = from.nextFrame + wait;
    run.advanceTo(at);
    size_t fans = 0;
    std::vector<Drag> drags = sampleDrags(o_, run, lo_, hi_, mix(salt, static_cast<uint64_t>(wait)), fans);
    // The aimed fans first; when one of them strikes, the ring is left out (it would only add
    // slower or bank shots at a wait that already strikes).
    auto outcomes = tryDrags(run, at, drags, 0, fans, struckBefore);
    bool fanStruck = std::any_of(outcomes.begin(), outcomes.end(),
                                 [](const TryResult<TryOutcome>& r) { return r.ran && r.value.status == TryOutcome::Strike; });
    if (fanStruck && o_.skipRing) {
      drags.resize(fans);
    } else {
      auto ring = tryDrags(run, at, drags, fans, drags.size(), struckBefore);
      outcomes.insert(outcomes.end(), ring.begin(), ring.end());
    }
    tries_ += static_cast<long>(drags.size());
    if (o_.verbose) {
      int fails = 0, misses = 0, strikes = 0;
      for (const auto& r : outcomes)
        (r.value.status == TryOutcome::Failed ? fails : r.value.status == TryOutcome::Miss ? misses : strikes)++;
      std::fprintf(stderr, "    wait %d (frame %d): %zu drags, %d strike, %d miss, %d fail\n", wait, at, drags.size(),
                   strikes, misses, fails);
    }
    bool any = false;
    for (size_t i = 0; i < outcomes.size(); ++i) {
      const auto& r = outcomes[i];
      if (!r.ran || r.value.status != TryOutcome::Strike) continue;
      SearchState s = from;
      s.shots.push_back({at, drags[i]});
      s.hitFrame = r.value.hitFrame;
      s.nextFrame = r.value.hitFrame + 1 + o_.gapFrames;
      s.struck = r.value.struck;
      s.complete = r.value.complete;
      s.clock = r.value.clock;
      found.push_back(std::move(s));
      earliest = std::min(earliest, r.value.hitFrame);
      any = true;
    }
    return any;
  }

  // The waits are scanned coarsely at first, the step doubling (up to eight times the fine
  // step) after every four waits that strike nothing (a target hidden behind a hazard stays hidden for a while); once one
  // strikes, the gap before it and a few waits after it are tried at the fine step, in a
  // fresh run of the level, since a run only goes forward.
  std::vector<SearchState> expand(const SearchState& from, uint64_t salt, int bound) {
    std::vector<SearchState> found;
    int earliest = bound;
    int struckBefore = 0;
    int firstStriking = -1, before = -1, step = o_.waitStep;
    {
      LevelRun run(o_.source, scriptOf(o_.prelude, from.shots));
      run.advanceTo(from.nextFrame);
      if (run.state().failed) return found;
      struckBefore = run.state().struck;
      int misses = 0;
      for (int w = 0; w <= o_.maxWait && from.nextFrame + w + kDragFrames <= earliest; w += step) {
        run.advanceTo(from.nextFrame + w);
        if (run.state().failed) break;  // something ended the attempt while the planet waited
        if (tryWait(run, from, w, struckBefore, salt, found, earliest)) {
          firstStriking = w;
          break;
        }
        before = w;
        if (++misses % 4 == 0 && step < 8 * o_.waitStep) step *= 2;
      }
    }
    if (firstStriking >= 0) {
      std::vector<int> fine;
      for (int w = before + o_.waitStep; w < firstStriking; w += o_.waitStep)
        if (w > before && (w - before) % step != 0) fine.push_back(w);
      for (int k = 1; k <= o_.extraWaits; ++k) fine.push_back(firstStriking + k * o_.waitStep);
      std::sort(fine.begin(), fine.end());
      if (!fine.empty()) {
        LevelRun run(o_.source, scriptOf(o_.prelude, from.shots));
        for (int w : fine) {
          if (w > o_.maxWait || from.nextFrame + w + kDragFrames > earliest) break;  // a later press strikes later
          run.advanceTo(from.nextFrame + w);
          if (run.state().failed) break;
          tryWait(run, from, w, struckBefore, salt, found, earliest);
        }
      }
    }
    if (o_.verbose)
      std::fprintf(stderr, "  shot %zu from frame %d: %zu strikes, first at frame %d, %ld tries so far\n",
                   from.shots.size() + 1, from.nextFrame, found.size(), found.empty() ? -1 : earliest, tries_);
    std::stable_sort(found.begin(), found.end(), better);
    return distinct(std::move(found), static_cast<size_t>(o_.perState));
  }

  // The board a shot meets depends on which targets are struck and on the frame only (the
  // orbits turn with time, spent planets are out of play), not on the shots that led there.
  // A state whose every wait failed marks that board as dead for a while: a state that struck
  // the same targets and starts soon after it would scan nearly the same waits in vain.
  struct DeadBoard {
    int struck;
    int from;
  };
  bool meetsDeadBoard(const SearchState& s) const {
    return std::any_of(dead_.begin(), dead_.end(), [&](const DeadBoard& b) {
      return b.struck == s.struck && s.nextFrame >= b.from && s.nextFrame <= b.from + o_.maxWait / 2;
    });
  }

  const SearchOptions& o_;
  bool shortcuts_;
  std::vector<DeadBoard> dead_;
  Vec2 lo_, hi_;
  long tries_ = 0;
  long forked_ = 0;
};

}  // namespace

Script scriptOf(const Script& prelude, const std::vector<Shot>& shots) {
  Script s = prelude;
  for (const Shot& shot : shots) addDrag(s, shot.frame, shot.drag);
  return s;
}

SearchResult searchShots(const SearchOptions& options) {
  SearchResult quick = Search(options, true).run();
  if (quick.solved || quick.tries >= options.maxTries || quick.targets == 0) return quick;
  if (options.verbose) std::fprintf(stderr, "  no sequence with shortcuts; searching again without\n");
  SearchOptions rest = options;
  rest.maxTries = options.maxTries - quick.tries;
  SearchResult full = Search(rest, false).run();
  full.tries += quick.tries;
  full.forked += quick.forked;
  if (!full.solved && full.tries >= options.maxTries) full.why = "gave up after " + std::to_string(full.tries) + " tries";
  return full;
}

}  // namespace of::solver
