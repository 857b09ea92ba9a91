#pragma once
// Draws a world into an SDL renderer: the camera's background, world sprites and lines
// (by sorting order, then scene order), then the UI canvas in scene order (later in front).
// The 1080 x 1920 virtual screen is letterboxed into the output.
#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/text_cache.h"

namespace of {
class World;
class SceneObject;
class SpriteRenderer;
class LineRenderer;
}  // namespace of

namespace of::sdl {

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
  };
  const Stats& stats() const { return stats_; }

 private:
  struct WorldView;
  void drawSprite(World& world, const WorldView& v, SceneObject& o, const SpriteRenderer& s);
  void drawLine(const WorldView& v, const LineRenderer& l);
  void drawUi(World& world, SceneObject& o, const Letterbox& lb);
  SDL_Texture* starfield();
  SDL_Texture* galaxy();
  SDL_Texture* picture(World& world, const std::string& file);
  void tiled(const Affine& m, float x0, float y0, float x1, float y1, SDL_Texture* t, Vec2 offset, Vec2 tiling,
             Color c, bool yUp);

  SDL_Renderer* renderer_;
  GeometryBatch batch_;
  TextCache text_;
  SDL_Texture* starfield_ = nullptr;
  SDL_Texture* galaxy_ = nullptr;
  std::map<std::string, SDL_Texture*> pictures_;  // null: could not be read (said once)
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
