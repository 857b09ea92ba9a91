/*
 * Turns a colour from scene JSON into four floats and a reference into readable text for dumps.
 */
#include "platform/core/reflect_values.h"

#include "platform/core/scene_object.h"

namespace of {

// The text form gives two hex digits a channel, so "#ff8000" reads as about (1, 0.502, 0, 1). out
// is set only once everything has passed.
bool readColor(Color& out, const nlohmann::json& j, ValueReader& r) {
  if (j.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    std::string s = j.get<std::string>();
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if (s.size() != 7 && s.size() != 9) return r.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    if (s[0] != '#') return r.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    float ch[4] = {1, 1, 1, 1};
    // Steps over the digit pairs: i = 0, 2, 4 and, with nine characters, 6. With seven, alpha
    // keeps its 1.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int a = hex(s[i + 1]), b = hex(s[i + 2]);
      if (a < 0 || b < 0) return r.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
      ch[i / 2] = static_cast<float>(a * 16 + b) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  float v[4] = {1, 1, 1, 1};
  if (!readFloats(v, 4, 3, j, r, "a colour [r, g, b] or [r, g, b, a] (0..1) or \"#rrggbb\"")) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// object() never logs, so a dump doesn't use up the reference's one-time warning.
std::string describeRef(const RefBase& r) {
  SceneObject* o = r.object();
  if (!o) return "(empty)";
  return o->path();
}

}  // namespace of
