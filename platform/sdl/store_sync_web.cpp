#include <emscripten.h>

#include "platform/sdl/store_sync.h"

namespace of::sdl {

// The page's script (web/app.js) mounted the store folder over IndexedDB and filled it before
// the game started; it copies the folder back and counts a save done only when IndexedDB says so.
void persistStore() {
  EM_ASM({
    if (Module.ofPersistStore) Module.ofPersistStore();
  });
}

}  // namespace of::sdl
