#pragma once
#include "platform/core/registry.h"

namespace of {
// Every component class of the progress module, one line each in register.cpp.
void registerProgress(Registry& r);
}  // namespace of
