#include "progress/register.h"

namespace of {

void registerProgress(Registry& r) {
  (void)r;
}

}  // namespace of
