#pragma once
// PlanetIDEndlessMode: on each endless target planet. A strike plays the green effect, sends
// the spent shoot planet back to the launch point and hides it, and moves the system on to
// the next slot; once the system is cleared the target drops its struck look.
#include "campaign/parameter_feed.h"
#include "platform/core/render/animator.h"
#include "platform/core/scene_object.h"

namespace of {

class EndlessModeSystem;
class GreenEffectSystem;

class PlanetIDEndlessMode : public Component {
 public:
  bool _colidido = false;  // struck in the current system; shown through "colidido"
  bool _resetPlanet = false;
  Ref<EndlessModeSystem> system;
  Ref<GreenEffectSystem> green;
  Ref<SceneObject> ActualShootPlanet;          // the shoot planet flung at this target
  Ref<SceneObject> PosicaoInicialShootPlanet;  // marker at the launch point
  Vec3 PosicaoInicial{};                       // the marker's world position, as last read

  void start() override;
  void update() override;
  void onContactBegin(SceneObject& other) override;

  BOOST_DESCRIBE_CLASS(PlanetIDEndlessMode, (Component),
                       (_colidido, _resetPlanet, system, green, ActualShootPlanet, PosicaoInicialShootPlanet,
                        PosicaoInicial),
                       (), (_animator))

 private:
  void sendShootPlanetBack();
  Ref<Animator> _animator;
  ParameterFeed colidido_{"colidido"};
  ParameterFeed resetPlanet_{"resetPlanet"};
};

}  // namespace of
