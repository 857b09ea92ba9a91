// orbitfling in the browser: the page passes its command line in Module.arguments (web/app.js).
#include <cstdio>
#include <span>

#include "app/commands.h"
#include "app/page_arguments.h"

int main(int argc, char** argv) {
  of::CommandLine cl;
  const std::string error = of::readPageArguments(std::span<const char* const>(argv + 1, argc - 1), cl);
  if (!error.empty()) {
    std::fprintf(stderr, "orbitfling: %s\n", error.c_str());
    return of::kExitBadInput;
  }
  return of::runCommandLine(cl, argv[0]);
}
