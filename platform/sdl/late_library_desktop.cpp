#include "platform/sdl/late_library.h"

#include <dlfcn.h>

namespace of::sdl {

LateLibrary::LateLibrary(const char* soname) : soname_(soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = "cannot load " + soname_ + " (" + (why ? why : "no reason given") + ")";
  }
}

void* LateLibrary::find(const char* name) {
  if (!handle_) return nullptr;
  dlerror();  // a null function is told from a missing one by dlerror alone
  void* fn = dlsym(handle_, name);
  if (const char* why = dlerror(); why || !fn) {
    error_ = soname_ + " has no " + name + " (" + (why ? why : "it is null") + ")";
    return nullptr;
  }
  return fn;
}

}  // namespace of::sdl
