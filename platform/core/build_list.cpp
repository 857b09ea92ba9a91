#include "platform/core/build_list.h"

#include <nlohmann/json.hpp>
#include <map>
#include <set>
#include <system_error>

#include "platform/core/json_text.h"
#include "platform/core/scene_builder.h"

namespace of {
namespace fs = std::filesystem;

namespace {

// Whether a scene file is there, answered from one listing per folder: the list names some fifty
// files in a handful of folders, and asking for each file on its own is a file system call each
// (in the browser a trip out to the file system's JavaScript and back).
class FolderListings {
 public:
  bool exists(const fs::path& file) {
    auto [it, fresh] = folders_.try_emplace(file.parent_path());
    if (fresh) {
      std::error_code ec;
      for (fs::directory_iterator d(it->first, ec), end; !ec && d != end; d.increment(ec)) {
        // A link is only there if what it points at is.
        std::error_code linkEc;
        if (!d->is_symlink(linkEc) || fs::exists(d->path(), linkEc)) it->second.insert(d->path().filename().string());
      }
    }
    return it->second.count(file.filename().string()) != 0;
  }

 private:
  std::map<fs::path, std::set<std::string>> folders_;
};

}  // namespace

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
  FolderListings listings;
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
    else if (!listings.exists(norm))
      errors.push_back({shown, ptr + "/file", "", "", "", "no file \"" + e.file + "\""});
    list.entries.push_back(e);
  }
  return list;
}

}  // namespace of
