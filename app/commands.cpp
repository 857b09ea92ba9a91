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

std::string loadScriptedInput(const CommandLine& cl, ScriptedInput& script) {
  if (cl.input.empty()) return "";
  return ScriptedInput::load(cl.input, script);
}

int finishRun(GameSession& session, const CommandLine& cl, int status) {
  bool saved = session.flush();
  if (!cl.screenshot.empty()) {
    std::string err = writeScreenshot(session.world(), cl.screenshot);
    if (!err.empty()) {
      std::fprintf(stderr, "orbitfling: %s\n", err.c_str());
      if (status == kExitOk) status = kExitBadInput;
    }
  }
  if (cl.printStore)
    for (auto& [k, v] : session.store().sorted()) std::printf("%s=%d\n", k.c_str(), v);
  if (!saved) {
    const StoreFile& f = *session.storeFile();
    std::fprintf(stderr, "orbitfling: %s to %s: %s\n",
                 f.savedThisRun() ? "the latest progress of this run could not be saved"
                                  : "none of the progress of this run could be saved",
                 f.file().c_str(), f.failure().c_str());
    if (status == kExitOk) status = kExitNotSaved;
  }
  return status;
}

int runHeadless(const CommandLine& cl, const std::string& root) {
  SessionOptions so;
  so.scenesRoot = root;
  so.seed = cl.seed;
  so.dataDir = cl.dataDir.empty() ? defaultDataDir() : std::filesystem::path(cl.dataDir);
  ScriptedInput script;
  if (std::string err = loadScriptedInput(cl, script); !err.empty()) {
    std::fprintf(stderr, "orbitfling: %s\n", err.c_str());
    return kExitBadInput;
  }
  GameSession session(so);
  for (auto& e : session.buildListErrors()) std::fprintf(stderr, "%s\n", e.text().c_str());
  if (hasErrors(session.start(cl.scene))) return kExitSceneErrors;
  const float dt = 1.0f / 60.0f;
  for (int64_t f = 0; cl.frames < 0 || f < cl.frames; ++f) {
    session.frame(script.at(static_cast<int>(f)), dt);
    if (session.world().quitRequested()) break;
  }
  return finishRun(session, cl, kExitOk);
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
    GameSession session(so);
    SceneErrors errs = session.world().loadSceneFromFile(list.pathOf(entry).string(), entry.index, entry.name);
    for (auto& e : errs) print(e);
    if (!hasErrors(errs)) {
      SceneErrors more;
      runSceneChecks(session.world(), entry, more);
      for (auto& e : more) print(e);
    }
  }
  if (errors) {
    std::printf("%d error(s), %d warning(s) in %zu scene(s)\n", errors, warnings, list.entries.size());
    return 1;
  }
  std::printf("checked %zu scene(s): no errors, %d warning(s)\n", list.entries.size(), warnings);
  return 0;
}

}  // namespace of
