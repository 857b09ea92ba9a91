// The stand-alone layout generator: what it draws at start, and the two rings kept apart.
#include <set>

#include "endless/gerador_de_niveis.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// Scene values for everything the start hook may leave alone: a sentinel in each orbit 2 and
// 3 value, and the last place of each orbit already filled.
const char* kScene = R"({"format": 1, "objects": [{"name": "Layout", "components": {"GeradorDeNiveis": {
  "Orbita2": true, "Orbita3": true,
  "NumeroDePlanetasNaOrbita2": -7, "Velocidade2": -7, "SentidoDaOrbita2": -7, "QualOrbita2": -7,
  "NumeroDePlanetasNaOrbita3": -7, "Velocidade3": -7, "SentidoDaOrbita3": -7,
  "Planeta1_4": true, "Planeta2_4": true, "Planeta3_4": true}}}]})";


// Gathers the four separate fields of an orbit in place order, so they can be checked by index.
// Anything but 1 or 2 is taken as orbit 3.
std::array<bool, 4> places(const GeradorDeNiveis& g, int orbit) {
  if (orbit == 1) return {g.Planeta1_1, g.Planeta1_2, g.Planeta1_3, g.Planeta1_4};
  if (orbit == 2) return {g.Planeta2_1, g.Planeta2_2, g.Planeta2_3, g.Planeta2_4};
  return {g.Planeta3_1, g.Planeta3_2, g.Planeta3_3, g.Planeta3_4};
}

// For a count of 2 the expected places are true, true, false, true, the last one coming from the
// scene. A count of 0 describes an orbit that was not drawn.
void expectPlaces(const GeradorDeNiveis& g, int orbit, int count) {
  auto p = places(g, orbit);
  for (int i = 0; i < 4; ++i) {
    // Filled up to the count; past it the scene's value (false, and true for place 4) stays.
    const bool want = i < count || i == 3;
    EXPECT_EQ(p[static_cast<size_t>(i)], want) << "orbit " << orbit << " place " << i + 1;
  }
}

// Built without a world, so no start hook has run and the text can come only from construction.
TEST(GeradorDeNiveis, DividersAreSetAtConstruction) {
  GeradorDeNiveis g;
  EXPECT_EQ(g.Divisao, std::string(21, '-'));
  EXPECT_EQ(g.Divisao1, std::string(21, '-'));
}

// The layout is drawn once at start, so each seed needs a world of its own. The sets gather what
// came up over all seeds, and the checks after the loop show that whole ranges are reached, not
// just respected.
TEST(GeradorDeNiveis, LayoutsOverManySeedsStayInRangeAndLeaveUndrawnValues) {
  std::set<int> orbitas, counts, speeds, senses, rings;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    TestWorld w;
    w.world().random().seed(seed);
    w.loadJson(kScene);
    w.step();
    const GeradorDeNiveis& g = w.get<GeradorDeNiveis>("/Layout");
    orbitas.insert(g.Orbitas);
    ASSERT_GE(g.Orbitas, 1);
    ASSERT_LE(g.Orbitas, 3);
    EXPECT_TRUE(g.Orbita1);
    // The scene sets both flags to true, so a false here shows that the generator wrote it.
    EXPECT_EQ(g.Orbita2, g.Orbitas >= 2);
    EXPECT_EQ(g.Orbita3, g.Orbitas == 3);

    struct Drawn {
      int count, speed, sense;
    };
    std::vector<Drawn> drawn{{g.NumeroDePlanetasNaOrbita1, g.Velocidade1, g.SentidoDaOrbita1}};
    rings.insert(g.QualOrbita1);
    if (g.Orbita2) {
      drawn.push_back({g.NumeroDePlanetasNaOrbita2, g.Velocidade2, g.SentidoDaOrbita2});
      rings.insert(g.QualOrbita2);
    } else {
      // The sentinel -7 lies outside every range drawn here, so finding it again proves that the
      // value was not written.
      EXPECT_EQ(g.NumeroDePlanetasNaOrbita2, -7);
      EXPECT_EQ(g.Velocidade2, -7);
      EXPECT_EQ(g.SentidoDaOrbita2, -7);
      EXPECT_EQ(g.QualOrbita2, -7);
      expectPlaces(g, 2, 0);
    }
    if (g.Orbita3) {
      drawn.push_back({g.NumeroDePlanetasNaOrbita3, g.Velocidade3, g.SentidoDaOrbita3});
    } else {
      EXPECT_EQ(g.NumeroDePlanetasNaOrbita3, -7);
      EXPECT_EQ(g.Velocidade3, -7);
      EXPECT_EQ(g.SentidoDaOrbita3, -7);
      expectPlaces(g, 3, 0);
    }
    // The index stands for the orbit: orbit 3 is in use only when orbit 2 is, so the entries are
    // always orbits 1, 2 and 3 in that order.
    for (size_t o = 0; o < drawn.size(); ++o) {
      counts.insert(drawn[o].count);
      speeds.insert(drawn[o].speed);
      senses.insert(drawn[o].sense);
      ASSERT_GE(drawn[o].speed, 5);
      ASSERT_LE(drawn[o].speed, 249);
      expectPlaces(g, static_cast<int>(o) + 1, drawn[o].count);
    }
  }
  EXPECT_EQ(orbitas, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(counts, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(senses, (std::set<int>{1, 2}));
  EXPECT_EQ(rings, (std::set<int>{1, 2, 3}));
  // Reaching both ends depends on the number of seeds; with far fewer, 5 or 249 might not come up
  // although the generator is right.
  EXPECT_EQ(*speeds.begin(), 5);
  EXPECT_EQ(*speeds.rbegin(), 249);
}

// Forces both orbits onto the same ring and lets the ticks part them. Orbit 1 must keep its ring,
// so orbit 2 is the one that gives way.
TEST(GeradorDeNiveis, EqualRingsAreDrawnApartByOrbitTwoOnly) {
  TestWorld w;
  w.loadJson(kScene);
  // Lets the start hook make its draw first, as it would otherwise overwrite the rings set below.
  w.step();
  GeradorDeNiveis& g = w.get<GeradorDeNiveis>("/Layout");
  for (int ring = 1; ring <= 3; ++ring) {
    g.QualOrbita1 = ring;
    g.QualOrbita2 = ring;
    // A new draw may give the same ring again, so several ticks can pass before the two differ.
    for (int tick = 0; tick < 200 && g.QualOrbita2 == ring; ++tick) w.step();
    EXPECT_NE(g.QualOrbita2, ring);
    EXPECT_GE(g.QualOrbita2, 1);
    EXPECT_LE(g.QualOrbita2, 3);
    EXPECT_EQ(g.QualOrbita1, ring);
    const int settled = g.QualOrbita2;
    w.step(20);
    EXPECT_EQ(g.QualOrbita2, settled) << "different rings are left alone";
  }
}

// The ring of orbit 2 is not compared, because later ticks may still change it when both orbits
// drew the same one.
TEST(GeradorDeNiveis, LayoutIsDrawnOnceAtStart) {
  TestWorld w;
  w.world().random().seed(2);
  w.loadJson(kScene);
  w.step();
  GeradorDeNiveis& g = w.get<GeradorDeNiveis>("/Layout");
  const int orbitas = g.Orbitas, count = g.NumeroDePlanetasNaOrbita1, speed = g.Velocidade1;
  w.step(100);
  EXPECT_EQ(g.Orbitas, orbitas);
  EXPECT_EQ(g.NumeroDePlanetasNaOrbita1, count);
  EXPECT_EQ(g.Velocidade1, speed);
}

}  // namespace
}  // namespace of::test
