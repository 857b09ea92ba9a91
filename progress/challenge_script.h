#pragma once
// ChallengeScript: five badges, one per galaxy whose ten stars are all earned and one for all
// forty. It reads the star totals (as the save system last computed them), and only ever
// awards: a badge once shown stays until the scene loads again.
#include "platform/core/scene_object.h"

namespace of {

class ChallengeScript : public Component {
 public:
  Ref<SceneObject> WD1, WD2, WD3, WD4, WD5;  // shown while the challenge is open
  Ref<SceneObject> S1, S2, S3, S4, S5;       // the badge, once met

  void start() override {}
  void update() override;

  BOOST_DESCRIBE_CLASS(ChallengeScript, (Component), (WD1, WD2, WD3, WD4, WD5, S1, S2, S3, S4, S5), (), ())
};

}  // namespace of
