#pragma once
// The buttons of the end-of-level menu, the game-over panels and the pause menu. They act
// only when a button calls them. A scene index or name that the build list lacks is
// reported by the scene loader, and the current scene stays.
#include "platform/core/world.h"

namespace of {

// Loads the scene after the active one in the build list.
class NextLevel : public Component {
 public:
  void ProximoNivel() { world().requestLoad(world().activeSceneIndex() + 1); }
  BOOST_DESCRIBE_CLASS(NextLevel, (Component), (ProximoNivel), (), ())
};

// Loads the scene with index Level (often the level itself, to play it again).
class RestartButton : public Component {
 public:
  int32_t Level = 0;
  void RestartGame() { world().requestLoad(Level); }
  BOOST_DESCRIBE_CLASS(RestartButton, (Component), (Level, RestartGame), (), ())
};

inline constexpr const char* kLevel2SceneName = "Level2";

// Loads the scene named "Level2".
class RestartLevel2 : public Component {
 public:
  void RestartGame() { world().requestLoad(std::string(kLevel2SceneName)); }
  BOOST_DESCRIBE_CLASS(RestartLevel2, (Component), (RestartGame), (), ())
};

// Back to the menu, scene index 0.
class GoToMenuButton : public Component {
 public:
  void RestartGame() { world().requestLoad(0); }
  BOOST_DESCRIBE_CLASS(GoToMenuButton, (Component), (RestartGame), (), ())
};

// Freezes and releases scaled time; the time scale outlives scene loads, so a pause menu
// pairs its scene buttons with ResumeTheGame.
class PauseGame : public Component {
 public:
  void PauseTheGame() { world().setTimeScale(0.0f); }
  void ResumeTheGame() { world().setTimeScale(1.0f); }
  BOOST_DESCRIBE_CLASS(PauseGame, (Component), (PauseTheGame, ResumeTheGame), (), ())
};

class ApplicationManager : public Component {
 public:
  void Quit() { world().quit(); }
  BOOST_DESCRIBE_CLASS(ApplicationManager, (Component), (Quit), (), ())
};

}  // namespace of
