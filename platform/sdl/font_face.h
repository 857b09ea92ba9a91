#pragma once
// Opening a font face for the text cache. Where the files live decides how: on the desktop
// FreeType reads the file as it needs it; in the browser the file is read into memory once first.
#include <SDL_ttf.h>

#include <string>

namespace of::sdl {

// Opens `file` at `px` pixels, or returns nullptr (TTF_GetError() says why). `bytes` may be
// filled with the file's contents, which the face reads from until it is closed: keep it alive
// and unmoved for as long as the face is open.
TTF_Font* openFontFace(const std::string& file, int px, std::string& bytes);

}  // namespace of::sdl
