#pragma once
// Every picture the renderer paints on the CPU (round bodies and halos, rounded rectangles,
// background tiles, galaxy pictures) lives here as a texture under a key, painted the first
// time it is asked for. One policy: a picture stays while it was drawn in the last kKeepFrames
// frames, so a body pulsing between a few sizes, or a hit effect growing through the same
// sizes at every hit, paints each size once; over the budget the least recently drawn go
// first (never one drawn this frame).
//
// Keys are chosen so animation cannot make a picture per frame: sizes are quantised
// (quantiseRadius), galaxy pictures are painted once at a power-of-two size and stretched.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace of::sdl {

class DrawList;

class PaintCache {
 public:
  static constexpr uint64_t kKeepFrames = 600;      // ten seconds at 60 frames a second
  // Textures over the budget: the oldest go first. The budget is eight screens' worth of pixels
  // (SceneRenderer sets it from its output: 16 MB for a 540 x 960 window, 63 MB at 1080 x 1920).
  static constexpr size_t kScreensKept = 8;
  void setBudget(size_t bytes) { budget_ = bytes; }
  size_t budget() const { return budget_; }
  static constexpr int kCell = 32;

  explicit PaintCache(SDL_Renderer* r) : renderer_(r) {}
  ~PaintCache();
  PaintCache(const PaintCache&) = delete;
  PaintCache& operator=(const PaintCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    // Runs of cells (kCell pixels square) holding any visible pixel, row by row: copying only
    // these makes a thin ring as cheap as its line, not its square.
    std::vector<SDL_Rect> parts;
  };
  // The texture under key, made from paint()'s surface (freed here) the first time.
  const Entry& get(const std::string& key, const std::function<SDL_Surface*()>& paint);
  bool has(const std::string& key) const { return entries_.count(key) != 0; }
  // Takes `texture` (made by the caller, its pixels those of `pixels`, an ARGB8888 view the caller
  // frees) as the picture under key, as if get() had painted it.
  const Entry& adopt(const std::string& key, SDL_Texture* texture, SDL_Surface* pixels);
  void endFrame();
  // Told of every texture destroyed (a frame's draw list must not take a new picture at the
  // same address for the old one).
  void noteDestroyedIn(DrawList* list) { destroyedInto_ = list; }

  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }
  uint64_t hits() const { return hits_; }
  uint64_t misses() const { return misses_; }
  // What the last frame painted: each picture's key and the milliseconds spent painting it and
  // making its texture (the frame profile lists them for slow frames).
  struct Painted {
    std::string key;
    int w = 0, h = 0;
    double paintMs = 0, textureMs = 0;
  };
  const std::vector<Painted>& paintedLastFrame() const { return paintedLast_; }

 private:
  struct Slot {
    Entry entry;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
  };
  void drop(std::unordered_map<std::string, Slot>::iterator it);
  SDL_Renderer* renderer_;
  DrawList* destroyedInto_ = nullptr;
  std::unordered_map<std::string, Slot> entries_;
  uint64_t frame_ = 0, hits_ = 0, misses_ = 0;
  size_t bytes_ = 0;
  std::vector<Painted> painted_, paintedLast_;
  size_t budget_ = size_t{540} * 960 * 4 * kScreensKept;
};

// The runs of kCell-pixel cells holding any visible pixel, row by row, of a 32-bit surface with
// alpha (the painters' ARGB8888, pictures' RGBA32); the whole surface if it has no alpha.
std::vector<SDL_Rect> visibleParts(SDL_Surface* s);

// A texture of the surface in the format copies are cheapest in (blending on; the caller
// still owns the surface).
SDL_Texture* textureInDrawingFormat(SDL_Renderer* r, SDL_Surface* s);

// A round body's radius in pixels, rounded to a step that grows with it (half a pixel for
// small bodies, up to four pixels for suns): a pulse steps through a handful of sizes.
float quantiseRadius(float pixels);
// The size a galaxy picture is painted at to be drawn `pixels` wide: the next power of two from
// 128 to 1024, so turning and zooming stretch one picture.
int galaxyPaintSize(float pixels);
// An animated tint rounded to 32 levels a channel: a fade or flash steps through a few pictures.
float quantiseTint(float channel);

}  // namespace of::sdl
