#include "tutorial/register.h"

namespace of {

void registerTutorial(Registry& r) {
  (void)r;
}

}  // namespace of
