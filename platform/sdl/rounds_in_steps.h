#pragma once
// Round bodies growing or shrinking through sizes not painted yet (a sun swelling as a level is
// won, a struck planet, the rings round it, a system's hazards coming in) would paint a large
// picture in the frame that first shows each size: 2 to 7 ms a picture at 1080 x 1920. Here a
// new size of a look already painted at another size is painted a share a frame (RoundPainter)
// while the nearest painted size stands in, stretched to the new size (nearest pixel). Once
// painted, the picture goes to the paint cache and is drawn as any other, so a body that has
// stopped changing is drawn exactly as if it had been painted at once; only the frames a
// stand-in is shown differ.
//
// On SDL's software renderer the stand-in is resampled into a scratch texture of the new size
// and copied 1:1 (SDL blends a stretched copy at several times the cost); a scratch is written
// only when what it stands in for changes, so a resting stand-in is not drawn again. Elsewhere
// (a GPU) the picture is copied stretched, whole.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/cpu_painter.h"
#include "platform/sdl/paint_cache.h"

namespace of::sdl {

class DrawList;

class RoundsInSteps {
 public:
  // Pictures smaller than this many pixels a side are painted at once (well under a millisecond).
  static constexpr int kSmallestInSteps = 128;
  // Pixels shaded a frame, all bodies together (about a millisecond on a phone's core): a
  // 612-pixel sun in five frames.
  static constexpr long kWorkPerFrame = 12000;

  RoundsInSteps(SDL_Renderer* r, PaintCache& cache, DrawList& list);
  ~RoundsInSteps();
  RoundsInSteps(const RoundsInSteps&) = delete;
  RoundsInSteps& operator=(const RoundsInSteps&) = delete;

  struct StandIn {
    SDL_Texture* texture = nullptr;
    int size = 0;     // the side of the square it fills, centred on the body
    // The runs of cells of that square holding any visible pixel, as PaintCache's.
    const std::vector<SDL_Rect>* parts = nullptr;
    bool rewritten = false;  // the texture's pixels changed since the last frame
    bool stretched = false;  // the painted picture itself, its one part to be stretched over the square (a GPU)
  };
  // The body of `look` under paint-cache key `key`, one of the looks of `family` (the same look
  // at every size): true and a stand-in while its picture is being painted (from the nearest
  // size of the family painted, or for the family's first size the look at half the size,
  // painted at once); false when the caller is to draw it from the cache (painted, or small
  // enough to paint at once). Takes this frame's share of painting.
  bool standIn(const std::string& family, const std::string& key, const RoundLook& look, StandIn& out);
  // Frees the scratches no body used this frame.
  void endFrame();
  // Whether a size of `family` is being painted in steps.
  bool painting(const std::string& family) const {
    auto it = families_.find(family);
    return it != families_.end() && it->second.painter != nullptr;
  }

 private:
  struct Family {
    std::map<float, std::string> painted;  // by radius: sizes the cache has (or had)
    std::unique_ptr<RoundPainter> painter;
    // On the software renderer the painter paints straight into the texture it will be (its
    // pixels held locked meanwhile): finishing it makes no copy.
    SDL_Texture* target = nullptr;
    SDL_Surface* view = nullptr;  // the target's pixels
    std::string painting;  // the key the painter paints
    float paintingRadius = 0;
    uint64_t steppedAt = ~uint64_t{0};
  };
  struct Scratch {
    SDL_Texture* texture = nullptr;
    int size = 0;      // the stand-in's side: its top left size x size of the texture
    int capacity = 0;  // the texture's side
    // The side of the texture's top-left square that may hold pixels not clear: a stand-in
    // written into it clears only what of that square it does not write.
    int held = 0;
    std::vector<SDL_Rect> parts;
    size_t bytes() const { return static_cast<size_t>(capacity) * static_cast<size_t>(capacity) * 4; }
    std::string from;  // the key of the picture it was resampled from
    std::string family;  // of the look it stands in for
    uint64_t usedAt = 0;
  };
  // The painted size nearest `radius` still in the cache (its radius and key), or nullptr.
  using Painted = std::pair<const float, std::string>;
  const Painted* nearestPainted(Family& f, float radius);
  void step(Family& f);
  void startPainting(Family& f, const std::string& key, const RoundLook& look);
  void releaseTarget(Family& f);
  // Paints `look` whole under `key` (the half-size picture that stands in for a look's first
  // size); false when it could not.
  bool paintAtOnce(const std::string& key, const RoundLook& look);
  bool resample(Scratch& s, const PaintCache::Entry& from, float scale);

  SDL_Renderer* renderer_;
  bool software_ = false;
  PaintCache& cache_;
  DrawList& list_;
  std::map<std::string, Family> families_;
  std::map<std::string, Scratch> scratches_;  // by the key they stand in for
  // Textures of scratches no body uses any more (its picture painted, or outgrown), taken again
  // by a stand-in of a size they hold: a body passing a new size each frame, or a body that
  // appears as a level is won, would otherwise make a texture (each large block mapped afresh,
  // its pages faulted in and zeroed by SDL). Kept for a second, at most a screen's worth of
  // pixels (the paint cache's budget over its screens kept), the longest unused going first:
  // kept longer, the menu's would stay resident past its peak.
  std::vector<Scratch> spare_;
  static constexpr uint64_t kSpareFrames = 60;
  void keepSpare(Scratch s);
  void trimSpares();
  // The scratch for the stand-in of `key`, `size` a side: its own, or one of the same family no
  // body drew this frame that holds that size (its pixels to be rewritten), or a new one.
  Scratch& scratchFor(const std::string& family, const std::string& key, int size);
  // A texture for a stand-in of `size`: a spare one that holds it with little to spare, or a new
  // one with room for a few frames' growth.
  bool scratchTexture(Scratch& s, int size);
  std::vector<SDL_Rect> whole_;                // a stand-in copied whole (on a GPU)
  uint64_t frame_ = 0;
  long workLeft_ = kWorkPerFrame;  // this frame's
};

}  // namespace of::sdl
