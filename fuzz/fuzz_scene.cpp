// The scene loader with the shipped prefabs: the fuzzed bytes are a scene file loaded into a
// running game (every component class, the shipped build list) and, when it loads, put
// through the scene checks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/game_session.h"
#include "app/scene_checks.h"

namespace {
of::GameSession& session() {
  static of::GameSession* s = [] {
    of::SessionOptions so;
    so.scenesRoot = OF_FUZZ_SCENES;
    so.echoLog = false;
    auto* made = new of::GameSession(so);
    made->world().log().setCaptureLimit(1000);
    return made;
  }();
  return *s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  of::GameSession& s = session();
  s.world().log().clear();
  std::string text(reinterpret_cast<const char*>(data), size);
  of::SceneErrors errors = s.world().loadSceneFromJson(text, "fuzz.json");
  if (!of::hasErrors(errors)) {
    of::SceneErrors more;
    of::runSceneChecks(s.world(), of::BuildEntry{8, "MW1", "fuzz.json"}, more);
  }
  return 0;
}
