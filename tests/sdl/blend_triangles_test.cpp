// Our blended triangles against SDL's own SDL_RenderGeometry on a software renderer: the same
// bytes for every shape, winding, alpha, destination format and clip.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/blend_triangles.h"

namespace {

// Size of the test surfaces. Some shapes below are placed from it, such as kH + 5 for a triangle
// under the bottom edge, so they stay off the surface if it changes.
constexpr int kW = 96, kH = 72;

// One geometry call: three indices to a triangle. The tests also pick cases by name ("mixed",
// "flat", the prefixes "random" and "star"), so renaming a shape changes what is checked.
struct Shape {
  std::string name;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// The texture coordinates stay zero because every draw here passes no texture.
SDL_Vertex at(float x, float y, SDL_Color c) { return {{x, y}, c, {0, 0}}; }

// Triangles one after another, each its own three corners.
Shape triangles(std::string name, const std::vector<SDL_FPoint>& corners, const std::vector<SDL_Color>& colours) {
  Shape s{std::move(name), {}, {}};
  for (size_t i = 0; i < corners.size(); ++i) {
    // Colours go round by triangle, not by corner: with two colours, corners 0 to 2 take the first
    // and 3 to 5 the second. The three corners of a triangle therefore always agree.
    s.vertices.push_back(at(corners[i].x, corners[i].y, colours[(i / 3) % colours.size()]));
    s.indices.push_back(static_cast<int>(i));
  }
  return s;
}

// A spiked star as the game draws one: a fan round its centre, every triangle sharing its edges.
Shape star(std::string name, float cx, float cy, float inner, float outer, int spikes, float turn, SDL_Color c) {
  // The centre is vertex 0, so the rim points that follow start at index 1.
  Shape s{std::move(name), {at(cx, cy, c)}, {}};
  const int n = spikes * 2;
  for (int i = 0; i < n; ++i) {
    // Even points lie on the outer radius and odd ones on the inner. Seven spikes give 14 points,
    // about 0.45 radians apart.
    float r = i % 2 ? inner : outer, t = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    s.vertices.push_back(at(cx + r * std::cos(t), cy + r * std::sin(t), c));
  }
  // The modulo closes the fan: with n = 14 the last triangle is 0, 14, 1, back to the first rim
  // point.
  for (int i = 0; i < n; ++i) s.indices.insert(s.indices.end(), {0, 1 + i, 1 + (i + 1) % n});
  return s;
}

std::vector<Shape> shapes() {
  // Alpha at both ends, one step inside each end, and in the middle, where rounding in the blend
  // is most likely to show a difference.
  const SDL_Color half{200, 120, 40, 128}, one{255, 255, 255, 1}, almost{10, 250, 90, 254}, opaque{30, 60, 90, 255},
      clear{255, 0, 0, 0};
  std::vector<Shape> s = {
      triangles("clockwise", {{10, 10}, {60, 14}, {30, 50}}, {half}),
      triangles("anticlockwise", {{10, 10}, {30, 50}, {60, 14}}, {half}),
      triangles("alpha 0", {{10, 10}, {60, 14}, {30, 50}}, {clear}),
      triangles("alpha 1", {{10, 10}, {60, 14}, {30, 50}}, {one}),
      triangles("alpha 254", {{10, 10}, {60, 14}, {30, 50}}, {almost}),
      triangles("alpha 255", {{10, 10}, {60, 14}, {30, 50}}, {opaque}),
      triangles("flat", {{5, 5}, {40, 20}, {75, 35}}, {half}),
      triangles("a point", {{20.5f, 20.5f}, {20.5f, 20.5f}, {20.5f, 20.5f}}, {half}),
      triangles("tiny", {{30.2f, 30.1f}, {30.9f, 30.4f}, {30.4f, 30.95f}}, {half}),
      triangles("one pixel", {{30, 30}, {31, 30}, {30, 31}}, {almost}),
      triangles("sliver", {{3, 2}, {90, 3}, {4, 3.5f}}, {half}),
      triangles("off the left", {{-40, 10}, {-5, 20}, {-30, 60}}, {half}),
      triangles("wholly below", {{10, kH + 5.0f}, {60, kH + 9.0f}, {30, kH + 40.0f}}, {half}),
      triangles("over every edge", {{-30, -20}, {kW + 40.0f, 10}, {20, kH + 50.0f}}, {almost}),
      triangles("negative fractions", {{-0.7f, -0.4f}, {20.6f, -1.5f}, {-1.2f, 30.3f}}, {half}),
      triangles("huge", {{-5000, -5000}, {7000, -10}, {100, 7000}}, {half}),
      triangles("box last column and row", {{10, 10}, {20, 10}, {20, 20}, {10, 10}, {20, 20}, {10, 20}},
                {half, almost}),
      triangles("grid of halves",
                {{40, 40}, {50, 40}, {40, 50}, {50, 40}, {50, 50}, {40, 50}, {50, 40}, {60, 50}, {50, 50}},
                {half, one, almost}),
      star("star", 48, 36, 9, 30, 7, 0.3f, half),
      star("star off a corner", 2, 3, 12, 40, 9, 1.1f, almost),
      star("star wider than the screen", 50, 30, 30, 140, 5, 0.0f, one),
  };
  // A call that mixes what SDL draws its own way: an upright rectangle of one colour (two
  // triangles SDL fills as a rectangle), a pair that shares an edge but leans, and triangles
  // whose corners differ in colour, between triangles of one colour.
  Shape mixed{"mixed", {}, {}};
  // Hands back the new vertex's index, so the index lists below can share corners between
  // triangles.
  auto add = [&](float x, float y, SDL_Color c) {
    mixed.vertices.push_back(at(x, y, c));
    return static_cast<int>(mixed.vertices.size()) - 1;
  };
  int a = add(5, 5, half), b = add(40, 5, half), c = add(40, 30, half), d = add(5, 30, half);
  mixed.indices.insert(mixed.indices.end(), {a, b, c, a, c, d});
  // The top edge drops from y 20 to y 25, so this pair shares the diagonal e to g without being an
  // upright rectangle.
  int e = add(20, 20, almost), f = add(70, 25, almost), g = add(66, 60, almost), h = add(15, 58, almost);
  mixed.indices.insert(mixed.indices.end(), {e, f, g, e, g, h});
  int i = add(50, 10, {255, 0, 0, 200}), j = add(90, 40, {0, 255, 0, 100}), k = add(60, 70, {0, 0, 255, 30});
  mixed.indices.insert(mixed.indices.end(), {i, j, k});
  // The last triangle takes corners from two earlier figures: a and b have the colour half, g has
  // almost, so its colours differ as well.
  int l = add(0, 40, one), m = add(50, 45, half), n = add(10, 70, half);
  mixed.indices.insert(mixed.indices.end(), {l, m, n, a, b, g});
  s.push_back(mixed);
  // Triangles at random: both windings, every alpha.
  std::mt19937 random(11);
  // Corners may fall up to 20 pixels outside each edge, so clipping is exercised too. The
  // generator's seed is fixed and local, so repeated calls to shapes() give the tests the same
  // list.
  std::uniform_real_distribution<float> x(-20, kW + 20), y(-20, kH + 20);
  for (int t = 0; t < 40; ++t) {
    std::vector<SDL_FPoint> corners;
    std::vector<SDL_Color> colours;
    // Four triangles with a colour each, in one call. Where they overlap, the result depends on
    // the order they are drawn in.
    for (int q = 0; q < 4; ++q) {
      for (int p = 0; p < 3; ++p) corners.push_back({x(random), y(random)});
      // Of the 40 shapes, 8 are opaque, 8 have alpha 1 and the other 24 draw an alpha from 0 to
      // 255 for each triangle.
      Uint8 alpha = static_cast<Uint8>(t % 5 == 0 ? 255 : t % 5 == 1 ? 1 : random() % 256);
      colours.push_back({static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()), alpha});
    }
    s.push_back(triangles("random " + std::to_string(t), corners, colours));
  }
  return s;
}

// Blended, and unblended (the colour written as it is, alpha and all).
class BlendTrianglesInMode : public ::testing::TestWithParam<SDL_BlendMode> {};

// Both surfaces start from the same random bytes. SDL draws the shape on one and blendTriangles on
// the other, and then the whole buffers are compared.
TEST_P(BlendTrianglesInMode, EqualTheSoftwareRenderersGeometry) {
  const std::vector<Shape> all = shapes();
  // The whole surface, then a window over x 13 to 63 and y 8 to 44, whose edges cut through many
  // of the shapes.
  const SDL_Rect clips[] = {{0, 0, kW, kH}, {13, 8, 51, 37}};
  // Both formats take four bytes a pixel, which the Uint32 access below relies on; one keeps alpha
  // in the top byte, the other leaves that byte spare.
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    ASSERT_TRUE(ours && sdl) << SDL_GetError();
    SDL_Renderer* ourRenderer = SDL_CreateSoftwareRenderer(ours);
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(sdl);
    ASSERT_TRUE(ourRenderer && sdlRenderer) << SDL_GetError();
    // Without a texture, SDL_RenderGeometry blends by the renderer's draw blend mode, so the mode
    // under test is set here on both.
    for (SDL_Renderer* r : {ourRenderer, sdlRenderer}) SDL_SetRenderDrawBlendMode(r, GetParam());
    std::mt19937 random(5);
    for (const SDL_Rect& clip : clips) {
      for (const Shape& s : all) {
        // Every byte of the destination at random, alpha and spare byte included.
        for (int i = 0; i < sdl->pitch / 4 * kH; ++i) static_cast<Uint32*>(sdl->pixels)[i] = random();
        // Both surfaces have the same width and format, hence the same pitch, and one copy of
        // pitch times height makes them equal.
        std::memcpy(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * kH);
        std::vector<Uint8> before(static_cast<Uint8*>(sdl->pixels),
                                  static_cast<Uint8*>(sdl->pixels) + static_cast<size_t>(sdl->pitch) * kH);
        for (SDL_Renderer* r : {ourRenderer, sdlRenderer}) SDL_RenderSetClipRect(r, &clip);
        const int vertexCount = static_cast<int>(s.vertices.size()), indexCount = static_cast<int>(s.indices.size());
        SDL_RenderGeometry(sdlRenderer, nullptr, s.vertices.data(), vertexCount, s.indices.data(), indexCount);
        // SDL may hold geometry in a queue; the flush makes sure it has reached the pixels before
        // they are compared.
        SDL_RenderFlush(sdlRenderer);
        const bool drawn =
            of::sdl::blendTriangles(ourRenderer, ours, s.vertices.data(), vertexCount, s.indices.data(), indexCount);
        // Unblended, a call with a rectangle or a triangle of several colours in it is SDL's whole.
        const bool sdlsOwn = GetParam() == SDL_BLENDMODE_NONE && s.name == "mixed";
        ASSERT_EQ(drawn, !sdlsOwn) << s.name;
        // A refusal leaves the entire call to the caller. Handing it to SDL here follows that
        // contract, and the bytes must still match afterwards.
        if (!drawn) SDL_RenderGeometry(ourRenderer, nullptr, s.vertices.data(), vertexCount, s.indices.data(), indexCount);
        SDL_RenderFlush(ourRenderer);
        // The comparison takes in pixels outside the clip and the shape, so a stray write there
        // fails as well as a wrong colour.
        ASSERT_EQ(std::memcmp(ours->pixels, sdl->pixels, before.size()), 0)
            << SDL_GetPixelFormatName(format) << ", " << s.name << ", clip at " << clip.x;
      }
    }
    // The renderers draw into these surfaces without owning them, so they are destroyed first and
    // the surfaces freed after.
    SDL_DestroyRenderer(ourRenderer);
    SDL_DestroyRenderer(sdlRenderer);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdl);
  }
}

// The fill itself, a triangle at a time and never through SDL, over the random triangles and a
// star's: SDL's bytes too.
TEST_P(BlendTrianglesInMode, TheFillAloneEqualsSdl) {
  const std::vector<Shape> all = shapes();
  const SDL_Rect clip{7, 5, 70, 60};
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(sdl);
    ASSERT_TRUE(ours && sdlRenderer) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(sdlRenderer, GetParam());
    // SDL takes the clip from the renderer's state, while blendTriangle is given the same
    // rectangle as an argument.
    SDL_RenderSetClipRect(sdlRenderer, &clip);
    std::mt19937 random(8);
    // Filled once per format, not per shape: the triangles pile up on one picture, and each is
    // blended over what the earlier ones left.
    for (int i = 0; i < sdl->pitch / 4 * kH; ++i) static_cast<Uint32*>(sdl->pixels)[i] = random();
    std::memcpy(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * kH);
    int drawn = 0;
    for (const Shape& s : all) {
      // rfind from position 0 matches a prefix, so all three stars and the 40 random shapes pass.
      // Their triangles have one colour each, which is what blendTriangle takes.
      if (s.name.rfind("random", 0) != 0 && s.name.rfind("star", 0) != 0) continue;
      for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
        const int k[3] = {s.indices[i], s.indices[i + 1], s.indices[i + 2]};
        SDL_RenderGeometry(sdlRenderer, nullptr, s.vertices.data(), static_cast<int>(s.vertices.size()), k, 3);
        SDL_RenderFlush(sdlRenderer);
        SDL_Point p[3];
        // The fraction is dropped before doubling, not after: 20.7 becomes 40 rather than 41, and
        // -0.7 becomes 0.
        for (int j = 0; j < 3; ++j)
          p[j] = {static_cast<int>(s.vertices[k[j]].position.x) * 2, static_cast<int>(s.vertices[k[j]].position.y) * 2};
        // The first corner's colour stands for the whole triangle. This surface has no renderer,
        // so there is nothing to flush on this side.
        of::sdl::blendTriangle(ours, clip, p[0], p[1], p[2], s.vertices[k[0]].color, GetParam());
        ++drawn;
      }
      // Checked after each shape, so the name reported is the first shape at which the two
      // pictures part.
      ASSERT_EQ(std::memcmp(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * kH), 0)
          << SDL_GetPixelFormatName(format) << ", " << s.name;
    }
    // The random shapes give 160 triangles and the stars 14, 18 and 10, 202 in all; a filter that
    // stopped matching would fail here instead of passing on nothing.
    EXPECT_GT(drawn, 150);
    SDL_DestroyRenderer(sdlRenderer);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdl);
  }
}

// Runs both parameterised tests in each mode, with a readable suffix in place of a number.
INSTANTIATE_TEST_SUITE_P(Modes, BlendTrianglesInMode, ::testing::Values(SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE),
                         [](const auto& info) { return info.param == SDL_BLENDMODE_NONE ? "Unblended" : "Blended"; });

// The comparison above means something only if the shapes draw: most of them change pixels.
TEST(BlendTriangles, TheShapesCoverPixels) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
  ASSERT_TRUE(out && r) << SDL_GetError();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  int drawn = 0;
  const std::vector<Shape> all = shapes();
  for (const Shape& s : all) {
    // Back to plain grey for each shape, so a change can be put down to that shape alone.
    SDL_FillRect(out, nullptr, 0x00808080u);
    // Holds for "mixed" too, because the mode is blended; unblended, that shape is refused.
    ASSERT_TRUE(of::sdl::blendTriangles(r, out, s.vertices.data(), static_cast<int>(s.vertices.size()),
                                        s.indices.data(), static_cast<int>(s.indices.size())));
    SDL_RenderFlush(r);
    bool changed = false;
    for (int i = 0; i < out->pitch / 4 * kH && !changed; ++i) changed = static_cast<Uint32*>(out->pixels)[i] != 0x00808080u;
    drawn += changed ? 1 : 0;
    // Nothing to see in these: no opacity, no area, or a position outside the surface, with y from
    // 77 on a height of 72 or x no further right than -5.
    if (s.name == "alpha 0" || s.name == "flat" || s.name == "wholly below" || s.name == "off the left") {
      EXPECT_FALSE(changed) << s.name;
    }
    if (s.name == "star" || s.name == "huge" || s.name == "mixed") {
      EXPECT_TRUE(changed) << s.name;
    }
  }
  // With 62 shapes the bound is 46, so at least 47 must change a pixel.
  EXPECT_GT(drawn, static_cast<int>(all.size()) * 3 / 4);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(out);
}

// What SDL queued before the triangles lands first: a fill, then a star over it.
TEST(BlendTriangles, DrawAfterWhatTheRendererHasQueued) {
  const Shape s = star("star", 20, 20, 6, 18, 5, 0.2f, {250, 200, 10, 140});
  SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* ourRenderer = SDL_CreateSoftwareRenderer(ours);
  SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(sdl);
  ASSERT_TRUE(ourRenderer && sdlRenderer) << SDL_GetError();
  const SDL_Rect all{0, 0, 40, 40};
  for (SDL_Renderer* r : {ourRenderer, sdlRenderer}) {
    SDL_SetRenderDrawColor(r, 40, 90, 160, 255);
    SDL_RenderFillRect(r, &all);
    // Set after the fill and with no flush, so a fill that is still queued is pending when the
    // triangles arrive.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  }
  const int vertexCount = static_cast<int>(s.vertices.size()), indexCount = static_cast<int>(s.indices.size());
  SDL_RenderGeometry(sdlRenderer, nullptr, s.vertices.data(), vertexCount, s.indices.data(), indexCount);
  SDL_RenderFlush(sdlRenderer);
  ASSERT_TRUE(of::sdl::blendTriangles(ourRenderer, ours, s.vertices.data(), vertexCount, s.indices.data(), indexCount));
  // ourRenderer is not flushed before this, so if the fill was still waiting, blendTriangles must
  // have had it drawn, or the background would be missing here.
  EXPECT_EQ(std::memcmp(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * 40), 0);
  SDL_DestroyRenderer(ourRenderer);
  SDL_DestroyRenderer(sdlRenderer);
  SDL_FreeSurface(ours);
  SDL_FreeSurface(sdl);
}

// A scaled renderer, a call without indices or with a bad one, a corner far out, a surface of
// another format and another draw blend mode are left to SDL.
TEST(BlendTriangles, LeaveWhatTheyCannotDrawToSdl) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
  ASSERT_TRUE(out && r) << SDL_GetError();
  const SDL_Color c{100, 100, 100, 100};
  const SDL_Vertex v[3] = {at(1, 1, c), at(30, 2, c), at(10, 28, c)};
  // Differs from v in one coordinate. The shape "huge" reaches 7000 and is accepted, so the limit
  // lies between that and 9000.
  const SDL_Vertex far[3] = {at(1, 1, c), at(30, 2, c), at(10, 9000, c)};
  // With three vertices the valid indices are 0 to 2, so 3 is the first one past the end.
  const int k[3] = {0, 1, 2}, bad[3] = {0, 1, 3};
  // The plain call succeeds, so each refusal below comes from the one thing changed in it.
  EXPECT_TRUE(of::sdl::blendTriangles(r, out, v, 3, k, 3));
  EXPECT_FALSE(of::sdl::blendTriangles(r, out, v, 3, nullptr, 0));
  EXPECT_FALSE(of::sdl::blendTriangles(r, out, v, 3, bad, 3));
  // Two indices do not make up a whole triangle.
  EXPECT_FALSE(of::sdl::blendTriangles(r, out, v, 3, k, 2));
  EXPECT_FALSE(of::sdl::blendTriangles(r, out, far, 3, k, 3));
  // Same size and depth as out, with red and blue swapped, so the format alone is the ground for
  // refusal.
  SDL_Surface* abgr = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ABGR8888);
  EXPECT_FALSE(of::sdl::blendTriangles(r, abgr, v, 3, k, 3));
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_ADD);
  EXPECT_FALSE(of::sdl::blendTriangles(r, out, v, 3, k, 3));
  // Back to a mode that is accepted, so the next refusal is due to the scale and not to the blend
  // mode.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_RenderSetScale(r, 2, 2);
  EXPECT_FALSE(of::sdl::blendTriangles(r, out, v, 3, k, 3));
  SDL_FreeSurface(abgr);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(out);
}

}  // namespace
