#pragma once
// OrbitChangeCollor: an orbit's miss indicator. Once a wall or any of its ten hazards has
// been struck, the orbit's animation goes to its miss state for the rest of the scene.
// "MissBool" is set before the flag is updated, so the animation follows one frame later.
// Several of the ten references usually name the same hazard; one found already is not
// looked up again in the same frame. With the flag fed and nothing it reads changed, it waits
// outside the ticks for the next change (Component::waitForChange).
#include <array>
#include <cstddef>
#include <cstdint>

#include "campaign/bad_collider1_script.h"
#include "campaign/parameter_feed.h"
#include "campaign/parede_system.h"
#include "platform/core/render/animator.h"

namespace of {

class OrbitChangeCollor : public Component {
 public:
  Ref<BadCollider1Script> badCollider1;
  Ref<BadCollider1Script> badCollider2;
  Ref<BadCollider1Script> badCollider3;
  Ref<BadCollider1Script> badCollider4;
  Ref<BadCollider1Script> badCollider5;
  Ref<BadCollider1Script> badCollider6;
  Ref<BadCollider1Script> badCollider7;
  Ref<BadCollider1Script> badCollider8;
  Ref<BadCollider1Script> badCollider9;
  Ref<BadCollider1Script> badCollider10;
  Ref<ParedeSystem> parede;
  bool _missBool = false;

  void start() override {
    _animator = getComponent<Animator>();
    ownAnimator_ = _animator.peek();  // on its own object, so it lives as long as this does
  }
  void update() override;

  BOOST_DESCRIBE_CLASS(OrbitChangeCollor, (Component),
                       (badCollider1, badCollider2, badCollider3, badCollider4, badCollider5, badCollider6, badCollider7,
                        badCollider8, badCollider9, badCollider10, parede, _missBool),
                       (), (_animator))

 private:
  // Raises the flag when the walls' flag or a hazard's is up.
  void look();
  static constexpr size_t kHazards = 10;
  struct Named {  // what a reference names
    ObjectId id{};
    int slot = -2;  // never a reference's slot, so the first frame works the plan out
    bool operator==(const Named& o) const { return id == o.id && slot == o.slot; }
  };
  Ref<Animator> _animator;
  Animator* ownAnimator_ = nullptr;
  ParameterFeed missBool_{"MissBool"};
  std::array<Named, kHazards> named_{};
  std::array<size_t, kHazards> firstNaming_{};  // the first reference naming the same hazard
  std::array<size_t, kHazards> firsts_{};       // the references that are their own first, in order
  size_t distinct_ = 0;
  uint64_t bindsSeen_ = 0;  // the count of reference binds at the last look (never the first)
};

}  // namespace of
