#include "menu/background_infinito.h"

namespace of {

void backgroundInfinito::update() {
  if (ButtonScript* b = buttonScript.get()) {
    if (b->Gatilho) {
      // Code 0 (a back move at the first galaxy) gives no direction: the speed stays.
      if (b->AMathResult > 0) velocidade = kScrollSpeed;
      else if (b->AMathResult < 0) velocidade = -kScrollSpeed;
    } else {
      velocidade = 0.0f;
    }
  }
  if (SpriteRenderer* r = bgRend.get()) r->textureOffset.x += velocidade * deltaTime();
}

}  // namespace of
