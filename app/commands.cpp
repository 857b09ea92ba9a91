/*
 * Turns a parsed command line into a check of the listed scenes, a window run or a headless run.
 * runCommandLine settles the scenes folder once and hands it to the runner it picks. The headless
 * runner keeps one GameSession through its frame loop and then saves, writes the screenshot and
 * prints the store, in that order. The checker builds a fresh session for each scene it loads.
 * Their return values become the program's exit status.
 */
#include "app/commands.h"

#include <cstdio>
#include <iostream>

#include "app/data_paths.h"
#include "app/game_session.h"
#include "app/scene_checks.h"
#include "platform/core/scene_builder.h"

namespace of {

int runCommandLine(const CommandLine& cl, const char* argv0) {
  std::string root = cl.scenesRoot.empty() ? chooseScenesRoot(runningProgramPlaces(argv0)).string() : cl.scenesRoot;
  if (cl.check) return runCheck(root);
  if (!cl.headless) {
    int rc = runWindow(cl, root);
    if (rc != -1) return rc;
    std::printf("orbitfling: this build has no window yet; running headless\n");
  }
  return runHeadless(cl, root);
}

int runHeadless(const CommandLine& cl, const std::string& root) {
  SessionOptions so;
  so.scenesRoot = root;
  so.seed = cl.seed;
  so.dataDir = cl.dataDir.empty() ? defaultDataDir() : std::filesystem::path(cl.dataDir);
  ScriptedInput script;
  if (!cl.input.empty()) {
    std::string err = ScriptedInput::load(cl.input, script);
    if (!err.empty()) {
      std::fprintf(stderr, "orbitfling: %s\n", err.c_str());
      return 2;
    }
  }
  GameSession session(so);
  for (auto& e : session.buildListErrors()) std::fprintf(stderr, "%s\n", e.text().c_str());
  if (hasErrors(session.start(cl.scene))) return 1;
  // The step is fixed, not measured, so 120 frames are 2 seconds of game time however fast the
  // machine runs them.
  const float dt = 1.0f / 60.0f;
  // A negative count runs until the world asks to quit; 0 runs no frame but still reaches the
  // output below.
  for (int64_t f = 0; cl.frames < 0 || f < cl.frames; ++f) {
    session.frame(script.at(static_cast<int>(f)), dt);
    if (session.world().quitRequested()) break;
  }
  session.flush();
  if (!cl.screenshot.empty()) {
    std::string err = writeScreenshot(session.world(), cl.screenshot);
    if (!err.empty()) {
      std::fprintf(stderr, "orbitfling: %s\n", err.c_str());
      return 2;
    }
  }
  if (cl.printStore)
    for (auto& [k, v] : session.store().sorted()) std::printf("%s=%d\n", k.c_str(), v);
  return 0;
}

int runCheck(const std::string& root) {
  SceneErrors listErrors;
  BuildList list = BuildList::load(root, listErrors);
  int errors = 0, warnings = 0;
  auto print = [&](const SceneError& e) {
    std::printf("%s\n", e.text().c_str());
    (e.warning ? warnings : errors)++;
  };
  for (auto& e : listErrors) print(e);
  for (const BuildEntry& entry : list.entries) {
    if (entry.file.empty()) continue;
    SessionOptions so;
    so.scenesRoot = root;
    so.echoLog = false;
    // A session per scene keeps the objects and store values of one scene out of the next one's
    // check. With no dataDir set the store stays in memory, so checking leaves saved progress
    // alone.
    GameSession session(so);
    SceneErrors errs = session.world().loadSceneFromFile(list.pathOf(entry).string(), entry.index, entry.name);
    for (auto& e : errs) print(e);
    if (!hasErrors(errs)) {
      SceneErrors more;
      runSceneChecks(session.world(), entry, more);
      for (auto& e : more) print(e);
    }
  }
  // Warnings alone keep the status at 0: no errors and 3 warnings still pass.
  if (errors) {
    std::printf("%d error(s), %d warning(s) in %zu scene(s)\n", errors, warnings, list.entries.size());
    return 1;
  }
  std::printf("checked %zu scene(s): no errors, %d warning(s)\n", list.entries.size(), warnings);
  return 0;
}

}  // namespace of
