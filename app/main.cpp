// orbitfling: the game. With a window by default; --headless runs without one at a fixed
// 1/60 s per frame (tests, replays, CI).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "app/commands.h"
#include "app/man_page.h"

// Fills one CommandLine from the options and passes it to runCommandLine, whose result is the exit
// status. Options write straight into the fields of cl, so a field whose option is absent keeps
// its default, such as seed 1.
int main(int argc, char** argv) {
  of::CommandLine cl;
  CLI::App app{"Orbit Fling: press, drag and release to fling a planet at the targets."};
  app.set_version_flag("--version", std::string("orbitfling ") + OF_VERSION);
  app.add_option("--scene", cl.scene, "start scene, by name or index (default: index 0, the menu)");
  app.add_flag("--headless", cl.headless, "run without a window at a fixed 1/60 s per frame");
  // Negative counts are refused, so the default -1, run until quit, is reached by leaving the
  // option out.
  app.add_option("--frames", cl.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", cl.seed, "seed of the random generator");
  app.add_option("--data-dir", cl.dataDir, "folder of the saved progress");
  app.add_option("--input", cl.input, "scripted pointer input (JSON, see docs/input-format.md)");
  app.add_flag("--print-store", cl.printStore, "after the run, print every store key as key=value");
  app.add_flag("--check", cl.check, "load every scene of the build list and report every error");
  app.add_option("--screenshot", cl.screenshot, "write the last frame as PNG");
  app.add_flag("--fullscreen", cl.fullscreen, "open the window fullscreen");
  app.add_option("--scenes", cl.scenesRoot, "the scenes folder (default: found next to the program)");
  bool man = false;  // the build writes the installed man page with it
  // The empty group hides the option from --help, and manPage skips options without a group too.
  app.add_flag("--man", man, "print the manual page (roff) and exit")->group("");
  try {
    // Help and version requests also arrive as exceptions derived from ParseError, so they are
    // caught before it; in the other order --help would print as an error and return 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "orbitfling: %s\nTry orbitfling --help.\n", e.what());
    return 2;
  }
  if (man) {
    std::cout << of::manPage(app, OF_VERSION, OF_RELEASE_DATE);
    return 0;
  }
  return of::runCommandLine(cl, argv[0]);
}
