#include "platform/sdl/font_face.h"

namespace of::sdl {

TTF_Font* openFontFace(const std::string& file, int px, std::string& /*bytes*/) {
  // Buffered file reads are cheap here, and leaving the file on disk keeps its megabyte out of memory.
  return TTF_OpenFont(file.c_str(), px);
}

}  // namespace of::sdl
