/*
 * Applies two scene rules to menus and their buttons. The first looks for buttons that leave a
 * pausable scene without resuming it, comparing their onClick calls with tables of component and
 * operation names. The second looks for galaxy pictures whose Speed is not above zero. Both append
 * findings to the caller's list.
 */
#include "app/menu_checks.h"

#include <string>

#include "menu/galaxy_rotation.h"
#include "platform/core/ui/button.h"
#include "platform/core/world.h"

namespace of {

namespace {

// A call as a button's onClick names it. The match is on text, so renaming a component or
// operation in the scenes means renaming it in the tables below, or the rule silently stops seeing
// it.
struct Operation {
  const char* component;
  const char* operation;
};

// Button operations that replace the current scene (GalaxyButton after a wait of scaled time).
constexpr Operation kSceneChanges[] = {
    {"NextLevel", "ProximoNivel"},       {"RestartButton", "RestartGame"}, {"RestartLevel2", "RestartGame"},
    {"GoToMenuButton", "RestartGame"},   {"StarSystem", "SelectLevel1"},   {"GoToGalaxy", "GalaxyButton"},
};
constexpr Operation kPause{"PauseGame", "PauseTheGame"};
constexpr Operation kResume{"PauseGame", "ResumeTheGame"};

bool is(const ButtonCall& call, const Operation& op) {
  return call.component == op.component && call.operation == op.operation;
}

// Returns the first scene-changing call in onClick order, or null. The pointer leads into
// b.onClick, so it is valid only while that list is unchanged.
const ButtonCall* sceneChange(const Button& b) {
  for (const ButtonCall& call : b.onClick)
    for (const Operation& op : kSceneChanges)
      if (is(call, op)) return &call;
  return nullptr;
}

bool calls(const Button& b, const Operation& op) {
  for (const ButtonCall& call : b.onClick)
    if (is(call, op)) return true;
  return false;
}

}  // namespace

void checkPauseResume(World& world, const BuildEntry& entry, SceneErrors& out) {
  std::vector<Button*> buttons;
  bool pausable = false;
  for (SceneObject* o : world.sceneOrder())
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<Button*>(c.get())) {
        // Buttons are collected first and judged after the walk, because the one that pauses may
        // come later in scene order than one that leaves the scene.
        buttons.push_back(b);
        pausable = pausable || calls(*b, kPause);
      }
  if (!pausable) return;
  for (Button* b : buttons) {
    const ButtonCall* change = sceneChange(*b);
    // The resume call may stand anywhere in onClick, before or after the scene change.
    if (!change || calls(*b, kResume)) continue;
    std::string path = b->gameObject().path();
    out.push_back({entry.file, "", path, "Button", "onClick",
                   path + ": Button.onClick calls " + change->component + "." + change->operation +
                       " but not PauseGame.ResumeTheGame, while this scene can be paused; the scene it loads would "
                       "start with time frozen"});
  }
}

void checkGalaxyRotations(World& world, const BuildEntry& entry, SceneErrors& out) {
  // Written as a negated > so that a NaN Speed is reported too; Speed <= 0 would be false for it.
  for (SceneObject* o : world.sceneOrder())
    if (auto* g = o->getComponent<GalaxyRotation>(); g && !(g->Speed > 0.0f)) {
      std::string path = o->path();
      out.push_back({entry.file, "", path, "GalaxyRotation", "Speed",
                     path + ": GalaxyRotation.Speed is " + std::to_string(g->Speed) +
                         "; it is the hours of one full turn and must be above 0"});
    }
}

}  // namespace of
