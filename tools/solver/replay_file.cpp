/*
 * Turns a script of pointer events into JSON text and, separately, plays a script to report how
 * the level ends. The check runs the script itself, not the text written from it.
 */
#include "tools/solver/replay_file.h"

#include <nlohmann/json.hpp>

namespace of::solver {

std::string replayJson(const std::string& level, int frames, const Script& script) {
  nlohmann::json events = nlohmann::json::array();
  for (const auto& [frame, list] : script)
    for (const PointerEvent& e : list) {
      const char* kind = e.kind == PointerEvent::Kind::Press  ? "press"
                         : e.kind == PointerEvent::Kind::Move ? "move"
                                                              : "release";
      // Each inner pair starts with a string, so the braces build an object; the casts drop
      // fractions: a press at (412.9, 80.2) in frame 7 gives frame 7 and press [412, 80].
      events.push_back(
          {{"frame", frame}, {kind, {static_cast<int>(e.position.x), static_cast<int>(e.position.y)}}});
    }
  nlohmann::json doc = {{"format", 1}, {"space", "screen"}, {"level", level}, {"frames", frames}, {"events", events}};
  return doc.dump(1) + "\n";
}

ReplayCheck checkReplay(const LevelSource& source, const Script& script, int frames) {
  ReplayCheck c;
  // An event off the screen only raises the flag; the run below still gets the whole script.
  for (const auto& [frame, list] : script)
    for (const PointerEvent& e : list)
      if (!insideScreen(e.position)) c.offScreen = true;
  LevelRun run(source, script);
  run.advanceTo(frames);
  LevelState s = run.state();
  c.complete = s.complete;
  c.failed = s.failed;
  c.clock = run.clock();
  Store& store = run.session().store();
  if (store.has(source.level)) c.star = store.get(source.level);
  return c;
}

}  // namespace of::solver
