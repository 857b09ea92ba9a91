#include "endless/gerador_de_niveis.h"

#include "platform/core/world.h"

namespace of {

namespace {
// The first count places of an orbit are filled; places past it keep what the scene gave.
void fillPlaces(int32_t count, bool& p1, bool& p2, bool& p3, bool& p4) {
  bool* places[4] = {&p1, &p2, &p3, &p4};
  if (count < 1 || count > 4) return;
  for (int32_t i = 0; i < count; ++i) *places[i] = true;
}
}  // namespace

void GeradorDeNiveis::start() {
  Random& random = world().random();  // every draw here includes both ends
  Orbitas = random.inclusive(1, 3);
  Orbita1 = true;
  Orbita2 = Orbitas == 2 || Orbitas == 3;
  Orbita3 = Orbitas == 3;

  NumeroDePlanetasNaOrbita1 = random.inclusive(1, 4);
  Velocidade1 = random.inclusive(5, 249);
  SentidoDaOrbita1 = random.inclusive(1, 2);
  QualOrbita1 = random.inclusive(1, 3);
  if (Orbita2) {
    NumeroDePlanetasNaOrbita2 = random.inclusive(1, 4);
    Velocidade2 = random.inclusive(5, 249);
    SentidoDaOrbita2 = random.inclusive(1, 2);
    QualOrbita2 = random.inclusive(1, 3);
  }
  if (Orbita3) {  // the outer orbit has no ring to choose
    NumeroDePlanetasNaOrbita3 = random.inclusive(1, 4);
    Velocidade3 = random.inclusive(5, 249);
    SentidoDaOrbita3 = random.inclusive(1, 2);
  }

  fillPlaces(NumeroDePlanetasNaOrbita1, Planeta1_1, Planeta1_2, Planeta1_3, Planeta1_4);
  fillPlaces(NumeroDePlanetasNaOrbita2, Planeta2_1, Planeta2_2, Planeta2_3, Planeta2_4);
  fillPlaces(NumeroDePlanetasNaOrbita3, Planeta3_1, Planeta3_2, Planeta3_3, Planeta3_4);
}

void GeradorDeNiveis::update() {
  // Two orbits on one ring would overlap: draw orbit 2's ring again until they differ.
  if (QualOrbita1 == QualOrbita2) QualOrbita2 = world().random().inclusive(1, 3);
}

}  // namespace of
