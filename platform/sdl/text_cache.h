#pragma once
// Text labels rendered by SDL_ttf into textures in their colour (a tinted copy is the
// software renderer's slow path). A label's
// texture is kept while it is drawn and dropped a second after it stops being drawn, so a
// ticking clock does not pile up textures.
//
// A texture holds only the label's ink: SDL_ttf makes a wrapped label as wide as its wrap width
// and every label as tall as the font's line, and the clear pixels round the letters would cost
// the driver as much memory as the letters. A label rendered ahead of being shown is kept as
// its ink's coverage, one byte a pixel (every pixel SDL_ttf makes is the label's colour, only
// its alpha differs), and becomes a texture when it is first drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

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
    SDL_Texture* texture = nullptr;  // the ink; none when the text has no ink (spaces)
    int w = 0, h = 0;                // the label's box as SDL_ttf lays it out
    SDL_Rect ink{0, 0, 0, 0};        // where the texture lies in that box
  };
  // pixelSize: font size in output pixels; wrapWidth: output pixels (0: one line);
  // align: 0 left, 1 centre, 2 right (for wrapped lines).
  Label get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align, SDL_Color color);
  // Whether the label is rendered already (and then kept from going); never renders.
  bool has(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align, SDL_Color color);
  // Renders the label to be shown later: kept as coverage, its texture made by the first get().
  void renderAhead(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align, SDL_Color color);
  // Labels rendered since the frame began.
  int renderedThisFrame() const { return rendered_; }
  void endFrame();
  // Told of every label texture destroyed.
  void noteDestroyedIn(DrawList* list) { destroyedInto_ = list; }

 private:
  TTF_Font* font(int pixelSize, bool bold);
  struct Entry {
    Label label;
    std::vector<Uint8> coverage;  // the ink's alpha, row by row, until its texture is made
    Uint32 rgb = 0;
    uint64_t lastUsed = 0;
  };
  using Labels = std::map<std::tuple<std::string, int, bool, int, int, Uint32>, Entry, std::less<>>;
  // The label's entry, rendered if it was not there: into its texture when `shownNow`, else
  // into coverage.
  Entry& entry(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align, SDL_Color color,
               bool shownNow);
  void render(Entry& e, const std::string& text, int pixelSize, bool bold, int wrapWidth, int align, bool shownNow);
  void makeTexture(Entry& e);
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
  Labels labels_;
  uint64_t frame_ = 0;
  int rendered_ = 0;
};

}  // namespace of::sdl
