#pragma once
// Text labels rendered by SDL_ttf into textures in their colour (a tinted copy is the
// software renderer's slow path). A label's
// texture is kept while it is drawn and dropped a second after it stops being drawn, so a
// ticking clock does not pile up textures.
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace of::sdl {

class DrawList;

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* r);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // False (said once) when no font could be opened; labels are then not drawn.
  bool available();
  struct Label {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  // pixelSize: font size in output pixels; wrapWidth: output pixels (0: one line);
  // align: 0 left, 1 centre, 2 right (for wrapped lines).
  Label get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align, SDL_Color color);
  // The label if it is already rendered (kept from going), else nothing: never renders.
  Label find(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align, SDL_Color color);
  // Labels rendered since the frame began.
  int renderedThisFrame() const { return rendered_; }
  void endFrame();
  // Told of every label texture destroyed.
  void noteDestroyedIn(DrawList* list) { destroyedInto_ = list; }

 private:
  TTF_Font* font(int pixelSize, bool bold);
  struct Entry {
    Label label;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  DrawList* destroyedInto_ = nullptr;
  std::string regular_, bold_;
  bool looked_ = false, ok_ = false;
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;  // the pixel size the face is set to now
    bool failed = false;
  };
  Face regularFace_, boldFace_;
  // Looked up without copying the text (a frame's lookups make no allocation).
  using Probe = std::tuple<const std::string&, int, bool, int, int, Uint32>;
  std::map<std::tuple<std::string, int, bool, int, int, Uint32>, Entry, std::less<>> labels_;
  uint64_t frame_ = 0;
  int rendered_ = 0;
};

}  // namespace of::sdl
