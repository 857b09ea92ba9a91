#pragma once
// Slides the menu background sideways while a carousel move plays, in the direction of
// that move; at rest the background stands still.
#include "menu/button_script.h"
#include "platform/core/render/sprite_renderer.h"

namespace of {

class backgroundInfinito : public Component {
 public:
  Ref<ButtonScript> buttonScript;
  float velocidade = 0.0f;  // texture widths per second
  Ref<SpriteRenderer> bgRend;

  void update() override;

  static constexpr float kScrollSpeed = 0.5f;

  BOOST_DESCRIBE_CLASS(backgroundInfinito, (Component), (buttonScript, velocidade, bgRend), (), ())
};

}  // namespace of
