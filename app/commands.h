#pragma once
// What the command line asks for, and the runners for it.
#include <cstdint>
#include <string>

namespace of {

class World;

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
// Renders the world's current frame offscreen at 1080 x 1920 and writes it as PNG (the window
// layer's software renderer). Returns "" on success, else what went wrong.
std::string writeScreenshot(World& world, const std::string& file);

}  // namespace of
