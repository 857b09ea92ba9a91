#pragma once
// The browser build's command line. The page builds it itself (the scenes and save folders, and
// the start scene and replay it took from the address), so a small reader of those four options
// stands in for the desktop's full parser, whose code the browser would otherwise compile before
// the first frame.
#include <span>
#include <string>

#include "app/commands.h"

namespace of {

// Reads the arguments after the program's name: --scenes DIR, --data-dir DIR, --scene NAME and
// --input FILE, each at most once and each with its value. Returns "" with `cl` filled, else
// what is wrong, naming the argument (the caller exits with kExitBadInput).
std::string readPageArguments(std::span<const char* const> args, CommandLine& cl);

}  // namespace of
