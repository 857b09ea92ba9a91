/*
 * Builds the JSON scene of one level from a checked plan: the frame, the orbits with their targets
 * and hazards, the shoot planets and the progress object. Objects refer to one another by path
 * strings, so the path helpers must agree with the names and nesting that the builders write. The
 * targets form a chain in which each one but the last names its successor, and only the first
 * target and first shot start active. Target indices count from 0 here, orbit and hazard numbers
 * from 1. Nothing is range-checked again, so the plan must satisfy readGalaxy's rules.
 */
#include "tools/levelgen/level_scene.h"

#include <cmath>

namespace of::levelgen {
namespace {

using ojson = nlohmann::ordered_json;

// Three decimals are finer than a pixel and keep the files stable; -0 is written as 0.
double tidy(double v) {
  // 0.12345 becomes 123.45, then 123, then 0.123. A small negative such as -0.0002 rounds to -0,
  // which compares equal to 0.0 and is replaced by it.
  double r = std::round(v * 1000.0) / 1000.0;
  return r == 0.0 ? 0.0 : r;
}

// Whole values stay whole numbers in the file (a speed of 18, not 18.0).
ojson number(double v) {
  // The size limit keeps the cast within range even where long has 32 bits.
  if (v == std::floor(v) && std::fabs(v) < 1e9) return static_cast<long>(v);
  return v;
}

// Turns polar into x, y relative to the orbit centre. Radius 3 at 90 degrees gives [0.0, 3.0];
// tidy removes the tiny remainder that cos leaves there.
ojson onRing(double radius, double degrees) {
  double a = degrees * 3.14159265358979323846 / 180.0;
  return ojson::array({tidy(radius * std::cos(a)), tidy(radius * std::sin(a))});
}

// Orbit 0 maps to the parent object itself, which is where levelScene puts the fixed hazards.
std::string orbitPath(int orbit) { return orbit == 0 ? "/Orbits" : "/Orbits/Orbit" + std::to_string(orbit); }
// Numbers run through the whole level, not per orbit: index 0 on orbit 2 is "/Orbits/Orbit2/T1".
std::string targetPath(const LevelPlan& l, size_t i) {
  return orbitPath(l.targets[i].orbit) + "/T" + std::to_string(i + 1);
}
// h counts from 1; the 0 that a last target keeps in reveals must not be passed in.
std::string hazardPath(const LevelPlan& l, int h) {
  return orbitPath(l.hazards[h - 1].orbit) + "/H" + std::to_string(h);
}
std::string shotPath(size_t i) { return "/ShootPlanets/S" + std::to_string(i + 1); }

// The doubled braces matter: nlohmann reads a list of string-first pairs as an object, while a
// single {"text", text} would become a two-element array.
ojson textOverride(const std::string& text) { return {{"components", {{"Text", {{"text", text}}}}}}; }
ojson restartOverride(int scene) { return {{"components", {{"RestartButton", {{"Level", scene}}}}}}; }

// A colour override for a prefab's sprite; nothing when the look keeps the prefab's colour.
void tint(ojson& components, const std::string& colour, const std::string& glow) {
  // Indexing creates the SpriteRenderer entry, so it happens only for a colour that is set; an
  // untouched components value stays empty, which hazard tests for.
  if (!colour.empty()) components["SpriteRenderer"]["color"] = colour;
  if (!glow.empty()) components["SpriteRenderer"]["glowColor"] = glow;
}

ojson frame(const GalaxyPlan& g, const LevelPlan& l, int scene) {
  const Look& look = g.look;
  std::string last = targetPath(l, l.targets.size() - 1);
  ojson o;
  o["Canvas/LevelName"] = textOverride(g.title + " " + std::to_string(l.number));
  ojson clock;
  clock["Slider"]["maxValue"] = clockLimit(g, l);
  if (!look.clock.empty()) clock["Slider"]["fillColor"] = look.clock;
  clock["Cronometro"]["lastPlanet"] = last;
  o["Canvas/Clock"] = {{"components", clock}};
  o["Canvas/EndMenu/StarHint"] = textOverride("finish in under " + std::to_string(starTime(g, l)) + " s for the star");
  for (const char* panel : {"Canvas/EndMenu", "Canvas/GameOver", "Canvas/PauseMenu"}) {
    // Retry reloads this level's own scene, Levels goes to the galaxy's select screen.
    o[std::string(panel) + "/Retry"] = restartOverride(scene);
    o[std::string(panel) + "/Levels"] = restartOverride(g.selectScene);
  }
  // The tenth level is the galaxy's last, so there is no next one to offer.
  if (l.number == 10) o["Canvas/EndMenu/Next"] = {{"active", false}};
  if (!look.background.empty()) o["Main Camera"] = {{"components", {{"Camera", {{"backgroundColor", look.background}}}}}};
  if (!look.stars.empty()) o["Backdrop"] = {{"components", {{"SpriteRenderer", {{"color", look.stars}}}}}};
  return {{"prefab", "prefabs/level_frame.json"}, {"overrides", o}};
}

ojson sun(const Look& look) {
  ojson s;
  s["name"] = "Sun";
  // Starts hidden; the last target holds the path to it in its "Sun" field.
  s["active"] = false;
  s["components"]["SpriteRenderer"] = {{"shape", "Sun"},      {"size", {1.5, 1.5}},         {"color", look.sun},
                                       {"glow", 1.2},         {"glowColor", look.sunGlow}, {"sortingOrder", 5}};
  s["components"]["Animator"] = {{"controller", "anim/sun.json"}};
  return s;
}

ojson target(const GalaxyPlan& g, const LevelPlan& l, size_t i) {
  const TargetPlan& t = l.targets[i];
  bool last = i + 1 == l.targets.size();
  ojson o;
  o["prefab"] = last ? "prefabs/last_target.json" : "prefabs/target.json";
  o["name"] = "T" + std::to_string(i + 1);
  o["position"] = onRing(l.orbits[t.orbit - 1].radius, t.angle);
  // ordered_json keeps members in a vector, so adding a key to o may invalidate this reference.
  // That is why "active" is set after the last use of c.
  ojson& c = o["components"];
  if (last) {
    c["LastPlanet"] = {{"ActualShootPlanet", shotPath(i)}, {"Sun", "/Orbits/Sun"}};
    tint(c, g.look.last, g.look.lastGlow);
  } else {
    // Index i + 1 is valid because the last target took the other branch. In a level of three, T1
    // names T2 and S2, T2 names T3 and S3, and T3 names the sun.
    c["NormalPlanet"] = {{"ActualShootPlanet", shotPath(i)},
                         {"NextPlanet", targetPath(l, i + 1)},
                         {"NextShootPlanet", shotPath(i + 1)},
                         {"BadCollider", hazardPath(l, t.reveals)}};
    tint(c, g.look.target, g.look.targetGlow);
  }
  if (i > 0) o["active"] = false;
  return o;
}

ojson hazard(const GalaxyPlan& g, const LevelPlan& l, int h) {
  const HazardPlan& s = l.hazards[h - 1];
  // A fixed hazard always carries its own radius, as readLevel demands, so the orbit lookup never
  // sees orbit 0.
  double radius = s.radius ? *s.radius : l.orbits[s.orbit - 1].radius;
  ojson o;
  o["prefab"] = "prefabs/hazard.json";
  o["name"] = "H" + std::to_string(h);
  o["position"] = onRing(radius, s.angle);
  ojson c = ojson::object();
  tint(c, g.look.hazard, g.look.hazardGlow);
  if (!c.empty()) o["components"] = c;
  if (!s.shown) o["active"] = false;
  return o;
}

// The ten hazard references of an orbit's miss indicator: its own hazards and the fixed ones
// in turn, or every hazard of the level when none of those exist.
ojson missWatch(const LevelPlan& l, int orbit) {
  // With H1 on orbit 1, H2 on orbit 2 and H3 fixed, orbit 1 watches H1 and H3, and the ten
  // references alternate between them.
  std::vector<int> watched;
  for (size_t h = 0; h < l.hazards.size(); ++h)
    if (l.hazards[h].orbit == orbit || l.hazards[h].orbit == 0) watched.push_back(static_cast<int>(h) + 1);
  // Besides giving the indicator something to watch, this keeps the modulo below from dividing by
  // zero, as a level has at least one hazard.
  if (watched.empty())
    for (size_t h = 0; h < l.hazards.size(); ++h) watched.push_back(static_cast<int>(h) + 1);
  ojson refs;
  for (int k = 0; k < 10; ++k)
    refs["badCollider" + std::to_string(k + 1)] = hazardPath(l, watched[static_cast<size_t>(k) % watched.size()]);
  return refs;
}

ojson orbit(const GalaxyPlan& g, const LevelPlan& l, int n) {
  const OrbitPlan& s = l.orbits[n - 1];
  ojson o;
  o["prefab"] = "prefabs/orbit.json";
  o["name"] = "Orbit" + std::to_string(n);
  ojson& c = o["components"];
  c["orbitScript"]["moveSpeed"] = number(s.speed);
  // The sprite size is the diameter: radius 2.5 gives 5 by 5.
  c["SpriteRenderer"]["size"] = {tidy(2 * s.radius), tidy(2 * s.radius)};
  if (!g.look.orbit.empty()) c["SpriteRenderer"]["color"] = g.look.orbit;
  c["OrbitChangeCollor"] = missWatch(l, n);
  // Children are picked by orbit but keep their level-wide numbers, so an orbit may hold T1 and T4
  // with no T2.
  ojson children = ojson::array();
  for (size_t i = 0; i < l.targets.size(); ++i)
    if (l.targets[i].orbit == n) children.push_back(target(g, l, i));
  for (size_t h = 0; h < l.hazards.size(); ++h)
    if (l.hazards[h].orbit == n) children.push_back(hazard(g, l, static_cast<int>(h) + 1));
  o["children"] = children;
  return o;
}

}  // namespace

ojson levelScene(const GalaxyPlan& g, const LevelPlan& l) {
  // With firstScene 12, level 4 gets index 15; levels must therefore occupy consecutive scene
  // indices.
  const int scene = g.firstScene + l.number - 1;
  const std::string last = targetPath(l, l.targets.size() - 1);
  ojson doc;
  doc["format"] = 1;
  doc["//"] = levelName(g, l) + ": " + std::to_string(l.targets.size()) + " targets on " +
              std::to_string(l.orbits.size()) + " orbit(s), " + std::to_string(l.hazards.size()) +
              " hazard(s). Scene index " + std::to_string(scene) + ". Made by of_levelgen from tools/levels/; edit there.";
  ojson objects = ojson::array();
  objects.push_back(frame(g, l, scene));

  ojson orbits;
  orbits["name"] = "Orbits";
  orbits["position"] = {number(g.centreX), number(g.centreY)};
  ojson children = ojson::array({sun(g.look)});
  for (int n = 1; n <= static_cast<int>(l.orbits.size()); ++n) children.push_back(orbit(g, l, n));
  // Fixed hazards hang directly under Orbits, beside the rings, so no orbit's moveSpeed applies to
  // them.
  for (size_t h = 0; h < l.hazards.size(); ++h)
    if (l.hazards[h].orbit == 0) children.push_back(hazard(g, l, static_cast<int>(h) + 1));
  orbits["children"] = children;
  objects.push_back(orbits);

  ojson shots = ojson::array();
  // One shot per target under the same number, since shotPath uses the target's index.
  for (size_t i = 0; i < l.targets.size(); ++i) {
    ojson s = {{"prefab", "prefabs/shoot_planet.json"}, {"name", "S" + std::to_string(i + 1)}};
    if (i > 0) s["active"] = false;
    shots.push_back(s);
  }
  objects.push_back({{"name", "ShootPlanets"}, {"children", shots}});

  ojson progress;
  // Level 4 records 5 as the next level; level 10 stays at 10.
  progress[g.recorder] = {{"lastPlanet", last}, {"Level", l.number < 10 ? l.number + 1 : 10}};
  progress["T" + levelName(g, l)] = {{"lastPlanet", last},
                                     {"cronometro", "/Frame/Canvas/Clock"},
                                     {"LevelTime", starTime(g, l)},
                                     {"Star", "/Frame/Canvas/EndMenu/Star"}};
  objects.push_back({{"name", "Progress"}, {"components", progress}});
  doc["objects"] = objects;
  return doc;
}

}  // namespace of::levelgen
