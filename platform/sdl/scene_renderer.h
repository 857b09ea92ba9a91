#pragma once
// Draws a world into an SDL renderer: the camera's background, world sprites and lines
// (by sorting order, then scene order), then the UI canvas in scene order (later in front).
// The 1080 x 1920 virtual screen is letterboxed into the output.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/paint_cache.h"
#include "platform/sdl/rounds_in_steps.h"

namespace of {
class World;
class SceneObject;
class SpriteRenderer;
class LineRenderer;
class Text;
}  // namespace of

namespace of::sdl {

class GalaxyPainter;

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* r);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws one frame into the whole output (outputWidth x outputHeight pixels); does not present.
  void draw(World& world, int outputWidth, int outputHeight);

  struct Stats {
    int sprites = 0, lines = 0, uiElements = 0, labels = 0, drawCalls = 0;
    int labelsRendered = 0;  // text rendered this frame (shown, or hidden and rendered ahead)
    // Where the frame's drawing went: making its list of calls (painting and text included),
    // handing the list to the renderer, and what comes after (labels rendered ahead).
    double listMs = 0, issueMs = 0, afterMs = 0;
  };
  const Stats& stats() const { return stats_; }
  // The painted pictures: hit and miss counts, bytes held.
  const PaintCache& paintCache() const { return cache_; }
  // Copies each draw call of the following frames, the whole frame's (nullptr stops).
  void recordInto(std::vector<DrawCall>* calls) { record_ = calls; }
  // The share of the screen the last frame drew again (1: all of it; the software renderer
  // draws only what changed).
  double redrawnShare() const { return list_.redrawnShare(); }
  // What the next frames' drawing spends, call by call (DrawList::Costs); measuring flushes
  // each call SDL draws on the spot, so it is for profiling only.
  void measureDrawing(bool on) { list_.measure(on); }
  const DrawList::Costs& drawingCosts() const { return list_.costs(); }
  // The output was drawn over by someone else: the next frame draws all of it.
  void redrawAll() { list_.invalidate(); }
  // Shows the frame drawn last. Into a window, the software renderer puts on screen only the
  // rectangles the frame drew (the window shows the rest already: at 1080 x 1920 sending the
  // whole window to the display costs about a millisecond a frame); any other renderer presents.
  void present();
  // The window lost what it showed (exposed again, restored): the next present sends all of it.
  void presentWholeNext() { presentWhole_ = true; }
  // The output's rectangles the last frame drew into (the whole output when it kept nothing;
  // none when nothing changed).
  const std::vector<SDL_Rect>& changedRects() const { return changed_; }
  // A software renderer made on a surface of its own (not a window's): that surface, so large
  // translucent fills are blended straight into it as into a window's.
  void drawsIntoSurface(SDL_Surface* s) { ownSurface_ = s; }
  // A window's renderer: a galaxy larger than 128 pixels is painted a band a frame while a
  // quarter-size one (128 at least), painted whole with a quarter of the stars so it gives the
  // same light on screen, stands in, so the first frame is not held up by it; a round body
  // passing a size not painted yet is painted a share a frame while the nearest painted size
  // stands in, stretched (RoundsInSteps). Off, every frame shows each galaxy and body as
  // painted at its size (screenshots).
  void paintGalaxiesInSteps(bool on) { galaxiesInSteps_ = on; }

 private:
  struct WorldView;
  void drawSprite(World& world, const WorldView& v, SceneObject& o, const SpriteRenderer& s);
  void drawLine(const WorldView& v, const LineRenderer& l);
  void drawUi(World& world, SceneObject& o, const Letterbox& lb);
  enum class Source { Starfield, Galaxy, Picture };
  SDL_Texture* starfield();
  SDL_Texture* galaxy();
  // A galaxy picture drawn as one stretched copy (turned about y it narrows, mirrored past a
  // quarter turn); false when it is turned in the plane or tiled.
  bool galaxyStretched(const Affine& m, float x0, float y0, float x1, float y1, Vec2 offset, Vec2 tiling, Color c,
                       bool yUp);
  struct Picture {
    SDL_Surface* surface = nullptr;  // RGBA, for sharp copies at other sizes
    SDL_Texture* texture = nullptr;
  };
  const Picture& picture(World& world, const std::string& file);
  // The software renderer stretches with blending at several times the cost of a straight
  // blend, so there a galaxy is first resampled (nearest pixel, mirrored if need be) into a
  // scratch texture of its size on screen and then copied 1:1.
  struct SquashedGalaxy {
    SDL_Surface* master = nullptr;  // ARGB, painted once
    SDL_Texture* scratch = nullptr;  // streaming, the master's size
    uint64_t frame = ~uint64_t{0};   // the frame whose copy the scratch holds
  };
  std::map<std::string, SquashedGalaxy> squashed_;
  // The galaxy painted white at each size asked for: every galaxy colour is a tinted copy.
  std::map<int, SDL_Surface*> whiteGalaxies_;
  // The picture a galaxy wanted at `wanted` pixels is drawn from this frame (see
  // paintGalaxiesInSteps): that size once painted, else a stand-in.
  struct GalaxyNow {
    int size = 0;
    int standsInFor = 0;  // the size being painted, 0 for the picture itself
  };
  GalaxyNow galaxyNow(int wanted);
  std::map<int, SDL_Surface*> standIns_;  // white, by the size they stand in for
  SDL_Surface* whiteGalaxy(const GalaxyNow& g);  // a copy the caller frees
  // With a GPU renderer the galaxy is drawn from one white texture per size in the sprite's
  // colour (the copy's colour modulation) and mirrored by its texture coordinates, so every
  // colour and both sides of a turning galaxy share it, and the white picture is handed to the
  // texture rather than kept beside it.
  static std::string whiteGalaxyKey(int size, int standsInFor);
  SDL_Surface* takeWhiteGalaxy(const GalaxyNow& g);  // the caller frees it
  void copyWhiteGalaxy(const GalaxyNow& g, const SDL_Rect& rect, bool mirrored, Color tint);
  struct GalaxyInSteps {
    std::unique_ptr<GalaxyPainter> painter;  // made the frame after the size is first asked for
    uint64_t frame = 0;                      // the frame it last took a step
  };
  std::map<int, GalaxyInSteps> paintingGalaxies_;
  bool galaxiesInSteps_ = false;
  uint64_t frames_ = 0;
  std::vector<int> columns_;  // the master's column for each column on screen
  bool software_ = false;
  // A textured rectangle: copied 1:1 from a texture made at its pixel size when it is upright,
  // else drawn as triangles from the base texture.
  void textured(World& world, const Affine& m, float x0, float y0, float x1, float y1, Source source,
                const std::string& file, Vec2 offset, Vec2 tiling, Color c, bool yUp);
  void tiled(const Affine& m, float x0, float y0, float x1, float y1, SDL_Texture* t, Vec2 offset, Vec2 tiling,
             Color c, bool yUp);
  // Copies a texture 1:1 (after what the batch holds), tinted; the call, or nullptr if none.
  DrawCall* blit(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst, Color tint);
  // Copies only the visible cells of a cached texture, its top left at (x, y).
  void blitParts(const PaintCache::Entry& e, int x, int y, Color tint);
  void fillRect(const SDL_Rect& r, Color c);
  void fillArea(const SDL_Rect& r, SDL_Color c);
  // Round bodies and halos painted once at their pixel size; false when the shape is not a circle on screen.
  // `tint` (an animation's) is applied when copying, never painted in.
  bool roundFromCache(const Affine& m, float radius, float glow, int kind, Color color, Color glowColor, Color tint);
  bool ringFromCache(const Affine& m, float radius, float width, Color color, Color tint);
  // A round body's picture under `key` (one look of `family`, the same at every size) copied
  // centred on `centre`: painted at once or, in steps, stood in for; false if it could not be.
  bool roundPicture(const std::string& family, const std::string& key, const RoundLook& look, Vec2 centre, Color tint);
  bool roundedRectFromCache(const Affine& m, float x0, float y0, float x1, float y1, float radius, Color color,
                            Color tint);

  SDL_Renderer* renderer_;
  DrawList list_;
  GeometryBatch batch_;
  std::vector<DrawCall>* record_ = nullptr;
  uint64_t frame_ = 0;
  // What the output showed after the last frame: its size and, in a window, the surface the
  // software renderer draws into (a new one after a resize holds nothing).
  int lastW_ = 0, lastH_ = 0;
  SDL_Surface* lastSurface_ = nullptr;
  SDL_Surface* ownSurface_ = nullptr;
  bool outputKeptSinceLastFrame(int outW, int outH);
  std::vector<SDL_Rect> changed_;
  bool presentWhole_ = true;
  TextCache text_;
  // A label's font size, wrap width (output pixels) and alignment, without an animation's scale.
  struct LabelLayout {
    int px = 0, wrap = 0, align = 1;
  };
  static LabelLayout labelLayout(SceneObject& o, const Text& txt, float width, float scale);
  // Hidden labels rendered ahead of being shown; `spare`: this frame may render one.
  struct HiddenLabel {
    std::string text;
    int steadyFrames = 0;
    uint64_t frame = 0;
  };
  std::unordered_map<const SceneObject*, HiddenLabel> hiddenLabels_;
  void renderHiddenLabelsAhead(World& world, const Letterbox& lb, bool spare);
  // A frame drawn in less than this has time to render a hidden label ahead (about 1.5 ms).
  static constexpr double kSpareDrawingMs = 5.0;
  SDL_Texture* starfield_ = nullptr;
  SDL_Texture* galaxy_ = nullptr;
  std::map<std::string, Picture> pictures_;  // empty: could not be read (said once)
  PaintCache cache_;
  RoundsInSteps roundsInSteps_;
  // Until the first thing is drawn the canvas is one opaque colour: a background covering it
  // can be copied already composited over that colour, without blending.
  bool untouched_ = false;
  bool fillPending_ = false;
  void fillCanvas();
  Color underlay_{};
  SDL_Rect canvas_{};
  struct Item {
    int order;
    size_t sceneIndex;
    SceneObject* object;
    const SpriteRenderer* sprite;
    const LineRenderer* line;
  };
  std::vector<Item> items_;
  Stats stats_;
};

}  // namespace of::sdl
