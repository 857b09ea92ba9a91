#pragma once
#include "platform/core/registry.h"

namespace of {
// Every component class of the tutorial module, one line each in register.cpp.
void registerTutorial(Registry& r);
}  // namespace of
