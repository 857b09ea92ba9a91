#pragma once
// Where the game finds the data it reads at run time (the scenes folder). An installed game
// looks next to its own program (bin/../share/orbitfling/scenes); a program still in the
// build tree uses the source tree's scenes; $ORBITFLING_SCENES and --scenes override both.
#include <filesystem>
#include <string>

namespace of {

struct DataPlaces {
  std::string scenesOverride;             // $ORBITFLING_SCENES; "" when unset
  std::filesystem::path programDir;       // the folder holding the running program
  std::filesystem::path dataFromProgram;  // from that folder to the installed data ("../share/orbitfling")
  std::filesystem::path buildDir;         // the build tree this program was made in
  std::filesystem::path sourceScenes;     // that build's source scenes
};

// The scenes folder for these places. When nothing is found, the installed place, so the
// error that follows names where the data was expected.
std::filesystem::path chooseScenesRoot(const DataPlaces& places);
// The places of the running program (its own path from /proc/self/exe, else argv0).
DataPlaces runningProgramPlaces(const char* argv0);

}  // namespace of
