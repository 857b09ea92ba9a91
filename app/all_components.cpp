/*
 * Gathers the registration functions of the runtime core and the game's modules into one registry,
 * built on first use and shared read-only from then on.
 */
#include "app/all_components.h"

#include "campaign/register.h"
#include "endless/register.h"
#include "menu/register.h"
#include "platform/core/register.h"
#include "progress/register.h"
#include "tutorial/register.h"

namespace of {

void registerAll(Registry& r) {
  registerCore(r);
  registerProgress(r);
  registerCampaign(r);
  registerEndless(r);
  registerMenu(r);
  registerTutorial(r);
}

const Registry& gameRegistry() {
  static const Registry registry = [] {
    Registry r;
    registerAll(r);
    return r;
  }();
  return registry;
}

}  // namespace of
