#pragma once
// The level-select locks, one class per galaxy (LevelsUnlockeds, LU_AND, LU_BE, LU_BOD).
// Counter value k from 2 to 10 opens levels 2 to k: their locks are hidden and their buttons
// shown. Any other value touches nothing (level 1 is always open). The screen only ever
// opens: a counter that falls leaves opened levels open until the scene loads again.
// The counter is loaded at start and written every frame.
#include <array>

#include "platform/core/scene_object.h"
#include "progress/mirrored_key.h"
#include "progress/progress_records.h"
#include "progress/progress_writer.h"

namespace of {

class LevelLocks : public Component, public ProgressWriter {
 public:
  Ref<SceneObject> Lock2, Lock3, Lock4, Lock5, Lock6, Lock7, Lock8, Lock9, Lock10;
  Ref<SceneObject> L2, L3, L4, L5, L6, L7, L8, L9, L10;
  int32_t ValorLevels = 0;

  void start() override;
  void update() override;

  BOOST_DESCRIBE_CLASS(LevelLocks, (Component),
                       (Lock2, Lock3, Lock4, Lock5, Lock6, Lock7, Lock8, Lock9, Lock10, L2, L3, L4, L5, L6, L7, L8, L9,
                        L10, ValorLevels),
                       (), ())

 protected:
  explicit LevelLocks(int galaxy) : counter_(galaxyKeys(galaxy).counter) {}

 private:
  void open(int upTo);
  ProgressKey counter_;
  MirroredKey stored_;
};

class LevelsUnlockeds final : public LevelLocks {
 public:
  LevelsUnlockeds() : LevelLocks(0) {}
  BOOST_DESCRIBE_CLASS(LevelsUnlockeds, (LevelLocks), (), (), ())
};

class LU_AND final : public LevelLocks {
 public:
  LU_AND() : LevelLocks(1) {}
  BOOST_DESCRIBE_CLASS(LU_AND, (LevelLocks), (), (), ())
};

class LU_BE final : public LevelLocks {
 public:
  LU_BE() : LevelLocks(2) {}
  BOOST_DESCRIBE_CLASS(LU_BE, (LevelLocks), (), (), ())
};

class LU_BOD final : public LevelLocks {
 public:
  LU_BOD() : LevelLocks(3) {}
  BOOST_DESCRIBE_CLASS(LU_BOD, (LevelLocks), (), (), ())
};

// A level button of the select screen: loads the level's scene, by scene index.
class StarSystem : public Component {
 public:
  int32_t Level = 0;
  void SelectLevel1();
  BOOST_DESCRIBE_CLASS(StarSystem, (Component), (Level, SelectLevel1), (), ())
};

}  // namespace of
