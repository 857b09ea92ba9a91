#pragma once
#include "platform/core/registry.h"

namespace of {
// Every component class of the menu module, one line each in register.cpp.
void registerMenu(Registry& r);
}  // namespace of
