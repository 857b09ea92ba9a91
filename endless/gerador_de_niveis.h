#pragma once
// GeradorDeNiveis: draws a random solar-system layout when its object starts (one to three
// orbits; per orbit its planet count, speed, direction, ring and filled places) and keeps the
// rings of orbits 1 and 2 apart. The layout lives in the public fields only.
#include <cstdint>
#include <string>

#include "platform/core/scene_object.h"

namespace of {

class GeradorDeNiveis : public Component {
 public:
  int32_t Orbitas = 0;
  bool Orbita1 = false;
  int32_t NumeroDePlanetasNaOrbita1 = 0;
  int32_t Velocidade1 = 0;
  int32_t SentidoDaOrbita1 = 0;
  int32_t QualOrbita1 = 0;
  bool Planeta1_1 = false, Planeta1_2 = false, Planeta1_3 = false, Planeta1_4 = false;
  std::string Divisao = kDivider;
  bool Orbita2 = false;
  int32_t NumeroDePlanetasNaOrbita2 = 0;
  int32_t Velocidade2 = 0;
  int32_t SentidoDaOrbita2 = 0;
  int32_t QualOrbita2 = 0;
  bool Planeta2_1 = false, Planeta2_2 = false, Planeta2_3 = false, Planeta2_4 = false;
  std::string Divisao1 = kDivider;
  bool Orbita3 = false;
  int32_t NumeroDePlanetasNaOrbita3 = 0;
  int32_t Velocidade3 = 0;
  int32_t SentidoDaOrbita3 = 0;
  bool Planeta3_1 = false, Planeta3_2 = false, Planeta3_3 = false, Planeta3_4 = false;

  void start() override;
  void update() override;

  BOOST_DESCRIBE_CLASS(GeradorDeNiveis, (Component),
                       (Orbitas, Orbita1, NumeroDePlanetasNaOrbita1, Velocidade1, SentidoDaOrbita1, QualOrbita1,
                        Planeta1_1, Planeta1_2, Planeta1_3, Planeta1_4, Divisao, Orbita2, NumeroDePlanetasNaOrbita2,
                        Velocidade2, SentidoDaOrbita2, QualOrbita2, Planeta2_1, Planeta2_2, Planeta2_3, Planeta2_4,
                        Divisao1, Orbita3, NumeroDePlanetasNaOrbita3, Velocidade3, SentidoDaOrbita3, Planeta3_1,
                        Planeta3_2, Planeta3_3, Planeta3_4),
                       (), ())

 private:
  static constexpr const char* kDivider = "---------------------";  // 21 hyphens between field groups
};

}  // namespace of
