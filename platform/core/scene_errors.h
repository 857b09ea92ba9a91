#pragma once
// Errors found in scene data, each pinned to its file, JSON pointer, object, component and field.
#include <string>
#include <vector>

namespace of {

struct SceneError {
  std::string file;        // "scenes/levels/mw3.json"
  std::string pointer;     // "/objects/4/components/NormalPlanet/NextPlanet"
  std::string objectPath;  // "/Orbit1/Target2"
  std::string component;   // "NormalPlanet"
  std::string field;       // "NextPlanet"
  std::string message;     // "no object at \"/Orbit2/Target9\""
  bool warning = false;    // warnings do not stop a load

  // file:pointer: message
  std::string text() const {
    std::string out = file;
    if (!pointer.empty()) out += ":" + pointer;
    return out + ": " + (warning ? "warning: " : "") + message;
  }
};

using SceneErrors = std::vector<SceneError>;

inline bool hasErrors(const SceneErrors& e) {
  for (auto& x : e)
    if (!x.warning) return true;
  return false;
}

}  // namespace of
