#pragma once
// The SDL_image functions the game calls, as one table: reading the pictures scenes name and
// writing PNG screenshots. On the desktop SDL_image is not linked but loaded when a picture is
// first read or a screenshot first written (a late library), so its format libraries cost
// start-up nothing. In the browser it is linked in and the table holds the linked functions.
#include <SDL_image.h>

#include <optional>
#include <string>

namespace of::sdl {

// Debian's name for the library (package libsdl2-image-2.0-0).
inline constexpr const char* kImageSoname = "libSDL2_image-2.0.so.0";

// Each entry: the table's field and the SDL_image function it holds.
#define OF_IMAGE_FUNCTIONS(X) \
  X(load, IMG_Load)           \
  X(savePng, IMG_SavePNG)

struct ImageLibrary {
#define OF_IMAGE_FIELD(field, function) decltype(&function) field = nullptr;
  OF_IMAGE_FUNCTIONS(OF_IMAGE_FIELD)
#undef OF_IMAGE_FIELD
};

// The table, the library loaded on the first call; nullptr and error set (the library named and
// why) when it cannot be had, on this and every later call.
const ImageLibrary* imageLibrary(std::string& error);
// Loads a table from the library of that soname (desktop; imageLibrary uses Debian's).
std::optional<ImageLibrary> loadImageLibrary(const char* soname, std::string& error);

}  // namespace of::sdl
