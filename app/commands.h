#pragma once
// What the command line asks for, and the runners for it.
#include <cstdint>
#include <string>

namespace of {

class World;
class GameSession;
class ScriptedInput;

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitSceneErrors = 1;    // the start scene (or --check) found errors
inline constexpr int kExitBadInput = 2;       // bad command line, --input file or screenshot
inline constexpr int kExitNoDisplay = 3;      // a window was asked for and none can be opened
inline constexpr int kExitNotSaved = 4;       // the run's progress could not be saved at its end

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

// Reads --input when given; "" on success, else the message to print (exit kExitBadInput).
std::string loadScriptedInput(const CommandLine& cl, ScriptedInput& script);
// The end of every run, window or not: saves the store, writes --screenshot, prints
// --print-store, and turns a store that could not be saved into kExitNotSaved.
int finishRun(GameSession& session, const CommandLine& cl, int status);

int runCommandLine(const CommandLine& cl, const char* argv0);
int runCheck(const std::string& scenesRoot);
int runHeadless(const CommandLine& cl, const std::string& scenesRoot);
// The window layer's entry; returns -1 when the game was built without it.
int runWindow(const CommandLine& cl, const std::string& scenesRoot);
// Renders the world's current frame offscreen at 1080 x 1920 and writes it as PNG (the window
// layer's software renderer). Returns "" on success, else what went wrong.
std::string writeScreenshot(World& world, const std::string& file);

}  // namespace of
