#pragma once
// The level completion recorders, one class per galaxy (Level_ID, LID_AND, LID_BE, LID_BOD).
// A recorder loads its galaxy's level counter when the level starts, raises it to Level once
// the last planet is struck (counter := max(counter, Level)), and writes it every frame.
// When the level's scene goes, it clears LevelComplete, if the LastPlanet is still there.
#include "campaign/last_planet.h"
#include "progress/mirrored_key.h"
#include "progress/progress_records.h"
#include "progress/progress_writer.h"

namespace of {

class LevelRecorder : public Component, public ProgressWriter {
 public:
  Ref<LastPlanet> lastPlanet;
  int32_t Level = 0;

  void start() override;
  void update() override;
  void onDestroy() override;

  BOOST_DESCRIBE_CLASS(LevelRecorder, (Component), (lastPlanet, Level), (), ())

 protected:
  explicit LevelRecorder(int galaxy) : counter_(galaxyKeys(galaxy).counter) {}

 private:
  ProgressKey counter_;
  MirroredKey stored_;
};

class Level_ID final : public LevelRecorder {
 public:
  Level_ID() : LevelRecorder(0) {}
  BOOST_DESCRIBE_CLASS(Level_ID, (LevelRecorder), (), (), ())
};

class LID_AND final : public LevelRecorder {
 public:
  LID_AND() : LevelRecorder(1) {}
  BOOST_DESCRIBE_CLASS(LID_AND, (LevelRecorder), (), (), ())
};

class LID_BE final : public LevelRecorder {
 public:
  LID_BE() : LevelRecorder(2) {}
  BOOST_DESCRIBE_CLASS(LID_BE, (LevelRecorder), (), (), ())
};

class LID_BOD final : public LevelRecorder {
 public:
  LID_BOD() : LevelRecorder(3) {}
  BOOST_DESCRIBE_CLASS(LID_BOD, (LevelRecorder), (), (), ())
};

}  // namespace of
