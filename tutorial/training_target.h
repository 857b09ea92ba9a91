#pragma once
// A target planet of the training level: the first contact counts it (SumCol 1), and its
// hit animation follows the flag. gameSystem2's animation reads "colidido2".
#include "campaign/parameter_feed.h"
#include "platform/core/render/animator.h"
#include "platform/core/scene_object.h"

namespace of {

class TrainingTarget : public Component {
 public:
  bool _colidido = false;
  int32_t SumCol = 0;

  void start() override { _animator = getComponent<Animator>(); }
  void update() override {
    if (Animator* a = _animator.get()) colidido_.setBool(*a, _colidido);
  }
  // Whatever touched it; later contacts change nothing, so a target counts once.
  void onContactBegin(SceneObject&) override {
    SumCol = 1;
    _colidido = true;
  }

  BOOST_DESCRIBE_CLASS(TrainingTarget, (Component), (_colidido, SumCol), (), (_animator))

 protected:
  explicit TrainingTarget(const char* parameter) : colidido_(parameter) {}

 private:
  Ref<Animator> _animator;
  ParameterFeed colidido_;
};

class gameSystem1 : public TrainingTarget {
 public:
  gameSystem1() : TrainingTarget("colidido") {}
  BOOST_DESCRIBE_CLASS(gameSystem1, (TrainingTarget), (), (), ())
};

class gameSystem2 : public TrainingTarget {
 public:
  gameSystem2() : TrainingTarget("colidido2") {}
  BOOST_DESCRIBE_CLASS(gameSystem2, (TrainingTarget), (), (), ())
};

class gameSystem3 : public TrainingTarget {
 public:
  gameSystem3() : TrainingTarget("colidido") {}
  BOOST_DESCRIBE_CLASS(gameSystem3, (TrainingTarget), (), (), ())
};

}  // namespace of
