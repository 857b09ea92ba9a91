// A seeded endless run played for a long time by a scripted player who aims every shot at
// the current target: the run must never stall (a new system keeps coming, or the run ends
// in game over and is started again, as the panel's restart does), and memory stays flat.
//
// OF_SOAK_FRAMES sets the number of frames (100,000 unless set).
#include <cmath>
#include <cstdlib>
#include <random>

#include "endless/orbits_endless.h"
#include "platform/core/physics/rigidbody2d.h"
#include "tests/endless/endless_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's allocator interface (its header does not ship with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace of::test {
namespace {

int soakFrames() {
  const char* v = std::getenv("OF_SOAK_FRAMES");
  return v && *v ? std::atoi(v) : 100000;
}

// Bytes the program holds on the heap right now (the sanitizer's own count when it runs,
// since its quarantine keeps freed memory from the C library's count).
size_t liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The launcher's tuning in the playable scene (see endless_scene.cpp).
constexpr float kBallPower = 0.35f;
constexpr float kDragLimit = 6.0f;
constexpr Vec2 kSun{0, 2};

Vec2 xy(Vec3 v) { return {v.x, v.y}; }
float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec2 turnedAbout(Vec2 p, Vec2 centre, float degrees) {
  const float a = degrees * 3.14159265358979f / 180.0f, c = std::cos(a), s = std::sin(a);
  Vec2 r = p - centre;
  return centre + Vec2{r.x * c - r.y * s, r.x * s + r.y * c};
}

// Presses, drags and releases like a player: waits a moment after a shoot planet appears at
// the launch point, then flings it with the strongest drag the launcher allows towards the
// point where the turning target will be when the shot gets there.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(TestWorld& w, uint32_t seed) : w_(w), rng_(seed) {}

  void reset() {
    state_ = State::Waiting;
    shot_ = nullptr;
  }

  // Called before each frame.
  void play() {
    const int frame = w_.frame();
    if (state_ == State::Dragging) {
      if (frame == releaseAt_) {
        w_.release(releasePoint_);
        state_ = State::Flying;
        flyingSince_ = frame;
      }
      return;
    }
    std::string slot;
    SceneObject* shot = currentShot(slot);
    if (state_ == State::Flying) {
      // Struck (hidden), or the run moved on; a shot that somehow came to rest is aimed again.
      const bool done = shot != shot_ || !shot_->activeInHierarchy();
      const bool lost = frame - flyingSince_ > 600;
      if (!done && !lost) return;
      state_ = State::Waiting;
      waitUntil_ = frame + std::uniform_int_distribution<int>(3, 20)(rng_);
    }
    if (!shot || frame < waitUntil_) return;
    aim(slot, *shot);
  }

  int shots() const { return shots_; }

 private:
  enum class State { Waiting, Dragging, Flying };

  SceneObject* currentShot(std::string& slotOut) {
    auto* sys = w_.obj("/System").getComponent<EndlessModeSystem>();
    for (const std::string& s : endlessSlots()) {
      auto* slot = w_.obj(slotPath(s)).getComponent<OrbitsEndless>();
      if (slot->PlanetID != sys->Planet_ID) continue;
      SceneObject& shot = w_.obj(shootPath(s));
      if (!shot.activeInHierarchy()) return nullptr;
      slotOut = s;
      return &shot;
    }
    return nullptr;
  }

  void aim(const std::string& slot, SceneObject& shot) {
    auto* body = shot.getComponent<Rigidbody2D>();
    const float speedOfOrbit = w_.obj(slotPath(slot)).getComponent<OrbitsEndless>()->moveSpeed;
    const Vec2 from = xy(shot.position()), target = xy(w_.obj(targetPath(slot)).position());
    // The drag (press minus release) points at the aim with its longer axis at the limit.
    auto dragTowards = [&](Vec2 aimAt) {
      const Vec2 dir = aimAt - from;
      return dir * (kDragLimit / std::max(std::fabs(dir.x), std::fabs(dir.y)));
    };
    // Lead the target: aim where it will be when the shot gets there, found by a few rounds.
    Vec2 aimAt = target;
    for (int i = 0; i < 6; ++i) {
      const float shotSpeed = length(dragTowards(aimAt)) * kBallPower / body->mass();
      const float t = length(aimAt - from) / shotSpeed + 3.0f / 60.0f;  // the drag itself takes frames
      aimAt = turnedAbout(target, kSun, speedOfOrbit * t);
    }
    const Vec2 drag = dragTowards(aimAt);
    const Vec2 press{0, -2};
    w_.press(press);
    w_.move(press - drag * 0.5f, w_.frame() + 1);
    releasePoint_ = press - drag;
    releaseAt_ = w_.frame() + 2;
    state_ = State::Dragging;
    shot_ = &shot;
    ++shots_;
  }

  TestWorld& w_;
  std::mt19937 rng_;
  State state_ = State::Waiting;
  SceneObject* shot_ = nullptr;
  Vec2 releasePoint_{};
  int releaseAt_ = 0, flyingSince_ = 0, waitUntil_ = 0, shots_ = 0;
};

TEST(EndlessSoak, ScriptedRunNeverStallsAndKeepsMemoryFlat) {
  EndlessModeSystem::HighScore = 0;
  const int frames = soakFrames();
  const std::string scene = endlessScene({.playable = true});
  TestWorld w;
  w.world().random().seed(20261223);
  w.loadJson(scene);
  const size_t objects = w.world().sceneOrder().size();
  ScriptedPlayer player(w, 77);

  int lastProgress = 0, longestWait = 0, systems = 0, gameOvers = 0, bestScore = 0;
  int lastScore = -1, gameOverSince = -1;
  size_t heapAfterWarmUp = 0;
  for (int f = 0; f < frames; ++f) {
    player.play();
    w.step();
    auto* sys = w.obj("/System").getComponent<EndlessModeSystem>();
    ASSERT_LE(sys->Planet_ID, 15) << "frame " << f;
    if (sys->Score != lastScore) {
      if (sys->Score > lastScore && lastScore >= 0) ++systems;  // a system cleared, not a fresh run
      lastScore = sys->Score;
      bestScore = std::max(bestScore, sys->Score);
      longestWait = std::max(longestWait, f - lastProgress);
      lastProgress = f;
    }
    if (w.active("/Canvas/GameOver")) {
      if (gameOverSince < 0) {
        gameOverSince = f;
        ++gameOvers;
        longestWait = std::max(longestWait, f - lastProgress);
        lastProgress = f;
      }
      if (f - gameOverSince == 30) {  // the restart button, half a second later
        w.loadJson(scene);
        player.reset();
        gameOverSince = -1;
        lastScore = -1;
      }
    }
    ASSERT_LT(f - lastProgress, 60 * 60) << "no new system and no game over for a minute, at frame " << f;
    if (f == frames / 10) heapAfterWarmUp = liveHeapBytes();
  }
  const size_t heapAtEnd = liveHeapBytes();
  std::printf("soak: %d frames, %d shots, %d systems cleared, %d game overs, best score %d, longest wait %d frames, "
              "heap %zu -> %zu bytes, %zu log lines\n",
              frames, player.shots(), systems, gameOvers, bestScore, longestWait, heapAfterWarmUp, heapAtEnd,
              w.log().lines().size());

  EXPECT_GT(systems, frames / 500) << "the player should clear systems regularly";
  EXPECT_GT(gameOvers + systems, 0);
  EXPECT_EQ(EndlessModeSystem::HighScore, w.store().get("HighScore"));
  EXPECT_GE(EndlessModeSystem::HighScore, bestScore);
  EXPECT_EQ(w.world().sceneOrder().size(), objects);
  EXPECT_LT(w.log().lines().size(), 100u);
  EXPECT_LT(heapAtEnd, heapAfterWarmUp + 256 * 1024) << "the heap grew over the run";
  EndlessModeSystem::HighScore = 0;
}

}  // namespace
}  // namespace of::test
