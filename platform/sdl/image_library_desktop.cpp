/*
 * Fills a table of function pointers from a library opened at run time, and keeps the outcome of
 * that one attempt, table or failure text, for later calls.
 */
#include "platform/sdl/image_library.h"

#include "platform/sdl/late_library.h"

namespace of::sdl {

std::optional<ImageLibrary> loadImageLibrary(const char* soname, std::string& error) {
  LateLibrary library(soname);
  ImageLibrary table;
  bool bound = library.isOpen();
// After one bind fails, && skips the rest, so error() still names the first failure.
#define OF_IMAGE_BIND(field, function) bound = bound && library.bind(table.field, #function);
  OF_IMAGE_FUNCTIONS(OF_IMAGE_BIND)
#undef OF_IMAGE_BIND
  if (!bound) {
    error = library.error();
    return std::nullopt;
  }
  return table;
}

const ImageLibrary* imageLibrary(std::string& error) {
  static std::string failure;
  static const std::optional<ImageLibrary> loaded = loadImageLibrary(kImageSoname, failure);
  if (!loaded) error = failure;
  return loaded ? &*loaded : nullptr;
}

}  // namespace of::sdl
