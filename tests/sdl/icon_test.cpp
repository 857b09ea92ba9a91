// The icon tool: PNGs of the asked size with the picture where it belongs, an SVG that renders
// to the same picture, the same bytes on every run, and clear refusals.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// What a finished command left behind: its exit code, or -1 if it did not exit normally, and the
// text it wrote to stderr.
struct Outcome {
  int status;
  std::string err;
};

class IconTest : public ::testing::Test {
 protected:
  // Process id and test name together give each test its own folder, so tests running side by side
  // don't touch each other's files. Clearing it first removes what an earlier process with the
  // same id may have left.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("of_icon_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the command through the shell with stderr sent to a file, which is read once the command
  // has ended. The result of std::system is a wait status, so the exit code has to be unpacked
  // from it.
  Outcome run(const std::string& command) const {
    fs::path err = dir / "stderr.txt";
    int rc = std::system((command + " 2>" + err.string()).c_str());
    std::ifstream f(err);
    std::stringstream ss;
    ss << f.rdbuf();
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ss.str()};
  }
  // Runs the icon tool and returns the path it was told to write. A failure is reported with
  // EXPECT, because ASSERT can't be used in a function that returns a value; the test goes on and
  // fails again when it reads the file.
  fs::path icon(const std::string& args, const std::string& name) const {
    fs::path out = dir / name;
    Outcome r = run(std::string(OF_ICON) + " " + args + " --out " + out.string());
    EXPECT_EQ(r.status, 0) << r.err;
    return out;
  }
  static std::string bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  fs::path dir;
};

// RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, so index 3 of a
// pixel is its alpha. Returns null if the file can't be loaded; otherwise the caller frees the
// surface.
SDL_Surface* loadRgba(const fs::path& p) {
  SDL_Surface* raw = IMG_Load(p.c_str());
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return s;
}

const Uint8* pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

TEST_F(IconTest, PngHasTheAskedSizeClearCornersAndTheSunInTheMiddle) {
  for (int size : {16, 48, 192, 512}) {
    SCOPED_TRACE(size);
    SDL_Surface* s = loadRgba(icon("--size " + std::to_string(size), "icon.png"));
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, size);
    EXPECT_EQ(s->h, size);
    EXPECT_EQ(pixel(s, 0, 0)[3], 0);  // the rounded corner leaves the canvas corner clear
    EXPECT_EQ(pixel(s, size - 1, size - 1)[3], 0);
    const Uint8* sun = pixel(s, size / 2, size / 2);
    EXPECT_EQ(sun[3], 255);
    EXPECT_GT(sun[0], 200);  // warm: strong red, weaker blue
    EXPECT_GT(sun[0], sun[2] + 60);
    SDL_FreeSurface(s);
  }
}

TEST_F(IconTest, SvgRendersToThePngPicture) {
  // The SVG comes from the same layers as the PNGs; rendered by librsvg at 128 px it must show
  // the same picture (mean difference of premultiplied channels, out of 255).
  fs::path svg = icon("", "icon.svg"), png = icon("--size 128", "icon.png"), drawn = dir / "svg.png";
  Outcome r = run("rsvg-convert -w 128 -h 128 -o " + drawn.string() + " " + svg.string());
  ASSERT_EQ(r.status, 0) << "rsvg-convert (librsvg2-bin, see scripts/deps.sh): " << r.err;
  SDL_Surface* a = loadRgba(png);
  SDL_Surface* b = loadRgba(drawn);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(b->w, 128);
  double sum = 0;
  int worst = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      for (int c = 0; c < 4; ++c) {
        // Colour is weighted by alpha so that the hidden colour of a clear pixel doesn't count:
        // 200 at alpha 128 becomes 100, and at alpha 0 it becomes 0. Alpha itself is compared as
        // it is.
        auto pre = [&](const SDL_Surface* s) {
          const Uint8* p = pixel(s, x, y);
          return c == 3 ? p[3] : p[c] * p[3] / 255;
        };
        int d = std::abs(pre(a) - pre(b));
        sum += d;
        worst = std::max(worst, d);
      }
  // There are 65536 channel values, so the limit of 1.5 allows a total difference just under
  // 98304. The worst single difference is only reported, since edges may be smoothed differently
  // by the two renderers.
  double mean = sum / (128.0 * 128.0 * 4.0);
  EXPECT_LT(mean, 1.5) << "worst channel difference " << worst;
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

TEST_F(IconTest, SameBytesOnEveryRun) {
  // The two runs differ only in the output name, so neither that name nor the time of the run may
  // find its way into the bytes.
  EXPECT_EQ(bytes(icon("--size 64", "a.png")), bytes(icon("--size 64", "b.png")));
  EXPECT_EQ(bytes(icon("", "a.svg")), bytes(icon("", "b.svg")));
}

TEST_F(IconTest, RefusesWhatItCannotDo) {
  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {"--out " + (dir / "x.png").string(), "--size"},
      {"--size 48 --out " + (dir / "x.jpg").string(), ".png or .svg"},
      {"--size 0 --out " + (dir / "x.png").string(), "--size"},
      {"--size 48 --out " + (dir / "no/such/dir/x.png").string(), "cannot write"},
  };
  // A refusal needs both a failing exit code and a message that names the cause; only a fragment
  // of the message is looked for, so its wording can change around it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = run(std::string(OF_ICON) + " " + c.args);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
