// The animation controller loader; a controller that loads is also sampled and stepped.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/anim/anim_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto c = of::AnimController::parse(text, error);
  if (!c) return 0;
  std::map<std::string, int32_t> params = c->defaults;
  std::string state = c->initialState;
  for (float t : {0.0f, 0.25f, 1.0f, 7.5f}) {
    (void)c->states.at(state).sample(t);
    if (const of::AnimTransition* tr = c->next(state, t, params)) state = tr->to;
  }
  return 0;
}
