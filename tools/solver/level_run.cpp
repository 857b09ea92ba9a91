#include "tools/solver/level_run.h"

#include <cstdio>
#include <cstdlib>

#include "campaign/slingshot.h"
#include "progress/progress_records.h"

namespace of::solver {

LevelRun::LevelRun(const LevelSource& source, Script script) : script_(std::move(script)) {
  // The progress records live for the whole process: a run starts from none, as a new player would.
  zeroProgressRecords();
  SessionOptions so;
  so.scenesRoot = source.scenes;
  so.echoLog = false;
  so.seed = source.seed;
  session_ = std::make_unique<GameSession>(so);
  SceneErrors errors = session_->start(source.level);
  if (hasErrors(errors) || session_->world().activeSceneName() != source.level) {
    std::fprintf(stderr, "of_solve: level %s does not load from %s\n", source.level.c_str(), source.scenes.c_str());
    std::exit(1);
  }
  watch_ = std::make_unique<LevelWatch>(session_->world());
  for (SceneObject* o : session_->world().sceneOrder())
    if (auto* l = o->getComponent<SlingshotLauncher>()) {
      dragMin_ = l->minimumpower;
      dragMax_ = l->Maximumpower;
      if (const Rigidbody2D* b = l->rb.get(); b && b->mass() > 0)
        speedPerDrag_ = l->BallPower / b->mass() / 60.0f;
      break;
    }
}

void LevelRun::step() {
  static const std::vector<PointerEvent> none;
  auto it = script_.find(frame_);
  session_->frame(it == script_.end() ? none : it->second, 1.0f / 60.0f);
  watch_->observe();
  ++frame_;
}

Flight LevelRun::foreseeDrag(Drag d) const {
  // Input still to come would act on the flight: only a drag into quiet frames is foreseen.
  if (script_.lower_bound(frame_) != script_.end()) return Flight::Unsure;
  std::vector<Vec2> path = dragPath(d);
  return path.empty() ? Flight::Unsure : watch_->launchAhead(path.front(), path.back(), kDragFrames);
}

void LevelRun::advanceTo(int frame) {
  while (frame_ < frame) step();
}

}  // namespace of::solver
