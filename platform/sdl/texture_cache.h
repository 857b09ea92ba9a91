#pragma once
// Textures made on demand under a key (a painted body at its pixel size, a background tile
// at its size) and dropped after a second unused, so animated sizes and tints cannot pile up.
#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace of::sdl {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* r) : renderer_(r) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    // Runs of cells (kCell pixels square) holding any visible pixel, row by row: copying only
    // these makes a thin ring as cheap as its line, not its square.
    std::vector<SDL_Rect> parts;
  };
  static constexpr int kCell = 32;
  // The texture under key, made from paint()'s surface (freed here) the first time.
  const Entry& get(const std::string& key, const std::function<SDL_Surface*()>& paint);
  void endFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Slot {
    Entry entry;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Slot> entries_;
  uint64_t frame_ = 0;
};

}  // namespace of::sdl
