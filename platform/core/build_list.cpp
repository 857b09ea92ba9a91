#include "platform/core/build_list.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/core/scene_builder.h"

namespace of {
namespace fs = std::filesystem;

BuildList BuildList::load(const fs::path& root, SceneErrors& errors) {
  BuildList list;
  list.root = root;
  fs::path file = root / "build.json";
  std::string shown = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back({shown, "", "", "", "", "cannot open the build list"});
    return list;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    errors.push_back({shown, "", "", "", "", "malformed JSON at " + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0)});
    return list;
  }
  if (!doc.is_object() || doc.value("format", 0) != 1 || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    errors.push_back({shown, "", "", "", "", "expected {\"format\": 1, \"scenes\": [{\"name\": ..., \"file\": ...}]}"});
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
