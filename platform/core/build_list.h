#pragma once
// The build list (scenes/build.json): scene index -> name and file.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/scene_errors.h"

namespace of {

struct BuildEntry {
  int index = 0;
  std::string name;
  std::string file;  // relative to the scenes folder
};

struct BuildList {
  std::filesystem::path root;  // the scenes folder
  std::vector<BuildEntry> entries;

  const BuildEntry* at(int index) const {
    return index >= 0 && static_cast<size_t>(index) < entries.size() ? &entries[static_cast<size_t>(index)] : nullptr;
  }
  const BuildEntry* named(const std::string& name) const {
    for (auto& e : entries)
      if (e.name == name) return &e;
    return nullptr;
  }
  std::filesystem::path pathOf(const BuildEntry& e) const { return root / e.file; }
  // Reads root/build.json. Every problem is reported; entries that are sound are kept.
  static BuildList load(const std::filesystem::path& scenesRoot, SceneErrors& errors);
};

}  // namespace of
