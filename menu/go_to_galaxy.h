#pragma once
// Enters the galaxy on show: the menu's buttons vanish, the selection animation plays, and
// a second later the galaxy's scene replaces the menu. It also hides the hint hand from a
// player who has entered a galaxy before, and keeps that fact (Data.tutorial) in the store.
// It writes "tutorial" every frame without reading it, so its scene needs a SaveSystem.
#include "campaign/parameter_feed.h"
#include "platform/core/render/animator.h"
#include "platform/core/scene_object.h"
#include "progress/mirrored_key.h"
#include "progress/progress_writer.h"

namespace of {

class GoToGalaxy : public Component, public ProgressWriter {
 public:
  Ref<SceneObject> Buttons;
  bool GalaxySelected = false;
  float Tempo = 0.0f;  // seconds since the press
  Ref<SceneObject> Hand;
  int32_t BuildLevel = 0;  // scene index of the galaxy's scene

  void GalaxyButton();
  void start() override { _animator = getComponent<Animator>(); }
  void update() override;

  // The load is asked for on the first frame strictly past this wait.
  static constexpr float kWaitSeconds = 1.0f;

  BOOST_DESCRIBE_CLASS(GoToGalaxy, (Component), (Buttons, GalaxySelected, Tempo, Hand, BuildLevel, GalaxyButton), (),
                       (_animator))

 private:
  Ref<Animator> _animator;
  ParameterFeed galaxySelected_{"GalaxySelected"};
  MirroredKey tutorialStored_;
};

}  // namespace of
