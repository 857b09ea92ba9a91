#include "app/commands.h"

namespace of {
// Built when the window layer is left out (OF_WINDOW=OFF).
int runWindow(const CommandLine&, const std::string&) { return -1; }
std::string writeScreenshot(World&, const std::string&) {
  return "--screenshot needs the window layer, which this build lacks";
}
}  // namespace of
