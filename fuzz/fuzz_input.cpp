// The scripted input loader (--input files and replays).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/scripted_input.h"

// A script that parses is also asked for its last frame, the upper edge of the lookup; a rejected
// one ends there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  of::ScriptedInput script;
  std::string error = of::ScriptedInput::parse(text, "fuzz.json", script);
  if (error.empty()) (void)script.at(script.lastFrame());
  return 0;
}
