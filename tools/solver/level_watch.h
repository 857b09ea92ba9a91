#pragma once
// LevelWatch: what the solver reads from a running level: how many targets are struck,
// whether the level is complete or the attempt has failed, and the level clock. It finds
// the components once, after the scene is loaded, and reads their fields directly.
#include <vector>

#include "campaign/slingshot.h"
#include "platform/core/world.h"

namespace of::solver {

// What a flight meets, foreseen.
enum class Flight { Unsure, Misses, Fails };

struct LevelState {
  int struck = 0;
  bool complete = false;
  bool failed = false;
};

class LevelWatch {
 public:
  explicit LevelWatch(World& world);

  LevelState read() const;
  int targetCount() const { return static_cast<int>(targets_.size()); }
  // The level clock in scaled seconds (the campaign's Cronometro or the training's timer);
  // negative when the level has no clock.
  float clock() const;
  // Directions (radians, world frame, y up) from the shoot planet in play to each target that is
  // in play and not yet struck: where a straight shot would go if nothing moved.
  std::vector<float> bearings() const;
  // The same, led for a planet that is released `delay` frames from now and then flies
  // straight at `speed` world units per frame: the direction to where each target will be
  // when the planet gets there, its orbit turning at the rate seen over the last frame.
  // Speed 0 gives the straight bearings.
  std::vector<float> leadBearings(float speed, int delay) const;
  // Called after every frame: keeps the targets' positions for their turn rates.
  void observe();
  // The shoot planet in play is outside every circle the level's solid bodies can sweep and is
  // moving away from them: with no gravity it can only fly on to a wall, so the shot has missed.
  bool flyingClear() const;
  // What the shoot planet in play meets, flying on straight at its velocity, with every
  // solid body in play turning with its orbit at the rate seen over the last frame: Misses
  // when it keeps clear of all of them until it has passed them all (nothing can strike or
  // turn it), Fails when it surely touches a hazard while clear of everything else, Unsure
  // otherwise. Room is left for the motion of both between two frames and for the frame a
  // kinematic body lags its transform.
  Flight flightAhead() const;
  // The same for a drag from `press` to `release` (screen pixels) given to the shoot planet in
  // play while it stands: the release comes `releaseFrames` frames after the next frame and
  // the planet flies from the frame after it.
  Flight launchAhead(Vec2 press, Vec2 release, int releaseFrames) const;

 private:
  struct Target {
    const SceneObject* object;
    const bool* struck;
    const SceneObject* pivot = nullptr;  // the orbit that carries it; nullptr: it stands still
    Vec2 before, now;                    // its place relative to the pivot, a frame ago and now
    bool seen = false;                   // `before` holds a frame
  };
  // A body the shoot planet can touch: where it rides and how far its shape reaches.
  struct Solid {
    const SceneObject* object;
    const Rigidbody2D* body;       // its own dynamic body, moving on its own; nullptr otherwise
    const SceneObject* pivot;      // the orbit that carries it; nullptr: it stands still (or moves on its own)
    bool nested;                   // carried by orbits on orbits: its distance from the pivot changes
    bool hazard;                   // touching it ends the attempt
    float radius;                  // how far its shape reaches from its object's place
    Vec2 before, now;              // its place (relative to the pivot, if any), a frame ago and now
    bool seen = false;
  };
  const Rigidbody2D* shotInPlay() const;
  // The shoot planet in play, its launcher and its radius; false when none (or its shape is unknown).
  bool inPlay(const Rigidbody2D*& planet, const SlingshotLauncher*& launcher, float& radius) const;
  // A planet at `from` that stands `delay` frames and then moves `perFrame` each frame.
  Flight foresee(const Rigidbody2D& planet, float planetRadius, Vec2 from, Vec2 perFrame, int delay) const;

  std::vector<Target> targets_;        // every target and its struck flag
  std::vector<const SlingshotLauncher*> launchers_;
  std::vector<const bool*> complete_;  // completion flags
  std::vector<const bool*> failed_;    // hazard and wall flags
  std::vector<Solid> solids_;          // every collider but the walls'
  std::vector<float> planetRadius_;    // per launcher: its shoot planet's radius
  const Time* time_ = nullptr;
  const float* clock_ = nullptr;
  Vec2 boardCentre_;
  float boardRadius_ = 0;  // 0: no solid bodies found, never clear
};

}  // namespace of::solver
