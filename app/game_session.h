#pragma once
// GameSession: one running game without a window: the world with every component class
// and runtime system, the build list, the store and its file. The headless runner, the
// window layer and the tests all drive the game through it.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/core/scripted_input.h"
#include "platform/core/store_file.h"
#include "platform/core/world.h"

namespace of {

struct SessionOptions {
  std::filesystem::path scenesRoot;        // the scenes folder (build.json inside)
  std::optional<std::filesystem::path> dataDir;  // none: the store stays in memory
  uint64_t seed = 1;
  bool echoLog = true;
  const Registry* registry = nullptr;  // default: every class of the game
  // The start scene's load leaves the store file to the first flushIfDue() (a window's, after
  // its first frame is drawn): what it would write is what was just read and the scene's first
  // values, no result of play. Every later scene load writes at once.
  bool startWritesAfterFirstFrame = false;
};

class GameSession {
 public:
  explicit GameSession(const SessionOptions& options);
  ~GameSession();

  World& world() { return *world_; }
  Store& store() { return store_; }
  StoreFile* storeFile() { return file_.get(); }
  const SceneErrors& buildListErrors() const { return buildErrors_; }

  // Loads the start scene by name or index ("" is index 0). Returns the errors.
  SceneErrors start(const std::string& scene);
  // One frame: the given pointer events, then the frame at delta seconds; flushes the store when due.
  void frame(const std::vector<PointerEvent>& events, float delta);
  // The two halves of frame(), for a window that draws in between: the store is written once
  // the frame is on the screen.
  void step(const std::vector<PointerEvent>& events, float delta);
  void flushIfDue();
  // Writes the store file now (quit, background, scene loads) unless the file on disk already
  // holds the store. False when it could not be written (always true without a data folder).
  bool flush();

 private:
  SceneErrors startScene(const std::string& scene);
  void warnAboutUnreadProgress(World& w);
  SessionOptions options_;
  Store store_;
  std::unique_ptr<World> world_;
  std::unique_ptr<StoreFile> file_;
  SceneErrors buildErrors_;
  std::set<std::string> warnedScenes_;
  bool holdWrite_ = false;
};

}  // namespace of
