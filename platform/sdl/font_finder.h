#pragma once
// Where the UI font lives: the OF_FONT (or OF_FONT_BOLD) environment variable, else
// fontconfig's answer for DejaVu Sans, else the usual install places of DejaVu Sans.
#include <string>

namespace of::sdl {

// "" when no font file can be found.
std::string findFont(bool bold);

}  // namespace of::sdl
