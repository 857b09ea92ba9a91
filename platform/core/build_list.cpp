#include "platform/core/build_list.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/json_text.h"
#include "platform/core/scene_builder.h"

namespace of {
namespace fs = std::filesystem;

BuildList BuildList::load(const fs::path& root, SceneErrors& errors) {
  BuildList list;
  list.root = root;
  fs::path file = root / "build.json";
  std::string shown = file.string();
  std::string text;
  if (std::string err = readDataFile(file, kMaxDataFileBytes, text); !err.empty()) {
    errors.push_back({shown, "", "", "", "", "cannot open the build list: it " + err});
    return list;
  }
  nlohmann::json doc;
  if (std::string err = parseJsonText(text, doc); !err.empty()) {
    errors.push_back({shown, "", "", "", "", "malformed JSON at " + err});
    return list;
  }
  const char* shape = "expected {\"format\": 1, \"scenes\": [{\"name\": ..., \"file\": ...}]}";
  if (!doc.is_object()) {
    errors.push_back({shown, "", "", "", "", shape});
    return list;
  }
  if (auto format = doc.find("format"); format == doc.end() || jsonInt32(*format) != 1) {
    errors.push_back({shown, "/format", "", "", "", std::string(shape) + "; \"format\" must be the number 1"});
    return list;
  }
  if (auto sc = doc.find("scenes"); sc == doc.end() || !sc->is_array()) {
    errors.push_back({shown, "/scenes", "", "", "", std::string(shape) + "; \"scenes\" must be a list"});
    return list;
  }
  std::set<std::string> names;
  const auto& scenes = doc["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    std::string ptr = "/scenes/" + std::to_string(i);
    const auto& s = scenes[i];
    BuildEntry e;
    e.index = static_cast<int>(i);
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") || !s["file"].is_string()) {
      errors.push_back({shown, ptr, "", "", "", "an entry needs \"name\" and \"file\" strings"});
      list.entries.push_back(e);  // keeps later indices where they are
      continue;
    }
    e.name = s["name"].get<std::string>();
    e.file = s["file"].get<std::string>();
    if (!names.insert(e.name).second) errors.push_back({shown, ptr + "/name", "", "", "", "scene name \"" + e.name + "\" appears twice"});
    fs::path rel(e.file);
    fs::path norm = (root / rel).lexically_normal();
    auto rs = root.lexically_normal().string();
    if (rel.is_absolute() || norm.string().rfind(rs, 0) != 0 || e.file.find("..") != std::string::npos)
      errors.push_back({shown, ptr + "/file", "", "", "", "scene file \"" + e.file + "\" leaves the scenes folder"});
    else if (!fs::exists(norm))
      errors.push_back({shown, ptr + "/file", "", "", "", "no file \"" + e.file + "\""});
    list.entries.push_back(e);
  }
  return list;
}

}  // namespace of
