// Pixels of small scenes drawn offscreen by the software renderer, and the letterbox.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "platform/core/render/animator.h"
#include "platform/sdl/screenshot.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;
// Draws small worlds offscreen and compares single pixels with colours expected at places worked
// out by hand; two tests instead run the built program through the shell and check its picture or
// its message. The in-process tests load a scene, step the world and then call render(), whose
// Frame owns the surface and reads pixels back through at(). near() allows a small difference per
// channel, since smoothed edges and scaling rarely give exact colours.
const fs::path kRenderScenes = fs::path(OF_TEST_FIXTURES) / "render";

struct Rgb {
  // Ints rather than Uint8, which a stream would print as characters in near()'s message.
  int r, g, b;
};

class Frame {
 public:
  // Takes ownership: the surface is freed with the Frame, so the caller must not free it.
  explicit Frame(SDL_Surface* s) : s_(s, SDL_FreeSurface) {}
  int w() const { return s_->w; }
  int h() const { return s_->h; }
  Rgb at(int x, int y) const {
    // Rows are stepped by pitch because they may be padded. The 4 holds for 32-bit surfaces only,
    // and x and y are not checked, so they must lie inside the picture.
    Uint32 px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 4);
    Uint8 r, g, b;
    SDL_GetRGB(px, s_->format, &r, &g, &b);
    return {r, g, b};
  }

 private:
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s_;
};

// A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Frame render(of::test::TestWorld& w, int width, int height) {
  std::string error;
  SDL_Surface* s = of::sdl::renderOffscreen(w.world(), width, height, error);
  // EXPECT, not ASSERT, because a function that returns a value cannot use the fatal form.
  EXPECT_NE(s, nullptr) << error;
  return Frame(s);
}

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 12) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
                                       << ", " << want.g << ", " << want.b << ")";
}

TEST(Render, ShapesLinesAndTextLandOnTheirPixels) {
  of::test::TestWorld w(kRenderScenes);
  w.loadJson(readFile(kRenderScenes / "pixels.json"));
  w.step();
  Frame f = render(w, 1080, 1920);
  // 120 pixels per world unit, world origin at the centre (540, 960), y up.
  struct Probe {
    const char* what;
    // Written as the centre plus an offset: world (-2, 4) is 540 - 240, 960 - 480, with y
    // subtracted because screen rows run downward.
    int x, y;
    Rgb colour;
  } probes[] = {
      {"disc centre", 540 - 240, 960 - 480, {255, 0, 0}},
      {"inside the disc near its edge", 540 - 240 + 55, 960 - 480, {255, 0, 0}},
      {"background beside the disc", 540 - 240 + 70, 960 - 480, {0, 0, 16}},
      {"ring, right", 540 + 360, 960, {0, 255, 0}},
      {"ring, top", 540, 960 - 360, {0, 255, 0}},
      {"inside the ring", 540 + 340, 960, {0, 0, 16}},
      {"line, middle", 540, 960 + 480, {0, 0, 255}},
      {"line, near its end", 540 + 350, 960 + 480, {0, 0, 255}},
      {"beside the line", 540, 960 + 480 + 20, {0, 0, 16}},
      {"higher sorting order in front though earlier in the scene", 540 + 240, 960 - 480, {255, 0, 255}},
      {"corner of the rectangle, outside the disc behind it", 540 + 240 + 57, 960 - 480 - 57, {255, 0, 255}},
  };
  for (const Probe& p : probes) EXPECT_TRUE(near(f.at(p.x, p.y), p.colour)) << p.what;
  // Text: white glyph pixels inside the label's box, none outside it.
  int white = 0, outside = 0;
  // Each comparison adds 0 or 1, so this counts the white pixels in a box of 800 by 160. Asking
  // for both red and blue leaves out the pure red, green and blue of the other shapes.
  for (int y = 120; y < 280; ++y)
    for (int x = 140; x < 940; ++x) white += f.at(x, y).r > 240 && f.at(x, y).b > 240;
  // One row 40 pixels below the box; the low limit of 100 also catches faint glyph edges, while
  // the background has no red at all.
  for (int x = 140; x < 940; ++x) outside += f.at(x, 320).r > 100;
  EXPECT_GT(white, 2000) << "the label's glyphs are drawn";
  EXPECT_EQ(outside, 0);
}

TEST(Render, LetterboxFitsTheCanvasIntoAnyShape) {
  of::test::TestWorld w(kRenderScenes);
  w.loadJson(readFile(kRenderScenes / "pixels.json"));
  w.step();
  struct Case {
    int width, height;
    // The scale is the smaller of width / 1080 and height / 1920, and the space left over is
    // halved. For 1000 by 1000 the canvas is 562.5 wide and starts at x = 218.75; for 540 by 1200
    // it is 960 high and starts at y = 120.
    float scale, x, y;  // where the canvas lands
  } cases[] = {
      {1000, 1000, 1000.0f / 1920, 500 - 1080 * 1000.0f / 1920 / 2, 0},  // wider than 9:16: bars left and right
      {540, 1200, 0.5f, 0, (1200 - 960) / 2.0f},                          // taller: bars top and bottom
  };
  for (const Case& c : cases) {
    Frame f = render(w, c.width, c.height);
    // Maps a canvas point to a window pixel: (300, 480) lands on (375, 250) in the square window
    // and on (150, 360) in the tall one.
    auto to = [&](float cx, float cy) {
      return std::pair{static_cast<int>(c.x + cx * c.scale), static_cast<int>(c.y + cy * c.scale)};
    };
    auto [dx, dy] = to(300, 480);
    EXPECT_TRUE(near(f.at(dx, dy), {255, 0, 0})) << c.width << "x" << c.height << " disc centre";
    auto [rx, ry] = to(900, 960);
    // Wider tolerance, because the thin ring is drawn at about half size and the coordinates are
    // cut to whole pixels.
    EXPECT_TRUE(near(f.at(rx, ry), {0, 255, 0}, 40)) << c.width << "x" << c.height << " ring";
    auto [bx, by] = to(20, 1900);
    // The background differs from the black of the bars by 16 in blue, more than the default
    // tolerance of 12, so a canvas corner covered by a bar would fail.
    EXPECT_TRUE(near(f.at(bx, by), {0, 0, 16})) << c.width << "x" << c.height << " canvas corner";
    // The bars are black and nothing is drawn into them.
    if (c.x > 2) {
      // Bars are probed just outside the canvas and must be exactly black. In the square window
      // these are x = 216 and x = 783, while the canvas ends at 781.25.
      EXPECT_TRUE(near(f.at(static_cast<int>(c.x) - 2, c.height / 2), {0, 0, 0}, 0)) << "left bar";
      EXPECT_TRUE(near(f.at(c.width - static_cast<int>(c.x) + 1, c.height / 2), {0, 0, 0}, 0)) << "right bar";
    }
    if (c.y > 2) {
      EXPECT_TRUE(near(f.at(c.width / 2, static_cast<int>(c.y) - 2), {0, 0, 0}, 0)) << "top bar";
      EXPECT_TRUE(near(f.at(c.width / 2, c.height - static_cast<int>(c.y) + 1), {0, 0, 0}, 0)) << "bottom bar";
    }
  }
}

TEST(Render, AnimatorPoseIsDrawnIn) {
  of::test::TestWorld w(kRenderScenes);
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Main Camera", "components": {"Camera": {"backgroundColor": "#000000"}}},
    {"name": "Ball", "components": {"SpriteRenderer": {"shape": "Disc", "size": [1, 1]},
                                    "Animator": {"controller": "anim/grow.json"}}}]})");
  w.step();
  Frame still = render(w, 1080, 1920);
  EXPECT_TRUE(near(still.at(540, 960), {255, 255, 255}));
  // The disc's radius is 60 pixels, so this point, 210 from the centre, is still empty; once
  // grown, the disc covers it.
  EXPECT_TRUE(near(still.at(540 + 120 + 90, 960), {0, 0, 0}));
  w.get<of::Animator>("/Ball").setBool("Big", true);
  // The new value is set before the step, so the step can carry it into the pose that is drawn
  // next.
  w.step();
  // Twice the size, tinted green, one unit to the right; the object itself has not moved.
  Frame grown = render(w, 1080, 1920);
  EXPECT_TRUE(near(grown.at(540 + 120, 960), {0, 255, 0}));
  EXPECT_TRUE(near(grown.at(540 + 120 + 90, 960), {0, 255, 0}));
  // The grown disc has radius 120 around x = 660 and so begins at 540. This point was inside the
  // small disc and shows that the old pose is gone.
  EXPECT_TRUE(near(grown.at(540 - 40, 960), {0, 0, 0}));
  EXPECT_FLOAT_EQ(w.obj("/Ball").position().x, 0.0f);
}

TEST(Render, TextureOffsetWrapsUprightAndTurned) {
  // A picture whose left half is red and right half blue, in a scenes folder of its own.
  fs::path root = fs::temp_directory_path() / ("of_wrap_" + std::to_string(::getpid()));
  // The process id in the folder's name keeps test runs at the same time apart.
  fs::create_directories(root);
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // world opens the folder.
  std::ofstream(root / "build.json") << R"({"format": 1, "scenes": []})";
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect left{0, 0, 32, 64}, right{32, 0, 32, 64};
  SDL_FillRect(pic, &left, SDL_MapRGBA(pic->format, 255, 0, 0, 255));
  SDL_FillRect(pic, &right, SDL_MapRGBA(pic->format, 0, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(pic, (root / "halves.png").string().c_str()), 0);
  SDL_FreeSurface(pic);
  // Upright and squashed sprites are copied from a texture made at their size; a turned one is
  // drawn as triangles. Both wrap the same way.
  struct Case {
    const char* what;
    const char* rotation;
    // 4 units at 120 pixels make a half width of 240; a turn of 60 degrees about y halves it to
    // 120, as cos 60° is 0.5.
    float halfWidthPx;  // on screen, after the squash
    // The half turn about z swaps the sides again, so there red is back on the left.
    Rgb left, right;
  } cases[] = {{"upright", "[0, 0, 0]", 240, {0, 0, 255}, {255, 0, 0}},
               {"turned about y (squashed)", "[0, 60, 0]", 120, {0, 0, 255}, {255, 0, 0}},
               {"turned half round about z", "[0, 0, 180]", 240, {255, 0, 0}, {0, 0, 255}}};
  for (const Case& c : cases) {
    of::test::TestWorld w(root);
    w.loadJson(std::string(R"({"format": 1, "objects": [
      {"name": "Main Camera", "components": {"Camera": {}}},
      {"name": "Pic", "rotation": )") + c.rotation + R"(, "components": {"SpriteRenderer": {
        "shape": "Image", "image": "halves.png", "size": [4, 4], "textureOffset": [0.5, 0]}}}]})");
    w.step();
    Frame f = render(w, 1080, 1920);
    // Shifted by half a texture width: blue now on the sprite's left, red on its right.
    int inset = static_cast<int>(c.halfWidthPx * 0.5f);
    // Halfway between the seam at 540 and the sprite's edge, clear of blended pixels at either.
    EXPECT_TRUE(near(f.at(540 - inset, 960), c.left, 20)) << c.what;
    EXPECT_TRUE(near(f.at(540 + inset, 960), c.right, 20)) << c.what;
    // This camera sets no background colour, so the expected value is the default one.
    EXPECT_TRUE(near(f.at(540 + static_cast<int>(c.halfWidthPx) + 10, 960), {5, 5, 18}, 8)) << c.what << ": outside";
  }
  fs::remove_all(root);
}

TEST(Render, HeadlessScreenshotWritesTheLastFrameAsPng) {
  fs::path out = fs::temp_directory_path() / ("of_shot_" + std::to_string(::getpid()) + ".png");
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + OF_BINARY + "\" --headless --scenes \"" +
                    kRenderScenes.string() + "\" --frames 3 --screenshot \"" + out.string() + "\" > /dev/null";
  // The shell returns the program's own exit status, so 0 also means that the run ended without an
  // error.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  SDL_Surface* png = IMG_Load(out.string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  // A PNG may load with three bytes per pixel or a palette, and Frame::at() needs four bytes.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(png);
  Frame f(rgba);
  EXPECT_EQ(f.w(), 1080);
  EXPECT_EQ(f.h(), 1920);
  EXPECT_TRUE(near(f.at(300, 480), {255, 0, 0})) << "disc centre";
  fs::remove(out);
}

TEST(Render, WindowWithoutADisplaySaysSoAndSuggestsHeadless) {
  fs::path log = fs::temp_directory_path() / ("of_nodisplay_" + std::to_string(::getpid()) + ".txt");
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + OF_BINARY + "\" --scenes \"" +
                    kRenderScenes.string() + "\" > \"" + log.string() + "\" 2>&1";
  // The command sends stdout to the log first and then stderr to the same place, so the message is
  // found whichever stream it uses.
  int rc = std::system(cmd.c_str());
  EXPECT_NE(rc, 0);
  std::string text = readFile(log);
  EXPECT_NE(text.find("no display"), std::string::npos) << text;
  EXPECT_NE(text.find("--headless"), std::string::npos) << text;
  // Exactly one line break: the user gets a single line, not a trail of further errors.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  fs::remove(log);
}

}  // namespace
