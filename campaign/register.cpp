#include "campaign/register.h"

namespace of {

void registerCampaign(Registry& r) {
  (void)r;
}

}  // namespace of
