#pragma once
#include "platform/core/registry.h"

namespace of {
// Every component class of the endless module, one line each in register.cpp.
void registerEndless(Registry& r);
}  // namespace of
