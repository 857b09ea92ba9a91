#include "app/game_session.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "app/all_components.h"
#include "app/progress_checks.h"
#include "platform/core/register.h"

namespace of {

GameSession::GameSession(const SessionOptions& options) : options_(options) {
  world_ = std::make_unique<World>(options.registry ? *options.registry : gameRegistry());
  world_->log().setEcho(options.echoLog);
  world_->useStore(store_);
  world_->random().seed(options.seed);
  installCoreSystems(*world_);
  world_->setBuildList(BuildList::load(options.scenesRoot, buildErrors_));
  if (options.dataDir) {
    file_ = std::make_unique<StoreFile>(*options.dataDir, world_->log());
    file_->load(store_);
  }
  // The store is written on every scene load, so a level's results are safe before the next one runs.
  world_->onSceneLoaded = [this](World& w) {
    warnAboutUnreadProgress(w);
    if (holdWrite_) holdWrite_ = false;
    else flush();
  };
}

GameSession::~GameSession() { flush(); }

SceneErrors GameSession::start(const std::string& scene) {
  holdWrite_ = options_.startWritesAfterFirstFrame;
  SceneErrors errors = startScene(scene);
  holdWrite_ = false;  // also when the start scene did not load
  return errors;
}

SceneErrors GameSession::startScene(const std::string& scene) {
  if (scene.empty()) return world_->loadSceneNow(0);
  char* end = nullptr;
  errno = 0;
  long idx = std::strtol(scene.c_str(), &end, 10);
  if (end && *end == '\0') {
    // An index beyond 32 bits names no scene; it must not wrap round to one that exists.
    if (errno == ERANGE || idx < INT32_MIN || idx > INT32_MAX) {
      SceneErrors errs{{"build.json", "", "", "", "",
                        "scene index " + scene + " is outside the build list (" +
                            std::to_string(world_->buildList().entries.size()) + " scenes)"}};
      world_->log().error(errs[0].text());
      return errs;
    }
    return world_->loadSceneNow(static_cast<int>(idx));
  }
  return world_->loadSceneNow(scene);
}

void GameSession::frame(const std::vector<PointerEvent>& events, float delta) {
  step(events, delta);
  flushIfDue();
}

void GameSession::step(const std::vector<PointerEvent>& events, float delta) {
  world_->input().beginFrame(events);
  world_->frame(delta);
}

void GameSession::flushIfDue() {
  if (file_) file_->flushIfDue(store_, world_->time().unscaledTime);
}

bool GameSession::flush() { return !file_ || file_->flush(store_); }

void GameSession::warnAboutUnreadProgress(World& w) {
  // The checker reports this as an error; at run time the scene still plays, so warn, once a scene.
  const BuildEntry* entry = w.buildList().named(w.activeSceneName());
  BuildEntry here = entry ? *entry : BuildEntry{w.activeSceneIndex(), w.activeSceneName(), w.activeSceneName()};
  if (!warnedScenes_.insert(here.name).second) return;
  SceneErrors errs;
  checkProgressWriters(w, here, errs);
  for (auto& e : errs) w.log().error("warning: " + (e.file.empty() ? std::string() : e.file + ": ") + e.message);
}

}  // namespace of
