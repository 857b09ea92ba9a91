#include "app/commands.h"

namespace of {
// Built when the window layer is left out (OF_WINDOW=OFF).
int runWindow(const CommandLine&, const std::string&) { return -1; }
}  // namespace of
