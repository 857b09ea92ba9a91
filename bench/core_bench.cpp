// The runtime's per-frame costs against bare work: store traffic against a bare hash map,
// loading a 300-object scene, and one empty frame of it.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "app/all_components.h"
#include "platform/core/register.h"
#include "platform/core/world.h"

namespace of {
namespace {

// Called ahead of the timed loops, so neither store benchmark pays for building the strings.
// keys(3) gives Key0, Key1 and Key2.
std::vector<std::string> keys(int n) {
  std::vector<std::string> k;
  for (int i = 0; i < n; ++i) k.push_back("Key" + std::to_string(i));
  return k;
}

// Components write dozens of keys every frame, mostly with the value already there.
void BM_StoreFrame(benchmark::State& state) {
  Store store;
  auto k = keys(100);
  int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    // The shift changes the values once in 16 frames: frames 16 to 31 all write 1 + i under key i,
    // so 15 rounds out of 16 repeat what is already stored.
    for (int i = 0; i < 100; ++i) store.set(k[i], (frame >> 4) + i);
    int64_t sum = 0;
    for (int i = 0; i < 100; ++i) sum += store.get(k[i], 0);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_StoreFrame);

void BM_StoreBareMap(benchmark::State& state) {
  std::unordered_map<std::string, int32_t> map;
  auto k = keys(100);
  int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    // The same keys and the same value pattern as BM_StoreFrame, so the difference between the two
    // timings is the store's own overhead.
    for (int i = 0; i < 100; ++i) map[k[i]] = (frame >> 4) + i;
    int64_t sum = 0;
    for (int i = 0; i < 100; ++i) {
      auto it = map.find(k[i]);
      // The fallback of 0 mirrors the default handed to store.get, which keeps the two read loops
      // comparable.
      sum += it == map.end() ? 0 : it->second;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_StoreBareMap);

class BenchTicker : public Component {
 public:
  float speed = 1;
  void update() override { acc += speed * deltaTime(); }
  float acc = 0;
  BOOST_DESCRIBE_CLASS(BenchTicker, (Component), (speed), (), ())
};
class BenchMarker : public Component {
 public:
  int32_t n = 0;
  Ref<SceneObject> next;
  void update() override { ++n; }
  BOOST_DESCRIBE_CLASS(BenchMarker, (Component), (n, next), (), ())
};

const Registry& benchRegistry() {
  // Built on first use and shared by the load and frame benchmarks. Being static, it outlives the
  // worlds constructed from it.
  static Registry r = [] {
    Registry reg;
    registerAll(reg);
    OF_REGISTER(reg, BenchTicker);
    OF_REGISTER(reg, BenchMarker);
    return reg;
  }();
  return r;
}

std::string scene300() {
  // 30 groups of 10: a parent-child layout like a level's orbits and panels.
  std::string s = R"({"format": 1, "objects": [)";
  for (int g = 0; g < 30; ++g) {
    // The comma goes before each group but the first, because JSON allows none after the last
    // element. The children below follow the same pattern.
    if (g) s += ",";
    s += R"({"name": "G)" + std::to_string(g) + R"(", "position": [1, 2], "components": {"BenchTicker": {"speed": 2},
      "BenchMarker": {"next": "C0"}}, "children": [)";
    for (int c = 0; c < 9; ++c) {
      if (c) s += ",";
      // Children refer to "/G0" and parents to "C0", so the scene holds references written as a
      // rooted path and as a bare name.
      s += R"({"name": "C)" + std::to_string(c) + R"(", "position": [0.5, 0.25],
        "components": {"BenchTicker": {"speed": 1}, "BenchMarker": {"next": "/G0"}}})";
    }
    s += "]}";
  }
  return s + "]}";
}

void BM_SceneLoad300(benchmark::State& state) {
  World world(benchRegistry());
  world.log().setEcho(false);
  // The text is made once outside the loop, so the timing covers the load and not the string
  // building.
  std::string json = scene300();
  for (auto _ : state) {
    auto errs = world.loadSceneFromJson(json, "bench.json");
    if (!errs.empty()) state.SkipWithError(errs[0].text().c_str());
  }
  state.counters["objects"] = static_cast<double>(world.sceneOrder().size());
}
BENCHMARK(BM_SceneLoad300)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame300(benchmark::State& state) {
  World world(benchRegistry());
  world.log().setEcho(false);
  installCoreSystems(world);
  world.loadSceneFromJson(scene300(), "bench.json");
  // One frame runs untimed, so work done just once after a load stays out of the measurement.
  world.frame(1.0f / 60);
  for (auto _ : state) world.frame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace of
