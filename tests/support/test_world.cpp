/*
 * Runs a game session without a window for tests. Every pointer helper ends in queue(), which
 * files the event under a frame number. step() hands each frame its events and advances the
 * counter, so input has to be queued before the step that should see it. All worlds share one
 * component registry, built on first use.
 */
#include "tests/support/test_world.h"

#include "app/all_components.h"
#include "platform/core/scripted_input.h"

namespace of::test {

namespace {
SessionOptions optionsFor(std::filesystem::path root, std::optional<std::filesystem::path> dataDir) {
  SessionOptions o;
  o.scenesRoot = std::move(root);
  o.dataDir = std::move(dataDir);
  o.echoLog = false;
  o.registry = &testRegistry();
  return o;
}

// A function-local static exists by the first push, whichever source file's static
// TestRegistration is constructed first.
std::vector<void (*)(Registry&)>& registrations() {
  static std::vector<void (*)(Registry&)> r;
  return r;
}
}  // namespace

Registry& testRegistry() {
  static Registry r = [] {
    Registry reg;
    registerAll(reg);
    // Runs once, so a helper component registered after the first testRegistry() call is not
    // added.
    for (auto f : registrations()) f(reg);
    return reg;
  }();
  return r;
}

TestRegistration::TestRegistration(void (*f)(Registry&)) { registrations().push_back(f); }

TestWorld::TestWorld(std::filesystem::path scenesRoot, std::optional<std::filesystem::path> dataDir)
    : session_(optionsFor(std::move(scenesRoot), std::move(dataDir))) {}

std::filesystem::path TestWorld::fixturesRoot() { return std::filesystem::path(OF_TEST_FIXTURES); }
std::filesystem::path TestWorld::gameScenesRoot() { return std::filesystem::path(OF_GAME_SCENES); }

void TestWorld::loadJson(const std::string& json) {
  SceneErrors errs = tryLoadJson(json);
  // Warnings fail the test here too, while loadScene() lets them pass.
  for (auto& e : errs) ADD_FAILURE() << e.text();
}

SceneErrors TestWorld::tryLoadJson(const std::string& json) { return world().loadSceneFromJson(json, "test.json"); }

void TestWorld::loadScene(const std::string& s) {
  SceneErrors errs = session_.start(s);
  for (auto& e : errs)
    if (!e.warning) ADD_FAILURE() << e.text();
}

void TestWorld::step(int n, float dt) {
  static const std::vector<PointerEvent> none;
  for (int i = 0; i < n; ++i) {
    // Frames count from 0: after step(3) the next is 3, and an event then queued for frame 1 is
    // never delivered.
    auto it = events_.find(frame_);
    session_.frame(it == events_.end() ? none : it->second, dt);
    if (it != events_.end()) events_.erase(it);
    ++frame_;
  }
}

// Events for the same frame keep the order in which they were queued.
void TestWorld::queue(int f, PointerEvent e) { events_[f].push_back(e); }

void TestWorld::press(Vec2 w, std::optional<int> at) {
  queue(at.value_or(frame_), {PointerEvent::Kind::Press, ScriptedInput::worldToScreen(w)});
}
void TestWorld::move(Vec2 w, std::optional<int> at) {
  queue(at.value_or(frame_), {PointerEvent::Kind::Move, ScriptedInput::worldToScreen(w)});
}
void TestWorld::release(Vec2 w, std::optional<int> at) {
  queue(at.value_or(frame_), {PointerEvent::Kind::Release, ScriptedInput::worldToScreen(w)});
}
void TestWorld::back(std::optional<int> at) { queue(at.value_or(frame_), {PointerEvent::Kind::Back, {}}); }
void TestWorld::pressScreen(Vec2 px, std::optional<int> at) { queue(at.value_or(frame_), {PointerEvent::Kind::Press, px}); }
void TestWorld::releaseScreen(Vec2 px, std::optional<int> at) {
  queue(at.value_or(frame_), {PointerEvent::Kind::Release, px});
}

SceneObject& TestWorld::obj(const std::string& path) {
  SceneObject* o = find(path);
  if (!o) {
    ADD_FAILURE() << "no object at " << path;
    // ADD_FAILURE does not stop the test, and there is no object to return a reference to, so the
    // throw ends it.
    throw std::runtime_error("no object at " + path);
  }
  return *o;
}

bool TestWorld::active(const std::string& path) { return obj(path).activeInHierarchy(); }

}  // namespace of::test
