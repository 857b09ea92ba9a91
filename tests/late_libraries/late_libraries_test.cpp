// SDL_image is loaded when first needed: this program, like the game, does not link it. Pictures
// and screenshots are read and written through the loaded table; a library that cannot be had is
// a clear error naming it. Sound is mixed by the game itself on SDL's device: no mixing library
// (nor the decoders one brings) is ever loaded.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/sdl/audio_player.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/screenshot.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

bool loaded(const char* soname) {
  void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);  // only the count NOLOAD added
  return handle != nullptr;
}

// Taken before any test runs, whichever runs first.
const bool kImageLoadedAtStart = loaded(of::sdl::kImageSoname);

TEST(LateLibraries, SoundPlaysWithoutAMixingLibrary) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  of::sdl::AudioPlayer player;
  ASSERT_TRUE(player.open()) << "the dummy audio driver should open";
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Fx", "components": {"AudioSource": {"clip": "click", "playOnStart": true}}},
    {"name": "Music", "components": {"AudioSource": {"clip": "music", "loop": true, "playOnStart": true}}}]})");
  w.step();
  player.update(w.world());
  EXPECT_EQ(player.playingVolumes().size(), 2u) << "the click and the music play on the frame they are asked for";
  SDL_Delay(50);  // a few of the device's buffers mixed
  EXPECT_FALSE(loaded("libSDL2_mixer-2.0.so.0")) << "a mixing library was loaded";
}

// A picture written through the table, drawn by a scene that names it, and the frame written as
// a screenshot: the file read back is the frame drawn, pixel for pixel.
TEST(LateLibraries, PicturesAndScreenshotsGoThroughTheImageLibraryLoadedOnFirstUse) {
  EXPECT_FALSE(kImageLoadedAtStart) << "SDL_image was loaded before anything asked for it";
  std::string error;
  const of::sdl::ImageLibrary* image = of::sdl::imageLibrary(error);
  ASSERT_NE(image, nullptr) << error;
  EXPECT_TRUE(loaded(of::sdl::kImageSoname));

  fs::path root = fs::temp_directory_path() / ("of_late_" + std::to_string(::getpid()));
  fs::create_directories(root);
  std::ofstream(root / "build.json") << R"({"format": 1, "scenes": []})";
  SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
  ASSERT_EQ(image->savePng(green, (root / "green.png").string().c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(green);

  of::test::TestWorld w(root);
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Main Camera", "components": {"Camera": {"backgroundColor": "#050814"}}},
    {"name": "Pic", "components": {"SpriteRenderer": {"shape": "Image", "image": "green.png", "size": [4, 4]}}}]})");
  w.step();
  fs::path shot = root / "shot.png";
  ASSERT_EQ(of::sdl::writeScreenshotPng(w.world(), shot.string()), "");
  for (const std::string& line : w.log().lines())
    EXPECT_EQ(line.find("cannot read the picture"), std::string::npos) << line;

  SDL_Surface* read = image->load(shot.string().c_str());
  ASSERT_NE(read, nullptr) << SDL_GetError();
  SDL_Surface* file = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(read);
  SDL_Surface* drawn = of::sdl::renderOffscreen(w.world(), 1080, 1920, error);
  ASSERT_NE(drawn, nullptr) << error;
  ASSERT_EQ(file->w, 1080);
  ASSERT_EQ(file->h, 1920);
  const auto* centre = static_cast<const Uint8*>(file->pixels) + 960 * file->pitch + 540 * 4;
  EXPECT_EQ(centre[0], 0);
  EXPECT_EQ(centre[1], 255) << "the picture is in the middle of the frame";
  EXPECT_EQ(centre[2], 0);
  bool same = true;
  for (int y = 0; y < 1920 && same; ++y)
    same = std::memcmp(static_cast<const Uint8*>(file->pixels) + y * file->pitch,
                       static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch, 1080 * 4) == 0;
  EXPECT_TRUE(same) << "the screenshot read back differs from the frame drawn";
  SDL_FreeSurface(file);
  SDL_FreeSurface(drawn);
  fs::remove_all(root);
}

// A library that is not there, or one without the functions asked for, is an error that names
// it and the loader's reason; nothing is half filled.
TEST(LateLibraries, ALibraryThatCannotBeHadIsAClearError) {
  struct Case {
    const char* what;
    const char* soname;
    std::vector<std::string> said;
  } cases[] = {
      {"no such image library", "libOrbitFlingNoSuchImage.so.0",
       {"cannot load libOrbitFlingNoSuchImage.so.0", "cannot open shared object file"}},
      {"SDL itself as the image library", "libSDL2-2.0.so.0", {"libSDL2-2.0.so.0 has no IMG_Load"}},
  };
  for (const Case& c : cases) {
    std::string error;
    bool got = of::sdl::loadImageLibrary(c.soname, error).has_value();
    EXPECT_FALSE(got) << c.what;
    for (const std::string& part : c.said) EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
