// The save system's frame (49 store writes and the star totals) against the bare cost of the
// same work: 49 writes into a plain hash map and five sums over plain integers.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <unordered_map>

#include "app/all_components.h"
#include "platform/core/world.h"
#include "progress/progress_records.h"
#include "progress/save_system.h"

namespace of {
namespace {

void BM_SaveSystemFrame(benchmark::State& state) {
  World world(gameRegistry());
  world.loadSceneFromJson(R"({"format": 1, "objects": [{"name": "Save", "components": {"SaveSystem": {}}}]})");
  world.frame(1.0f / 60.0f);
  auto* save = world.findPath("/Save")->getComponent<SaveSystem>();
  int32_t frame = 0;
  for (auto _ : state) {
    Data2::MW3 = (++frame >> 6) & 1;  // a star now and then, as in play
    save->update();
    benchmark::DoNotOptimize(Data::AllStars);
  }
  zeroProgressRecords();
}
BENCHMARK(BM_SaveSystemFrame);

void BM_SaveSystemBare(benchmark::State& state) {
  std::unordered_map<std::string, int32_t> map;
  std::array<std::string, 49> keys;
  std::array<int32_t, 49> values{};  // 5 totals, 4 counters, 40 flags
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = "Key" + std::to_string(i);
  int32_t frame = 0;
  for (auto _ : state) {
    values[9 + 2] = (++frame >> 6) & 1;
    for (size_t i = 0; i < 5; ++i) map[keys[i]] = values[i];
    int32_t all = 0;
    for (size_t g = 0; g < 4; ++g) {
      int32_t sum = 0;
      for (size_t l = 0; l < 10; ++l) sum += values[9 + g * 10 + l];
      values[g] = sum;
      all += sum;
    }
    values[4] = all;
    for (size_t i = 5; i < keys.size(); ++i) map[keys[i]] = values[i];
    benchmark::DoNotOptimize(values[4]);
  }
}
BENCHMARK(BM_SaveSystemBare);

}  // namespace
}  // namespace of
