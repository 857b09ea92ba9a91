#include "platform/sdl/store_sync.h"

namespace of::sdl {

void persistStore() {}  // the file is durable once written

}  // namespace of::sdl
