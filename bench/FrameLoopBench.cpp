// The frame loop's own cost: N objects, each with one component whose
// Update does nothing, stepped at 60 frames a second.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

namespace {

using namespace engine;

class Idle final : public Component {
 protected:
  void Update() override {}
};

void FrameLoop(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::vector<SceneObject*> objects;
  objects.reserve(count);
  for (int i = 0; i < count; ++i) {
    SceneObject* object = SceneObject::Create("Idle");
    object->AddComponent<Idle>();
    objects.push_back(object);
  }
  World::Step(1.0f / 60.0f);  // every component has started

  for (auto _ : state) World::Step(1.0f / 60.0f);

  state.counters["per_component"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  for (SceneObject* object : objects) World::DestroyImmediate(object);
  World::Step(1.0f / 60.0f);  // frees the memory
}

BENCHMARK(FrameLoop)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

}  // namespace
