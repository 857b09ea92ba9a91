// of_levelgen: expands the level descriptions (tools/levels/<galaxy>.json) into the level
// scenes and the level table. Running it again on the same descriptions writes the same bytes.
//
//   of_levelgen --levels tools/levels --scenes scenes/levels --doc docs/levels.md
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/levelgen/level_scene.h"
#include "tools/levelgen/levels_doc.h"

namespace {

// Binary mode keeps "\n" from being translated, so the bytes match on all platforms. The flush
// pushes buffered text out before the check, which also catches a file that failed to open.
void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error(path.string() + ": cannot be written");
}

// Turns a level name such as "AND4" into the file name stem "and4".
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::string levels, scenes, doc;
  CLI::App app{"of_levelgen: writes the level scenes and docs/levels.md from the level descriptions"};
  app.add_option("--levels", levels, "folder of the galaxy descriptions")->required();
  app.add_option("--scenes", scenes, "folder the level scenes are written to")->required();
  app.add_option("--doc", doc, "the level table to write")->required();
  // Returns from main by itself on bad arguments or --help.
  CLI11_PARSE(app, argc, argv);
  try {
    // All descriptions are read and checked before the first write, so an error in any of them
    // leaves existing scenes and the table as they were. The order of the codes is also the order
    // of the table.
    std::vector<of::levelgen::GalaxyPlan> galaxies;
    for (const char* code : {"mw", "and", "be", "bod"})
      galaxies.push_back(of::levelgen::readGalaxy((std::filesystem::path(levels) / (std::string(code) + ".json")).string()));
    std::filesystem::create_directories(scenes);
    for (const auto& g : galaxies)
      for (const auto& l : g.levels)
        writeFile(std::filesystem::path(scenes) / (lower(of::levelgen::levelName(g, l)) + ".json"),
                  of::levelgen::levelScene(g, l).dump(1) + "\n");
    // A bare file name has an empty parent path, and then there is no folder to create.
    if (auto parent = std::filesystem::path(doc).parent_path(); !parent.empty()) std::filesystem::create_directories(parent);
    writeFile(doc, of::levelgen::levelsDoc(galaxies));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "of_levelgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
