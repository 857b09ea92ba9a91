#pragma once
#include "platform/core/registry.h"

namespace of {
// Every component class of the campaign module, one line each in register.cpp.
void registerCampaign(Registry& r);
}  // namespace of
