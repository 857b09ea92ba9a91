// SDL_mixer and SDL_image are loaded when first needed: this program, like the game, links
// neither. Sound plays and pictures and screenshots are read and written through the loaded
// tables; a library that cannot be had is a clear error naming it.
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
#include "platform/sdl/mixer_library.h"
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
const bool kMixerLoadedAtStart = loaded(of::sdl::kMixerSoname);
const bool kImageLoadedAtStart = loaded(of::sdl::kImageSoname);

TEST(LateLibraries, SoundPlaysThroughTheMixerLoadedWhenTheDeviceOpens) {
  EXPECT_FALSE(kMixerLoadedAtStart) << "SDL_mixer was loaded before anything asked for it";
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  of::sdl::AudioPlayer player;
  ASSERT_TRUE(player.open()) << "the dummy audio driver should open";
  EXPECT_TRUE(loaded(of::sdl::kMixerSoname));
  std::string error;
  const of::sdl::MixerLibrary* mixer = of::sdl::mixerLibrary(error);
  ASSERT_NE(mixer, nullptr) << error;
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Fx", "components": {"AudioSource": {"clip": "click", "playOnStart": true}}}]})");
  w.step();
  player.update(w.world());
  EXPECT_EQ(mixer->playing(-1), 1) << "the click plays on the frame it is asked for";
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
    bool mixer;  // else the image table
    const char* soname;
    std::vector<std::string> said;
  } cases[] = {
      {"no such mixer", true, "libOrbitFlingNoSuchMixer.so.0",
       {"cannot load libOrbitFlingNoSuchMixer.so.0", "cannot open shared object file"}},
      {"no such image library", false, "libOrbitFlingNoSuchImage.so.0",
       {"cannot load libOrbitFlingNoSuchImage.so.0", "cannot open shared object file"}},
      {"the image library as the mixer", true, of::sdl::kImageSoname, {"libSDL2_image-2.0.so.0 has no Mix_OpenAudio"}},
      {"the mixer as the image library", false, of::sdl::kMixerSoname, {"libSDL2_mixer-2.0.so.0 has no IMG_Load"}},
  };
  for (const Case& c : cases) {
    std::string error;
    bool got = c.mixer ? of::sdl::loadMixerLibrary(c.soname, error).has_value()
                       : of::sdl::loadImageLibrary(c.soname, error).has_value();
    EXPECT_FALSE(got) << c.what;
    for (const std::string& part : c.said) EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
