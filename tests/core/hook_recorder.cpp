/*
 * Keeps the one journal all recorders share and registers their component.
 */
#include "tests/core/hook_recorder.h"

#include "tests/support/test_world.h"

namespace of::test {
std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}
OF_TEST_COMPONENT(HookRecorder);
}  // namespace of::test
