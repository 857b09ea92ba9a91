/*
 * Reads name and value pairs through a table that ties each accepted name to the CommandLine field
 * it fills, and stops at the first fault.
 */
#include "app/page_arguments.h"

#include <array>
#include <string_view>

namespace of {

std::string readPageArguments(std::span<const char* const> args, CommandLine& cl) {
  struct Option {
    std::string_view name;
    std::string* value;
    // Kept apart from the value because an empty value is accepted: --scene "" and then another
    // --scene is still a repeat.
    bool seen = false;
  };
  std::array<Option, 4> options{{{"--scenes", &cl.scenesRoot},
                                 {"--data-dir", &cl.dataDir},
                                 {"--scene", &cl.scene},
                                 {"--input", &cl.input}}};
  // A pair moves i by two, once here and once where the value is taken.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    Option* option = nullptr;
    for (Option& o : options)
      if (o.name == arg) option = &o;
    if (!option)
      return "unknown argument " + std::string(arg) + " (the page passes only --scenes, --data-dir, --scene, --input)";
    if (option->seen) return std::string(arg) + " is given twice";
    // A following option is not a value, as on the desktop's command line.
    if (i + 1 == args.size() || std::string_view(args[i + 1]).starts_with("--"))
      return std::string(arg) + " needs a value";
    *option->value = args[++i];
    option->seen = true;
  }
  return "";
}

}  // namespace of
