#pragma once
// An animation state machine read from scenes/anim/*.json (format in docs/animation.md):
// parameters with their defaults, states with keyframed clips, and transitions guarded by
// conditions on the parameters, from one state or from any state.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/render/animator.h"

namespace of {

// One animated channel: keys sorted by time, linear in between, held past the ends.
template <class V>
struct Track {
  std::vector<std::pair<float, V>> keys;
  bool empty() const { return keys.empty(); }
};

struct AnimClip {
  float length = 0;  // seconds; 0: the last key's time
  bool loop = true;
  Track<Color> tint;
  Track<float> alpha;
  Track<Vec2> scale;
  Track<Vec2> offset;
  Track<float> rotation;
  // The pose at t seconds since the clip began (wrapped when looping).
  AnimPose sample(float t) const { return sampleAt(clipTime(t)); }
  // Seconds since the clip began as a time in the clip: wrapped when looping, held at the end otherwise.
  float clipTime(float t) const;
  AnimPose sampleAt(float clipT) const;
  // No track with more than one key: the same pose at every time.
  bool still() const {
    return tint.keys.size() <= 1 && alpha.keys.size() <= 1 && scale.keys.size() <= 1 && offset.keys.size() <= 1 &&
           rotation.keys.size() <= 1;
  }
  // A clip played once has finished at its end; a looping one after its first pass.
  bool finished(float t) const { return t >= length; }
};

struct AnimCondition {
  enum class Test { Equals, Greater, Less };
  std::string parameter;
  Test test = Test::Equals;
  int32_t value = 0;  // bools are 0 or 1
  bool holds(const std::map<std::string, int32_t>& params) const;
};

struct AnimTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimCondition> conditions;  // all must hold
  bool afterClip = false;                 // also wait for a clip played once to finish
};

struct AnimController {
  std::map<std::string, int32_t> defaults;  // parameter -> initial value
  std::map<std::string, bool> isBool;
  std::string initialState;
  std::map<std::string, AnimClip> states;
  std::vector<AnimTransition> transitions;  // checked in file order, any-state ones first

  // Parses the file's text; on failure returns nothing and sets error to "field: what".
  static std::optional<AnimController> parse(const std::string& text, std::string& error);
  // The transition to take from state after t seconds in it, or nullptr.
  const AnimTransition* next(const std::string& state, float t, const std::map<std::string, int32_t>& params) const;

  // The same by a state's place in `states` (stateIndex), for the animation layer's every
  // frame: only the transitions that can leave that state are tried, in next()'s order.
  int stateIndex(const std::string& state) const;
  const AnimTransition* next(int state, const AnimClip& clip, float t,
                             const std::map<std::string, int32_t>& params) const;
  // Fills `leaving` and `targets` from the states and transitions (parse does it).
  void index();
  std::vector<std::vector<size_t>> leaving;  // per state: transitions that can leave it
  std::vector<int> targets;                  // per transition: its target's state index
};

}  // namespace of
