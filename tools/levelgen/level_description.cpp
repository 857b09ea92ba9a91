/*
 * Turns one galaxy's JSON description into plain structs, stopping with an exception at the first
 * value that breaks a rule. readGalaxy parses the document, reads the galaxy-wide fields, then
 * hands the levels one by one to readLevel, with Reader doing the type checks for both. The star
 * factor has to be read before the levels, because the clock check calls starTime, which may
 * multiply by it. The star time and clock limit are not stored when they are derived; starTime and
 * clockLimit work them out on each call.
 */
#include "tools/levelgen/level_description.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace of::levelgen {
namespace {

using nlohmann::json;

// Every read names where it looks, so a bad description says file and field.
struct Reader {
  // A reference, not a copy: the string has to outlive the Reader. readGalaxy binds it to its own
  // path argument, which does.
  const std::string& file;

  // Being noreturn, it serves as a guard: code after a failed check may dereference an iterator or
  // index an array without an else branch.
  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw std::runtime_error(file + ": " + where + ": " + what);
  }
  const json& need(const json& o, const std::string& where, const char* key) const {
    // On a non-object, find would just return end() and the message would blame a missing field,
    // so the type is checked first.
    if (!o.is_object()) fail(where, "expected an object");
    auto it = o.find(key);
    if (it == o.end()) fail(where, std::string("missing field \"") + key + "\"");
    return *it;
  }
  double number(const json& v, const std::string& where) const {
    if (!v.is_number()) fail(where, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) fail(where, "expected a finite number");
    return d;
  }
  int integer(const json& v, const std::string& where) const {
    // Judges by how the number is written: 3 passes, while 3.0 parses as floating point and is
    // refused.
    if (!v.is_number_integer()) fail(where, "expected a whole number");
    return v.get<int>();
  }
  std::string text(const json& v, const std::string& where) const {
    if (!v.is_string()) fail(where, "expected a string");
    return v.get<std::string>();
  }
  // The fallback applies only when the key is absent. A key that is present must hold a full
  // colour, so an empty string in the file is an error, not a way to ask for the default.
  std::string colour(const json& o, const std::string& where, const char* key, const std::string& fallback) const {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    std::string c = text(*it, where + "." + key);
    // 7 is '#' plus six digits, 9 adds two for alpha. The loop starts after the '#' and stops at
    // the first bad digit: "#12345g" has the right length but fails at index 6.
    bool hex = c.size() == 7 || c.size() == 9;
    for (size_t i = 1; hex && i < c.size(); ++i) hex = std::isxdigit(static_cast<unsigned char>(c[i])) != 0;
    if (!hex || c[0] != '#') fail(where + "." + key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + c + "\"");
    return c;
  }
};

Look readLook(const Reader& r, const json& o, const std::string& where) {
  Look l;
  // Missing colours are legal, so without this check a look of the wrong type could pass as one
  // that sets nothing.
  if (!o.is_object()) r.fail(where, "expected an object");
  l.background = r.colour(o, where, "background", "");
  l.stars = r.colour(o, where, "stars", "");
  l.clock = r.colour(o, where, "clock", "");
  l.orbit = r.colour(o, where, "orbit", "");
  l.target = r.colour(o, where, "target", "");
  l.targetGlow = r.colour(o, where, "targetGlow", "");
  l.last = r.colour(o, where, "last", "");
  l.lastGlow = r.colour(o, where, "lastGlow", "");
  l.hazard = r.colour(o, where, "hazard", "");
  l.hazardGlow = r.colour(o, where, "hazardGlow", "");
  // The sun is not a prefab instance, so its colours fall back to the defaults in Look, not to an
  // empty string.
  l.sun = r.colour(o, where, "sun", l.sun);
  l.sunGlow = r.colour(o, where, "sunGlow", l.sunGlow);
  return l;
}

// Reads orbits, then hazards, then targets: hazards and targets name an orbit by number, and
// targets also name a hazard, so each range check needs the earlier lists complete.
LevelPlan readLevel(const Reader& r, const json& o, const std::string& where, int number) {
  LevelPlan l;
  l.number = number;
  const json& orbits = r.need(o, where, "orbits");
  if (!orbits.is_array() || orbits.empty()) r.fail(where + ".orbits", "expected at least one orbit");
  for (size_t i = 0; i < orbits.size(); ++i) {
    std::string at = where + ".orbits[" + std::to_string(i) + "]";
    OrbitPlan s{r.number(r.need(orbits[i], at, "r"), at + ".r"), r.number(r.need(orbits[i], at, "speed"), at + ".speed")};
    if (s.radius <= 0) r.fail(at + ".r", "an orbit's radius must be above 0");
    l.orbits.push_back(s);
  }
  const int orbitCount = static_cast<int>(l.orbits.size());
  const json& hazards = r.need(o, where, "hazards");
  if (!hazards.is_array() || hazards.empty()) r.fail(where + ".hazards", "expected at least one hazard");
  for (size_t i = 0; i < hazards.size(); ++i) {
    std::string at = where + ".hazards[" + std::to_string(i) + "]";
    HazardPlan h;
    h.orbit = r.integer(r.need(hazards[i], at, "orbit"), at + ".orbit");
    // The upper bound is inclusive because orbits count from 1, and 0 is let through for fixed
    // hazards: with two orbits, 0, 1 and 2 are valid.
    if (h.orbit < 0 || h.orbit > orbitCount) r.fail(at + ".orbit", "no orbit " + std::to_string(h.orbit) + " in this level");
    h.angle = r.number(r.need(hazards[i], at, "at"), at + ".at");
    if (auto it = hazards[i].find("r"); it != hazards[i].end()) h.radius = r.number(*it, at + ".r");
    // Orbit 0 has no ring to take a default radius from; the scene writer would otherwise index
    // the orbits at -1.
    if (h.orbit == 0 && !h.radius) r.fail(at, "a fixed hazard (orbit 0) needs its distance \"r\" from the centre");
    if (auto it = hazards[i].find("shown"); it != hazards[i].end()) {
      if (!it->is_boolean()) r.fail(at + ".shown", "expected true or false");
      h.shown = it->get<bool>();
    }
    l.hazards.push_back(h);
  }
  const json& targets = r.need(o, where, "targets");
  if (!targets.is_array() || targets.empty()) r.fail(where + ".targets", "expected at least one target");
  for (size_t i = 0; i < targets.size(); ++i) {
    std::string at = where + ".targets[" + std::to_string(i) + "]";
    TargetPlan t;
    t.orbit = r.integer(r.need(targets[i], at, "orbit"), at + ".orbit");
    if (t.orbit < 1 || t.orbit > orbitCount) r.fail(at + ".orbit", "no orbit " + std::to_string(t.orbit) + " in this level");
    t.angle = r.number(r.need(targets[i], at, "at"), at + ".at");
    // With three targets, indices 0 and 1 must have "reveals" and index 2 must not. The scene
    // writer relies on this, since it looks up the revealed hazard for all but the last target.
    bool last = i + 1 == targets.size();
    auto it = targets[i].find("reveals");
    if (last && it != targets[i].end()) r.fail(at + ".reveals", "the last target reveals nothing: the level ends with it");
    if (!last) {
      t.reveals = r.integer(r.need(targets[i], at, "reveals"), at + ".reveals");
      if (t.reveals < 1 || t.reveals > static_cast<int>(l.hazards.size()))
        r.fail(at + ".reveals", "no hazard " + std::to_string(t.reveals) + " in this level");
    }
    l.targets.push_back(t);
  }
  if (auto it = o.find("star"); it != o.end()) l.star = r.integer(*it, where + ".star");
  if (auto it = o.find("clock"); it != o.end()) l.clock = r.integer(*it, where + ".clock");
  // A seed is required with tBest and is not read without it.
  if (auto it = o.find("tBest"); it != o.end()) {
    l.tBest = r.number(*it, where + ".tBest");
    l.seed = r.integer(r.need(o, where, "seed"), where + ".seed");
  }
  // starTime dereferences tBest whenever star is empty, so one of the two must be set.
  if (!l.star && !l.tBest) r.fail(where, "needs a measured \"tBest\" (with its \"seed\") or a \"star\" time");
  return l;
}

}  // namespace

GalaxyPlan readGalaxy(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  // The arguments mean no callback, no exceptions and comments allowed. With exceptions off, bad
  // syntax yields a discarded value, which the next line turns into a message with the path.
  json doc = json::parse(in, nullptr, false, true);
  if (doc.is_discarded()) throw std::runtime_error(path + ": not valid JSON");
  Reader r{path};
  GalaxyPlan g;
  g.file = path;
  g.code = r.text(r.need(doc, "/", "galaxy"), "galaxy");
  g.title = r.text(r.need(doc, "/", "title"), "title");
  g.recorder = r.text(r.need(doc, "/", "recorder"), "recorder");
  g.firstScene = r.integer(r.need(doc, "/", "firstScene"), "firstScene");
  g.selectScene = r.integer(r.need(doc, "/", "selectScene"), "selectScene");
  if (auto it = doc.find("starFactor"); it != doc.end()) {
    g.starFactor = r.number(*it, "starFactor");
    if (g.starFactor < 1.5) r.fail("starFactor", "the star time must leave at least half again the best time (1.5)");
  }
  const json& centre = r.need(doc, "/", "centre");
  if (!centre.is_array() || centre.size() != 2) r.fail("centre", "expected [x, y]");
  g.centreX = r.number(centre[0], "centre[0]");
  g.centreY = r.number(centre[1], "centre[1]");
  g.look = readLook(r, r.need(doc, "/", "look"), "look");
  const json& levels = r.need(doc, "/", "levels");
  if (!levels.is_array() || levels.size() != 10) r.fail("levels", "expected the galaxy's ten levels");
  for (size_t i = 0; i < levels.size(); ++i) {
    // Gives both the array index and the level's name, as in "levels[3] (AND4)", since the two
    // differ by one.
    std::string at = "levels[" + std::to_string(i) + "] (" + g.code + std::to_string(i + 1) + ")";
    g.levels.push_back(readLevel(r, levels[i], at, static_cast<int>(i) + 1));
    // The times must leave room: the star above the best time by half again, the clock above the star.
    const LevelPlan& l = g.levels.back();
    // Rounded up because star times are whole seconds: a tBest of 10.2 gives 15.3, so 16 is the
    // lowest star time accepted.
    if (l.tBest && l.star && *l.star < static_cast<int>(std::ceil(*l.tBest * 1.5)))
      r.fail(at + ".star", "the star time must be at least 1.5 x tBest rounded up (" +
                               std::to_string(static_cast<int>(std::ceil(*l.tBest * 1.5))) + " s)");
    // Compares clock >= 1.5 x star in whole numbers. For a star time of 15, a clock of 23 passes
    // (46 against 45) and 22 fails (44). A derived clock is twice the star time and needs no
    // check.
    if (l.clock && *l.clock * 2 < starTime(g, l) * 3)
      r.fail(at + ".clock", "the clock limit must be at least 1.5 x the star time");
  }
  return g;
}

std::string levelName(const GalaxyPlan& g, const LevelPlan& l) { return g.code + std::to_string(l.number); }

// A star time set in the level wins over the derived one. Otherwise a tBest of 10.2 with factor
// 1.5 gives 15.3, rounded up to 16, and a derived clock limit of 32. Needs star or tBest to be
// set, which readLevel ensures.
int starTime(const GalaxyPlan& g, const LevelPlan& l) {
  if (l.star) return *l.star;
  return static_cast<int>(std::ceil(*l.tBest * g.starFactor));
}

int clockLimit(const GalaxyPlan& g, const LevelPlan& l) {
  if (l.clock) return *l.clock;
  return 2 * starTime(g, l);  // the clock's star mark sits in the middle of the bar
}

}  // namespace of::levelgen
