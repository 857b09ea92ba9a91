#include "campaign/register.h"

#include "campaign/bad_collider1_script.h"
#include "campaign/dgrag_shoot.h"

namespace of {

void registerCampaign(Registry& r) {
  OF_REGISTER(r, DgragShoot);
  OF_REGISTER(r, BadCollider1Script);
}

}  // namespace of
