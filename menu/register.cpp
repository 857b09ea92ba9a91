#include "menu/register.h"

namespace of {

void registerMenu(Registry& r) {
  (void)r;
}

}  // namespace of
