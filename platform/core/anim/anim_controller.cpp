/*
 * Loads an animation controller from JSON and answers two questions at run time: what pose a clip
 * has at a time, and which transition leaves a state. The read helpers throw ParseError at the
 * first bad value, and parse turns it into an error text, so a caller gets a whole controller or
 * none. Parameters are read before transitions because conditions are checked against them, and
 * index() runs last because it stores positions in the finished lists. Bool parameters are kept as
 * 0 or 1, so conditions compare plain integers.
 */
#include "platform/core/anim/anim_controller.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/reflect_values.h"

namespace of {
namespace {

using nlohmann::json;

// where is a slash-separated path into the document, such as /states/idle/alpha/0, and what is the
// complaint; parse joins the two.
struct ParseError {
  std::string where, what;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw ParseError{where, what}; }

// Converts one JSON value through the shared reflection reader and turns its failure into a
// ParseError at this path.
template <class V>
V readAs(const json& j, const std::string& where) {
  V v{};
  ValueReader r;
  if (!readValue(v, j, r)) fail(where, r.error());
  return v;
}

// A missing field gives an empty track, which sampleAt takes to mean that the clip leaves that
// part of the pose alone.
template <class V>
Track<V> readTrack(const json& clip, const char* name, const std::string& where) {
  Track<V> t;
  if (!clip.contains(name)) return t;
  const json& keys = clip[name];
  std::string at = where + "/" + name;
  if (!keys.is_array()) fail(at, "expected a list of [time, value] keys");
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string k = at + "/" + std::to_string(i);
    // The time is tested as a double before it is narrowed to float below; the order of the tests
    // also keeps the indexing inside a two-element list.
    if (!keys[i].is_array() || keys[i].size() != 2 || !keys[i][0].is_number() || !fitsFloat(keys[i][0].get<double>()))
      fail(k, "expected [time, value]");
    t.keys.emplace_back(keys[i][0].get<float>(), readAs<V>(keys[i][1], k + "/1"));
  }
  // Sampling and the default clip length rely on ascending times. The sort is stable so that two
  // keys with the same time keep their file order, which decides the direction of a jump.
  std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return t;
}

bool readBool(const json& j, const char* key, bool fallback, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_boolean()) fail(where + "/" + key, std::string("expected true or false, got ") + it->type_name());
  return it->get<bool>();
}

float lerp(float a, float b, float f) { return a + (b - a) * f; }
Vec2 lerp(Vec2 a, Vec2 b, float f) { return {lerp(a.x, b.x, f), lerp(a.y, b.y, f)}; }
Color lerp(Color a, Color b, float f) { return {lerp(a.r, b.r, f), lerp(a.g, b.g, f), lerp(a.b, b.b, f), lerp(a.a, b.a, f)}; }

template <class V>
V sampleTrack(const Track<V>& tr, float t) {
  const auto& k = tr.keys;
  if (t <= k.front().first) return k.front().second;
  for (size_t i = 1; i < k.size(); ++i) {
    // The first key at or after t ends the segment. With two keys at time 1, t = 1 gives the first
    // one's value and a later t starts from the second, so the value jumps.
    if (t <= k[i].first) {
      float span = k[i].first - k[i - 1].first;
      float f = span > 0 ? (t - k[i - 1].first) / span : 1.0f;
      return lerp(k[i - 1].second, k[i].second, f);
    }
  }
  return k.back().second;
}

AnimClip readClip(const json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "expected a clip object");
  // A field outside this list is an error, so a misspelt track name is reported instead of being
  // ignored. A new track needs its name here as well as a read below.
  static const char* known[] = {"length", "loop", "tint", "alpha", "scale", "offset", "rotation"};
  for (auto& item : j.items()) {
    const std::string& key = item.key();  // a named key: the lambda captures it
    if (std::find_if(std::begin(known), std::end(known), [&](const char* n) { return key == n; }) == std::end(known))
      fail(where + "/" + key, "unknown clip field");
  }
  AnimClip c;
  c.loop = readBool(j, "loop", true, where);
  c.tint = readTrack<Color>(j, "tint", where);
  c.alpha = readTrack<float>(j, "alpha", where);
  c.scale = readTrack<Vec2>(j, "scale", where);
  c.offset = readTrack<Vec2>(j, "offset", where);
  c.rotation = readTrack<float>(j, "rotation", where);
  // The default length is the latest key of the five tracks: tracks ending at 0.5 and 2 give 2.
  // Starting from 0 keeps negative key times from making the length negative.
  float last = 0;
  for (float t : {c.tint.empty() ? 0 : c.tint.keys.back().first, c.alpha.empty() ? 0 : c.alpha.keys.back().first,
                  c.scale.empty() ? 0 : c.scale.keys.back().first, c.offset.empty() ? 0 : c.offset.keys.back().first,
                  c.rotation.empty() ? 0 : c.rotation.keys.back().first})
    last = std::max(last, t);
  c.length = last;
  // A written length replaces the derived one. A longer one holds the last values until the end; a
  // shorter one leaves later keys out of reach of clipTime.
  if (j.contains("length")) {
    if (!j["length"].is_number() || !fitsFloat(j["length"].get<double>()) || j["length"].get<float>() < 0)
      fail(where + "/length", "expected seconds >= 0");
    c.length = j["length"].get<float>();
  }
  return c;
}

// Needs ctl.isBool filled already, because the parameter's declared type decides which tests and
// values are accepted.
AnimCondition readCondition(const json& j, const AnimController& ctl, const std::string& where) {
  if (!j.is_object() || !j.contains("parameter") || !j["parameter"].is_string())
    fail(where, "expected {\"parameter\": name, and one of equals, greater, less}");
  AnimCondition c;
  c.parameter = j["parameter"].get<std::string>();
  auto it = ctl.isBool.find(c.parameter);
  if (it == ctl.isBool.end()) fail(where + "/parameter", "no parameter \"" + c.parameter + "\" is declared");
  bool isBool = it->second;
  // Counted over the whole loop, as a second test would overwrite the first in c; none or several
  // are refused after it.
  int tests = 0;
  for (auto [key, test] : {std::pair{"equals", AnimCondition::Test::Equals}, std::pair{"greater", AnimCondition::Test::Greater},
                           std::pair{"less", AnimCondition::Test::Less}}) {
    if (!j.contains(key)) continue;
    ++tests;
    const json& v = j[key];
    c.test = test;
    if (isBool) {
      if (test != AnimCondition::Test::Equals || !v.is_boolean())
        fail(where + "/" + key, "a bool parameter takes \"equals\": true or false");
      c.value = v.get<bool>() ? 1 : 0;
    } else {
      std::optional<int32_t> n = jsonInt32(v);
      if (!n) fail(where + "/" + key, "an int parameter is compared with a whole number of 32 bits");
      c.value = *n;
    }
  }
  if (tests != 1) fail(where, "give exactly one of equals, greater, less");
  return c;
}

}  // namespace

// A looping clip of length 2 maps 5 to 1 and 2 itself to 0, while a one-shot clip stops at its
// length. A loop of length 0 skips fmod, which would give NaN, and returns t unchanged.
float AnimClip::clipTime(float t) const {
  if (loop && length > 0) t = std::fmod(t, length);
  if (!loop && t > length) t = length;
  return t;
}

// Samples at t as given, without wrapping it. Parts without a track keep the defaults of AnimPose.
AnimPose AnimClip::sampleAt(float t) const {
  AnimPose p;
  if (!tint.empty()) p.tint = sampleTrack(tint, t);
  // Multiplied into the tint's alpha, so it must follow the tint: a tint alpha of 0.5 with an
  // alpha track at 0.5 gives 0.25.
  if (!alpha.empty()) p.tint.a *= sampleTrack(alpha, t);
  if (!scale.empty()) {
    Vec2 s = sampleTrack(scale, t);
    p.scale = {s.x, s.y, 1};
  }
  if (!offset.empty()) {
    Vec2 o = sampleTrack(offset, t);
    p.offset = {o.x, o.y, 0};
  }
  if (!rotation.empty()) p.rotation = sampleTrack(rotation, t);
  return p;
}

bool AnimCondition::holds(const std::map<std::string, int32_t>& params) const {
  auto it = params.find(parameter);
  // A parameter absent from the map counts as 0, which is also false for a bool.
  int32_t v = it == params.end() ? 0 : it->second;
  switch (test) {
    case Test::Equals: return v == value;
    case Test::Greater: return v > value;
    case Test::Less: return v < value;
  }
  return false;
}

// On failure the result is empty and error holds the reason; on success error is left untouched.
std::optional<AnimController> AnimController::parse(const std::string& text, std::string& error) {
  json j;
  if (std::string err = parseJsonText(text, j, /*allowComments=*/false); !err.empty()) {
    error = " not valid JSON at " + err;
    return std::nullopt;
  }
  try {
    if (!j.is_object()) fail("", "expected an object");
    AnimController c;
    if (j.contains("parameters")) {
      if (!j["parameters"].is_object()) fail("/parameters", "expected {name: default}");
      for (auto& [name, v] : j["parameters"].items()) {
        if (v.is_boolean()) {
          c.isBool[name] = true;
          c.defaults[name] = v.get<bool>() ? 1 : 0;
        } else if (std::optional<int32_t> n = jsonInt32(v)) {
          c.isBool[name] = false;
          c.defaults[name] = *n;
        } else {
          fail("/parameters/" + name, "a default is true/false (bool) or a whole number (int)");
        }
      }
    }
    if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
      fail("/states", "expected at least one state {name: clip}");
    for (auto& [name, clip] : j["states"].items()) {
      // Reserved because a transition's "from" uses the word as a wildcard.
      if (name == "any") fail("/states/any", "\"any\" names every state in transitions; pick another name");
      c.states[name] = readClip(clip, "/states/" + name);
    }
    if (!j.contains("initial") || !j["initial"].is_string()) fail("/initial", "expected the name of the first state");
    c.initialState = j["initial"].get<std::string>();
    // Checked here so that later lookups of the initial state by name find a clip.
    if (!c.states.count(c.initialState)) fail("/initial", "no state \"" + c.initialState + "\"");
    if (j.contains("transitions")) {
      const json& ts = j["transitions"];
      if (!ts.is_array()) fail("/transitions", "expected a list");
      // Two lists put any-state transitions ahead of the rest while each group keeps its file
      // order. If the file lists A to B and then any to C, C is tried first.
      std::vector<AnimTransition> fromAny, fromOne;
      for (size_t i = 0; i < ts.size(); ++i) {
        std::string at = "/transitions/" + std::to_string(i);
        const json& t = ts[i];
        if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") || !t["to"].is_string())
          fail(at, "expected {\"from\": state or \"any\", \"to\": state, \"when\": [...]}");
        AnimTransition tr;
        tr.from = t["from"].get<std::string>();
        tr.to = t["to"].get<std::string>();
        // From here on an empty from stands for any state; both next() and index() test for that.
        if (tr.from == "any") tr.from.clear();
        else if (!c.states.count(tr.from)) fail(at + "/from", "no state \"" + tr.from + "\"");
        if (!c.states.count(tr.to)) fail(at + "/to", "no state \"" + tr.to + "\"");
        tr.afterClip = readBool(t, "afterClip", false, at);
        if (t.contains("when")) {
          if (!t["when"].is_array()) fail(at + "/when", "expected a list of conditions");
          for (size_t k = 0; k < t["when"].size(); ++k)
            tr.conditions.push_back(readCondition(t["when"][k], c, at + "/when/" + std::to_string(k)));
        }
        (tr.from.empty() ? fromAny : fromOne).push_back(std::move(tr));
      }
      c.transitions = std::move(fromAny);
      c.transitions.insert(c.transitions.end(), fromOne.begin(), fromOne.end());
    }
    // Must come after transitions has its final order, since the lists it builds hold positions in
    // that vector.
    c.index();
    return c;
  } catch (const ParseError& e) {
    error = (e.where.empty() ? std::string("/") : e.where) + ": " + e.what;
    return std::nullopt;
  } catch (const json::exception& e) {  // every value is checked first; this keeps a slip from ending the game
    error = std::string("/: unexpected JSON: ") + e.what();
    return std::nullopt;
  }
}

// The first transition that passes wins, so list order is priority. One without conditions passes
// at once, or when the clip has finished if afterClip is set. The returned pointer refers into
// transitions and lasts only as long as that vector is unchanged.
const AnimTransition* AnimController::next(const std::string& state, float t,
                                           const std::map<std::string, int32_t>& params) const {
  auto clip = states.find(state);
  for (const AnimTransition& tr : transitions) {
    if (!tr.from.empty() && tr.from != state) continue;
    if (tr.from.empty() && tr.to == state) continue;  // an any-state transition does not restart its own target
    if (tr.afterClip && clip != states.end() && !clip->second.finished(t)) continue;
    bool ok = std::all_of(tr.conditions.begin(), tr.conditions.end(), [&](auto& c) { return c.holds(params); });
    if (ok) return &tr;
  }
  return nullptr;
}

// The index is the state's position in the iteration order of states, the same order index() uses
// for leaving; an unknown name gives -1.
int AnimController::stateIndex(const std::string& state) const {
  auto it = states.find(state);
  return it == states.end() ? -1 : static_cast<int>(std::distance(states.begin(), it));
}

// Rebuilds the tables from scratch, so it has to run again after a change to states or
// transitions. leaving[s] lists, in priority order, the transitions that may leave state s;
// targets[i] is the state index transition i leads to.
void AnimController::index() {
  leaving.assign(states.size(), {});
  targets.clear();
  size_t s = 0;
  for (auto& [name, clip] : states) {
    for (size_t i = 0; i < transitions.size(); ++i) {
      const AnimTransition& tr = transitions[i];
      // As next() skips: another state's transition, or an any-state one into this state.
      if (tr.from.empty() ? tr.to != name : tr.from == name) leaving[s].push_back(i);
    }
    ++s;
  }
  for (const AnimTransition& tr : transitions) targets.push_back(stateIndex(tr.to));
}

// Picks as the named overload does, but walks only the prepared list for this state. state must be
// a valid index, as -1 would turn into a huge subscript, and clip must be that state's own clip
// for afterClip to be judged rightly.
const AnimTransition* AnimController::next(int state, const AnimClip& clip, float t,
                                           const std::map<std::string, int32_t>& params) const {
  for (size_t i : leaving[static_cast<size_t>(state)]) {
    const AnimTransition& tr = transitions[i];
    if (tr.afterClip && !clip.finished(t)) continue;
    bool ok = std::all_of(tr.conditions.begin(), tr.conditions.end(), [&](auto& c) { return c.holds(params); });
    if (ok) return &tr;
  }
  return nullptr;
}

}  // namespace of
