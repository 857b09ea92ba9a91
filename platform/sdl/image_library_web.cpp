#include "platform/sdl/image_library.h"

namespace of::sdl {

// SDL_image is linked into the module: the table is its functions.
const ImageLibrary* imageLibrary(std::string&) {
  static const ImageLibrary linked = [] {
    ImageLibrary table;
#define OF_IMAGE_LINKED(field, function) table.field = &function;
    OF_IMAGE_FUNCTIONS(OF_IMAGE_LINKED)
#undef OF_IMAGE_LINKED
    return table;
  }();
  return &linked;
}

}  // namespace of::sdl
