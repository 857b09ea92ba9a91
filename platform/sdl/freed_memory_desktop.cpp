#include "platform/sdl/freed_memory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace of::sdl {

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // 128 kB, glibc's own starting bounds, kept: fixing them stops them growing. (Each freed large
  // block also doubles the free space the heap may keep at its top before handing it back.)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace of::sdl
