#pragma once
// EndReason: on the game-over panel, says why the attempt ended: "Hit a hazard", "Lost in
// space" (the shot crossed a wall) or "Out of time". The first cause seen is kept. It looks
// up the level's hazards itself, so it works for any level the frame is used in.
#include <string>
#include <vector>

#include "campaign/bad_collider1_script.h"
#include "campaign/level_time_limit.h"
#include "campaign/parede.h"
#include "platform/core/ui/graphics.h"

namespace of {

class EndReason : public Component {
 public:
  Ref<Text> label;
  Ref<Text> hint;  // what to try next time
  Ref<LevelTimeLimit> timeLimit;
  std::string reason;  // (state) the text shown, empty until a cause is seen

  void start() override;
  void update() override;

  static constexpr const char* kHazard = "Hit a hazard";
  static constexpr const char* kLost = "Lost in space";
  static constexpr const char* kTime = "Out of time";
  static const char* hintFor(const std::string& reason);

  BOOST_DESCRIBE_CLASS(EndReason, (Component), (label, hint, timeLimit, reason), (), ())

 private:
  std::vector<Ref<BadCollider1Script>> hazards_;
  std::vector<Ref<parede>> walls_;
};

}  // namespace of
