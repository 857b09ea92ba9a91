#pragma once
// What the command line asks for, and the runners for it.
#include <cstdint>
#include <string>

namespace of {

struct CommandLine {
  std::string scene;
  bool headless = false;
  int64_t frames = -1;  // -1: until quit
  uint64_t seed = 1;
  std::string dataDir;
  std::string input;
  bool printStore = false;
  bool check = false;
  std::string screenshot;
  bool fullscreen = false;
  std::string scenesRoot;
};

int runCommandLine(const CommandLine& cl, const char* argv0);
int runCheck(const std::string& scenesRoot);
int runHeadless(const CommandLine& cl, const std::string& scenesRoot);
// The window layer's entry; returns -1 when the game was built without it.
int runWindow(const CommandLine& cl, const std::string& scenesRoot);

}  // namespace of
