#pragma once
// A frame's drawing as a list of calls (triangles, copies, fills), handed to SDL at the end of
// the frame. On a renderer whose output keeps its pixels from one frame to the next (SDL's
// software renderer, drawing into the window's own surface), only what changed is drawn again:
// the calls are matched in order against the last frame's, every call without an equal marks
// its box (where it was and where it is) as changed, and inside those boxes, clipped to them,
// every call that touches them is replayed in order. Outside them every pixel is the result of
// the same calls in the same order as last frame, so it already holds what a full redraw would
// paint there. At 1080 x 1920 the software renderer pays for every blended pixel, and most of
// a level's screen (the starfield, the rings, the sun, the labels) does not change.
// A full-screen translucent fill that changes (a flash fading) would change every pixel: then
// the scene under it is kept in a layer of its own and only the overlay is drawn whole.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/changed_boxes.h"
#include "platform/sdl/scene_layer.h"

namespace of::sdl {

struct DrawCall {
  enum class Kind { Geometry, Copy, Fill } kind = Kind::Geometry;
  SDL_Texture* texture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_Rect src{}, dst{};
  SDL_Color color{};  // a copy's colour and alpha modulation, a fill's colour
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  // The texture's pixels are rewritten between frames (a streaming texture): never equal to
  // last frame's call, whatever its fields say.
  bool changing = false;
  // Worked out when the frame is handed over: the pixels it can touch, and a hash of its fields.
  SDL_Rect bounds{};
  uint64_t hash = 0;
};

class DrawList {
 public:
  explicit DrawList(SDL_Renderer* r);

  // Starts a frame's list (the last frame's is kept to compare with).
  void begin();
  // A call appended to this frame's list; its vectors keep their storage from earlier frames.
  DrawCall& add(DrawCall::Kind kind);
  size_t size() const { return count_; }
  const DrawCall& operator[](size_t i) const { return calls_[i]; }

  // Hands the frame to SDL, clipped to `clip`. `keepsPixels`: the output still holds the last
  // frame this list drew, so only the changed boxes are drawn; otherwise everything is.
  void issue(const SDL_Rect& clip, bool keepsPixels);
  // A texture was destroyed (its address may come back for another picture): calls of the last
  // frame that used it match nothing.
  void textureDestroyed(SDL_Texture* t) { destroyed_.push_back(t); }
  // The surface the renderer draws into, when it is known (the window's, for the software
  // renderer): large translucent fills are then blended straight into it by blendFill.
  void drawsInto(SDL_Surface* target) { target_ = target; }
  // Forget the last frame: the next issue draws everything.
  void invalidate() { previousValid_ = false; }

  // The share of the clip drawn by the last issue (1 when everything was drawn).
  double redrawnShare() const { return redrawnShare_; }
  // Where the last issue drew: its boxes, or the whole clip (none when nothing changed). Outside
  // them the output holds what it held after the frame before.
  const std::vector<SDL_Rect>& drawnRects() const { return drawn_; }

  // What an issue spent, when asked for (measure(true)): each call drawn through SDL is then
  // flushed on the spot, so its time is its own, not the next flush's.
  struct Costs {
    enum Path { Ours, Sdl };
    double ms[3][2] = {};  // by kind of call (Geometry, Copy, Fill) and by who drew it
    int replays[3][2] = {};
    double boxesMs = 0;  // matching the lists and merging the boxes
    double layerMs = 0;  // saving, restoring and compositing the scene layer
    int boxes = 0;
    bool whole = false, layered = false;
    struct Call {
      size_t index = 0;
      DrawCall::Kind kind{};
      bool textured = false;
      SDL_Rect bounds{};
      SDL_Color color{};
      double ms = 0;
      int replays = 0;
    };
    std::vector<Call> dearest;  // the dearest calls, dearest first
  };
  void measure(bool on) { measuring_ = on; }
  const Costs& costs() const { return costs_; }

 private:
  static void finish(DrawCall& c);
  bool same(const DrawCall& now, const DrawCall& before) const;
  // The boxes where the first n calls of this frame differ from the first m of the last frame's.
  void changedBoxes(const SDL_Rect& clip, size_t n, size_t m);
  // Draws the first n calls where they differ from the last frame's first m (all of them past
  // the share where that is no cheaper, or when the output holds nothing); true if drawn whole.
  bool drawChanged(const SDL_Rect& clip, size_t n, size_t m, long long& changed);
  // The first full-screen translucent fill of this frame (a flash, a dimming panel): its index,
  // or the count of calls when there is none.
  size_t overlayIndex(const SDL_Rect& clip) const;
  // The frame drawn as the scene under an overlay and the overlay over it (see SceneLayer).
  void issueOverLayer(const SDL_Rect& clip, size_t overlay);
  // Draws one call into the clip; whose path drew it.
  Costs::Path replay(const DrawCall& c);
  // replay, and when measuring, its time counted to the call at `index`.
  void replayCounted(size_t index);
  void clipTo(const SDL_Rect& r);
  SDL_Renderer* renderer_;
  SDL_Surface* target_ = nullptr;
  SDL_Rect clip_{};
  std::vector<DrawCall> calls_, previous_;
  size_t count_ = 0, previousCount_ = 0;
  bool previousValid_ = false;
  std::vector<SDL_Texture*> destroyed_;
  ChangedBoxes changed_;
  std::vector<SDL_Rect> boxes_;  // this frame's, none overlapping another
  std::vector<SDL_Rect> drawn_;
  double redrawnShare_ = 1;
  // While a full-screen overlay changes, the scene under it is kept in layer_: the last frame's
  // calls before the overlay (the first previousScene_ of them) are what it holds.
  SceneLayer layer_;
  bool layerHoldsScene_ = false;
  size_t previousScene_ = 0;
  // The last frame's overlay (a fill covering the clip), if it had one.
  bool previousOverlay_ = false;
  int overlaySteadyFrames_ = 0;  // frames it has stood still
  SDL_Color previousOverlayColor_{};
  SDL_Rect previousOverlayRect_{};
  bool measuring_ = false;
  Costs costs_;
  std::vector<double> callMs_;
  std::vector<int> callReplays_;
  void gatherCosts();
};

}  // namespace of::sdl
