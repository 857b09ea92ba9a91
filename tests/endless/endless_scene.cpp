/*
 * Builds the JSON text of the whole scene that the endless tests load. A helper makes the JSON for
 * one kind of object or component, and endlessScene() joins the results and dumps them to a
 * string. Objects refer to one another by path strings, so renaming one here means changing the
 * helpers that wire to it and the tests that look it up. The slot suffixes are the shared key:
 * slots, shoot planets and the system's per-slot fields are all made from the same list. With the
 * playable option the same objects also get bodies, colliders and launchers, and walls are added.
 */
#include "tests/endless/endless_scene.h"

#include <nlohmann/json.hpp>

namespace of::test {

using nlohmann::json;

// The position in this list is also the index into EndlessSceneOptions::planetIds, so reordering
// it would give slots other numbers. The array is built on the first call and lives for the rest
// of the process, so the reference stays valid.
const std::array<std::string, 14>& endlessSlots() {
  static const std::array<std::string, 14> slots{"1_1", "1_2", "1_3", "1_4", "1_5", "1_6", "2_1",
                                                 "2_2", "2_3", "2_4", "2_5", "2_6", "3_1", "3_2"};
  return slots;
}

namespace {

// Shared by the sun and the slots, so that a turning slot carries its target around the sun.
constexpr float kSunY = 2.0f;
// Shared by the shoot planets and the /Launch marker, so a shoot planet sent back lands where it
// began; the slot tests expect (0, -6, 0).
constexpr float kLaunchY = -6.0f;

// Both helpers read a single character by position, so "2_5" gives orbit 2 and place 5. A suffix
// with a two-digit number would be misread.
int orbitOf(const std::string& slot) { return slot[0] - '0'; }
int placeOf(const std::string& slot) { return slot[2] - '0'; }

json body(const char* type) { return {{"bodyType", type}}; }

// The slot stands at the sun's centre and its target is a child moved out by the ring's radius, so
// the slot's angle alone decides where on the ring the target is.
json slotObject(const std::string& slot, int planetId, bool playable) {
  const int orbit = orbitOf(slot);
  // Gives radii of 1.6, 2.5 and 3.4 for orbits 1 to 3.
  const float radius = 0.7f + 0.9f * static_cast<float>(orbit);
  const int places = orbit == 3 ? 2 : 6;
  // Spreads the places evenly from angle 0: "1_4" gives 360 * 3 / 6 = 180 degrees, and "3_2" gives
  // 360 * 1 / 2 = 180.
  const float angle = 360.0f * static_cast<float>(placeOf(slot) - 1) / static_cast<float>(places);
  json target = {{"name", "Target"},
                 {"active", false},
                 {"position", {radius, 0}},
                 {"components",
                  {{"Animator", json::object()},
                   {"PlanetIDEndlessMode",
                    {{"system", "/System"},
                     {"green", "/Effects"},
                     {"ActualShootPlanet", shootPath(slot)},
                     {"PosicaoInicialShootPlanet", "/Launch"}}}}}};
  if (playable) {
    // Kinematic, so a hit does not push the target off the ring along which its slot carries it.
    target["components"]["Rigidbody2D"] = body("Kinematic");
    target["components"]["CircleCollider2D"] = {{"radius", 0.35}};
  }
  return {{"name", "Slot" + slot},
          {"position", {0, kSunY}},
          {"rotation", {0, 0, angle}},
          {"components",
           {{"OrbitsEndless",
             {{"ActualPlanet", "Target"}, {"ShootPlanet", shootPath(slot)}, {"PlanetID", planetId}, {"system", "/System"}}}}},
          {"children", {target}}};
}

json shootObject(const std::string& slot, bool playable) {
  json shot = {{"name", "Shoot" + slot}, {"active", false}, {"position", {0, kLaunchY}}};
  if (playable) {
    // A bullet body gets continuous collision checks, so a fast shot does not jump through a small
    // target between two physics steps.
    shot["components"] = {{"Rigidbody2D", {{"bodyType", "Dynamic"}, {"bullet", true}}},
                          {"CircleCollider2D", {{"radius", 0.25}}},
                          {"LineRenderer", json::object()},
                          {"DgragShoot",
                           {{"BallPower", 0.35},
                            {"rb", "."},
                            {"minimumpower", {-6, -6}},
                            {"Maximumpower", {6, 6}}}}};
  }
  return shot;
}

// One wiring for the thirteen hazards and the four walls, so touching either has the same result.
json hazardComponent() {
  return {{"GameOver", "/Canvas/GameOver"},
          {"RedEfect", "/Effects/Red"},
          {"ShootPlanets", "/ShootPlanets"},
          {"Sun", "/Sun"},
          {"GreenEffect", "/Effects/G1"}};
}

// Thirteen hazards beside and above the field of play, out of the straight paths from the
// launch point to the orbits.
json hazards(bool playable) {
  json list = json::array();
  for (int k = 1; k <= 13; ++k) {
    // Odd hazards go left and even ones right. The integer division below gives both of a pair the
    // same height: 1 and 2 at -5, 3 and 4 at -3.1, up to 11 and 12 at 4.5. Hazard 13 has no
    // partner and stands in the middle at the top.
    const float side = k % 2 ? -1.0f : 1.0f;
    const float x = k == 13 ? 0.0f : side * 4.0f;
    const float y = k == 13 ? 7.3f : -5.0f + 1.9f * static_cast<float>((k - 1) / 2);
    json h = {{"name", "Hazard" + std::to_string(k)},
              {"active", false},
              {"position", {x, y}},
              {"components", {{"BadColliderEndlessMode", hazardComponent()}}}};
    if (playable) {
      h["components"]["Rigidbody2D"] = body("Static");
      h["components"]["CircleCollider2D"] = {{"radius", 0.3}};
    }
    list.push_back(h);
  }
  return list;
}

// Screen-edge walls that end the run like a hazard, so a missed shot cannot fly on for ever.
json walls() {
  auto wall = [](const char* name, float x, float y, float w, float h) {
    json c = {{"BadColliderEndlessMode", hazardComponent()},
              {"Rigidbody2D", body("Static")},
              {"BoxCollider2D", {{"size", {w, h}}}}};
    return json{{"name", name}, {"position", {x, y}}, {"components", c}};
  };
  // The side walls reach inwards to x = 4.5 either way, clear of the hazards, whose outer edge is
  // at 4.3. The top and bottom walls are 10 wide and overlap the side walls, which leaves no gap
  // in the corners.
  return {{"name", "Walls"},
          {"children",
           {wall("Left", -4.9f, 0, 0.8f, 18), wall("Right", 4.9f, 0, 0.8f, 18), wall("Top", 0, 8.4f, 10, 0.8f),
            wall("Bottom", 0, -8.4f, 10, 0.8f)}}};
}

json systemComponent(const EndlessSceneOptions& o) {
  json c = {{"sunAnimation", "/Sun"},
            {"Planet_ID", o.planetId},
            {"Sun", "/Sun"},
            {"ScoreText1", "/Canvas/Level"},
            {"ScoreText2", "/Canvas/Score"},
            {"HighScoreText", "/Canvas/Best"},
            {"OrbitaAzul1", "/Rings/Ring1"},
            {"OrbitaAzul2", "/Rings/Ring2"},
            {"OrbitaAzul3", "/Rings/Ring3"},
            {"Orbita1", o.orbita1},
            {"Orbita2", o.orbita2},
            {"Orbita3", o.orbita3},
            {"GenereteLevel", o.generateAtStart}};
  // The keys must match the component's field names, capitals included: "1_1" fills
  // ShootPlanet1_1, Planet1_1 and orbitsEndless1_1.
  for (const std::string& s : endlessSlots()) {
    c["ShootPlanet" + s] = shootPath(s);
    c["Planet" + s] = targetPath(s);
    c["orbitsEndless" + s] = slotPath(s);
  }
  return c;
}

}  // namespace

std::string endlessScene(const EndlessSceneOptions& o) {
  json slots = json::array(), shots = json::array();
  for (size_t i = 0; i < endlessSlots().size(); ++i) {
    slots.push_back(slotObject(endlessSlots()[i], o.planetIds[i], o.playable));
    shots.push_back(shootObject(endlessSlots()[i], o.playable));
  }
  json hazardSystem = {{"system", "/System"}, {"overCall", "/Canvas/GameOver"}, {"Planets", "/Planets"}};
  for (int k = 1; k <= 13; ++k) hazardSystem["BadCollider" + std::to_string(k)] = "/Hazards/Hazard" + std::to_string(k);
  auto text = [](const char* name) { return json{{"name", name}, {"components", {{"Text", json::object()}}}}; };
  auto hidden = [](const char* name) { return json{{"name", name}, {"active", false}}; };

  json objects = {
      {{"name", "Main Camera"}, {"components", {{"Camera", json::object()}}}},
      {{"name", "System"}, {"components", {{"EndlessModeSystem", systemComponent(o)}}}},
      {{"name", "Sun"},
       {"position", {0, kSunY}},
       {"components", {{"Animator", json::object()}, {"StartSunAnimation", {{"system", "/System"}}}}}},
      {{"name", "Rings"}, {"children", {hidden("Ring1"), hidden("Ring2"), hidden("Ring3")}}},
      {{"name", "Planets"}, {"children", slots}},
      {{"name", "ShootPlanets"}, {"children", shots}},
      {{"name", "Launch"}, {"position", {0, kLaunchY}}},
      {{"name", "Effects"},
       {"components", {{"GreenEffectSystem", {{"G1", "/Effects/G1"}, {"G2", "/Effects/G2"}}}}},
       {"children", {hidden("G1"), hidden("G2"), hidden("Red")}}},
      {{"name", "Hazards"}, {"children", hazards(o.playable)}},
      {{"name", "HazardSystem"}, {"components", {{"BadCollidersSystem", hazardSystem}}}},
      {{"name", "Canvas"},
       {"children",
        {text("Level"), text("Score"), text("Best"),
         {{"name", "GameOver"}, {"active", false}, {"components", {{"GameOverCall", json::object()}}}}}}}};
  // The walls are active from the start, unlike the hazards, and are not wired to the hazard
  // system, so the slot counter does not affect them.
  if (o.playable) objects.push_back(walls());
  return json{{"format", 1}, {"objects", objects}}.dump();
}

}  // namespace of::test
