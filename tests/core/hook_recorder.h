#pragma once
// A component that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "platform/core/scene_object.h"

namespace of::test {

std::vector<std::string>& journal();

class HookRecorder : public Component {
 public:
  std::string label;
  Ref<SceneObject> other;
  void awake() override { journal().push_back(label + ":create"); }
  void start() override { journal().push_back(label + ":start"); }
  void update() override { journal().push_back(label + ":tick"); }
  void onDestroy() override { journal().push_back(label + ":destroy"); }
  void Poke() { journal().push_back(label + ":poke"); }
  BOOST_DESCRIBE_CLASS(HookRecorder, (Component), (label, other, Poke), (), ())
};

}  // namespace of::test
