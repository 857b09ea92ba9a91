// The bare SDL floor of the game's window: SDL video, the same window (540 x 960 unless
// --size), the same renderer choice, N frames cleared to black and presented, then quit.
// Start-up and memory measurements compare the game with this program.
// --textured also copies one small blended texture each frame: what drawing any picture costs
// the driver (with Mesa's software rasteriser, the shader code it compiles and pages in).
// --draw KIND,KIND,... draws those kinds of call each frame instead, to see what each kind of
// drawing state costs the driver: copy (a blended texture copy), tinted (the same, colour
// modulated), opaque (a texture copy without blending), fill (a blended fill), solid (an
// unblended fill), triangles (blended coloured triangles), textured-triangles, clipped (a copy
// under a clip rectangle).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  int frames = 1, width = 540, height = 960;
  bool textured = false;
  std::set<std::string> kinds;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--textured") textured = true;
    else if (a == "--draw" && i + 1 < argc) {
      std::stringstream list(argv[++i]);
      for (std::string k; std::getline(list, k, ',');) kinds.insert(k);
      textured = true;
    }
    else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (a == "--size" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &width, &height);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "of_bare_window: %s\n", SDL_GetError());
    return 3;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                  : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "of_bare_window: %s\n", SDL_GetError());
    return 3;
  }
  SDL_Texture* picture = nullptr;
  if (textured) {  // a 64 x 64 soft white dot, in the format the game's pictures use
    picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    Uint32 pixels[64 * 64];
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        int d2 = (x - 32) * (x - 32) + (y - 32) * (y - 32);
        Uint32 a = d2 >= 1024 ? 0 : static_cast<Uint32>(255 - d2 * 255 / 1024);
        pixels[y * 64 + x] = (a << 24) | 0xffffff;
      }
    if (picture) {
      SDL_UpdateTexture(picture, nullptr, pixels, 64 * 4);
      SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    }
  }
  for (int f = 0; f < frames; ++f) {
    for (SDL_Event e; SDL_PollEvent(&e);) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect at{width / 2 - 32 + f % 64, height / 2 - 32, 64, 64};
    if (picture && kinds.empty()) SDL_RenderCopy(renderer, picture, nullptr, &at);
    auto copy = [&](SDL_BlendMode blend, Uint8 tint) {
      SDL_SetTextureBlendMode(picture, blend);
      SDL_SetTextureColorMod(picture, tint, 255, tint);
      SDL_RenderCopy(renderer, picture, nullptr, &at);
      at.y += 70;
    };
    auto triangles = [&](SDL_Texture* t) {
      SDL_Vertex v[3] = {{{40.0f, 40.0f + at.y}, {255, 200, 100, 160}, {0, 0}},
                         {{140.0f, 40.0f + at.y}, {255, 200, 100, 160}, {1, 0}},
                         {{90.0f, 120.0f + at.y}, {255, 200, 100, 160}, {0.5f, 1}}};
      SDL_RenderGeometry(renderer, t, v, 3, nullptr, 0);
      at.y += 70;
    };
    if (picture && kinds.count("copy")) copy(SDL_BLENDMODE_BLEND, 255);
    if (picture && kinds.count("tinted")) copy(SDL_BLENDMODE_BLEND, 120);
    if (picture && kinds.count("opaque")) copy(SDL_BLENDMODE_NONE, 255);
    if (kinds.count("fill") || kinds.count("solid")) {
      SDL_Rect box{20, 20, 200, 100};
      for (const char* k : {"fill", "solid"}) {
        if (!kinds.count(k)) continue;
        SDL_SetRenderDrawBlendMode(renderer, std::string(k) == "fill" ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 40, 60, 120, 150);
        SDL_RenderFillRect(renderer, &box);
        box.y += 120;
      }
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    }
    if (kinds.count("triangles")) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      triangles(nullptr);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    }
    if (picture && kinds.count("textured-triangles")) triangles(picture);
    if (picture && kinds.count("clipped")) {
      SDL_Rect clip{at.x + 8, at.y + 8, 40, 40};
      SDL_RenderSetClipRect(renderer, &clip);
      copy(SDL_BLENDMODE_BLEND, 255);
      SDL_RenderSetClipRect(renderer, nullptr);
    }
    SDL_RenderPresent(renderer);
  }
  if (picture) SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
