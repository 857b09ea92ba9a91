#pragma once
// The headless world for tests: load a scene from a JSON string or a file, step frames at
// 1/60 s, queue pointer presses, drags and releases at chosen frames (in world units of the
// 9 x 16 view), and read component fields, object activity, the log and the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"

namespace of::test {

// Every game class plus the helper components tests declare with OF_TEST_COMPONENT.
Registry& testRegistry();
struct TestRegistration {
  explicit TestRegistration(void (*f)(Registry&));
};
#define OF_TEST_COMPONENT(Class) \
  static ::of::test::TestRegistration of_test_registration_##Class([](::of::Registry& r) { OF_REGISTER(r, Class); })

class TestWorld {
 public:
  // scenesRoot holds build.json; the default is tests/fixtures.
  explicit TestWorld(std::filesystem::path scenesRoot = fixturesRoot(),
                     std::optional<std::filesystem::path> dataDir = std::nullopt);

  static std::filesystem::path fixturesRoot();
  static std::filesystem::path gameScenesRoot();

  // Loads a scene now; a test fails when it has errors (use tryLoadJson to see them).
  void loadJson(const std::string& json);
  SceneErrors tryLoadJson(const std::string& json);
  void loadScene(const std::string& nameOrIndex);

  // Steps n frames of 1/60 s (or dt), feeding queued pointer events.
  void step(int n = 1, float dt = 1.0f / 60.0f);
  int frame() const { return frame_; }

  // Pointer events in world units, at the next stepped frame or at an absolute frame.
  void press(Vec2 worldPoint, std::optional<int> atFrame = std::nullopt);
  void move(Vec2 worldPoint, std::optional<int> atFrame = std::nullopt);
  void release(Vec2 worldPoint, std::optional<int> atFrame = std::nullopt);
  void pressScreen(Vec2 px, std::optional<int> atFrame = std::nullopt);
  // The device's back key (Escape, the phone's back).
  void back(std::optional<int> atFrame = std::nullopt);
  void releaseScreen(Vec2 px, std::optional<int> atFrame = std::nullopt);

  World& world() { return session_.world(); }
  GameSession& session() { return session_; }
  Store& store() { return session_.store(); }
  Log& log() { return session_.world().log(); }

  SceneObject* find(const std::string& path) { return world().findPath(path); }
  SceneObject& obj(const std::string& path);
  bool active(const std::string& path);
  template <class T>
  T& get(const std::string& path) {
    T* c = obj(path).getComponent<T>();
    if (!c) {
      ADD_FAILURE() << "no such component on " << path;
      throw std::runtime_error("missing component on " + path);
    }
    return *c;
  }

 private:
  void queue(int f, PointerEvent e);
  GameSession session_;
  int frame_ = 0;
  std::map<int, std::vector<PointerEvent>> events_;
};

}  // namespace of::test
