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
  // The sizes a weight's faces are set to now, the one a label drawn used last first.
  std::vector<int> faceSizes(bool bold) const;

 private:
  // The face set to the label's size; `shownNow`: the label is drawn this frame.
  TTF_Font* font(int pixelSize, bool bold, bool shownNow);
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
  // A few faces per font file, each set to one size. SDL_ttf drops a face's glyphs (and
  // HarfBuzz its advances) whenever the face's size changes, so one face going from size to size
  // loads and hints every glyph again: a score and its system's name changing together at two
  // sizes cost two and a half times what they cost with a face at each size. A face costs about
  // 0.2 MB (its tables, its shaping data and its glyphs), so there are two per file: a size not
  // held takes the face least recently used by a label drawn, and a label rendered ahead (its
  // size seldom that of a label on screen) takes that one without making it recent. The second
  // face is opened by a label rendered ahead (see font()).
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;           // the pixel size the face is set to now (0: none)
    uint64_t lastShown = 0;  // when a label drawn last used it (a count of uses, not frames)
  };
  struct Faces {
    std::vector<Face> open;
    size_t most = 2;      // how many may be open
    bool failed = false;  // the file could not be opened: no text in this weight
  };
  Faces regularFaces_, boldFaces_;
  uint64_t faceUses_ = 0;
  // Looked up without copying the text (a frame's lookups make no allocation).
  using Probe = std::tuple<const std::string&, int, bool, int, int, Uint32>;
  Labels labels_;
  uint64_t frame_ = 0;
  int rendered_ = 0;
};

}  // namespace of::sdl
