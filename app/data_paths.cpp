#include "app/data_paths.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace of {
namespace {

bool holdsScenes(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(dir / "build.json", ec);
}

fs::path canonicalOrSame(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
}

}  // namespace

fs::path chooseScenesRoot(const DataPlaces& places) {
  if (!places.scenesOverride.empty()) return places.scenesOverride;
  fs::path installed = (places.programDir / places.dataFromProgram / "scenes").lexically_normal();
  if (holdsScenes(installed)) return installed;
  // The build puts its programs one folder below the build folder (app/, tools/, tests/); an
  // install staged inside the build tree sits deeper, and never falls back to the sources.
  bool inBuildTree = !places.buildDir.empty() &&
                     canonicalOrSame(places.programDir).parent_path() == canonicalOrSame(places.buildDir);
  if (inBuildTree && holdsScenes(places.sourceScenes)) return places.sourceScenes;
  return installed;
}

DataPlaces runningProgramPlaces(const char* argv0) {
  DataPlaces p;
  if (const char* env = std::getenv("ORBITFLING_SCENES"); env && *env) p.scenesOverride = env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  p.programDir = exe.parent_path();
  p.dataFromProgram = OF_DATA_FROM_PROGRAM;
  p.buildDir = OF_BUILD_DIR;
  p.sourceScenes = OF_SOURCE_SCENES;
  return p;
}

}  // namespace of
