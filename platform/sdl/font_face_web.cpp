#include "platform/sdl/font_face.h"

namespace of::sdl {

TTF_Font* openFontFace(const std::string& file, int px, std::string& bytes) {
  // Every read FreeType makes of a file (a table when the face opens, each glyph's outline later)
  // is a seek and a read that leave the module for the in-memory file system's JavaScript. Read
  // from a copy in the module's own memory they are plain copies, and the pixels are the same.
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) return nullptr;
  Sint64 size = SDL_RWsize(in);
  if (size <= 0) {
    SDL_RWclose(in);
    SDL_SetError("%s is empty or cannot be measured", file.c_str());
    return nullptr;
  }
  bytes.resize(static_cast<size_t>(size));
  size_t got = SDL_RWread(in, bytes.data(), 1, bytes.size());
  SDL_RWclose(in);
  if (got != bytes.size()) {
    bytes.clear();
    SDL_SetError("%s: read %zu of %lld bytes", file.c_str(), got, static_cast<long long>(size));
    return nullptr;
  }
  SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!mem) return nullptr;
  return TTF_OpenFontRW(mem, 1, px);
}

}  // namespace of::sdl
