#include "endless/register.h"

namespace of {

void registerEndless(Registry& r) {
  (void)r;
}

}  // namespace of
