// The tween manager's cost: N objects, each moved by an endless yo-yo tween,
// stepped at 60 frames a second. The frame loop's own share for N idle
// objects is FrameLoop's figure.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

void Tweens(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  tween::SetCapacity(count, 10);
  std::vector<SceneObject*> objects;
  objects.reserve(count);
  for (int i = 0; i < count; ++i) {
    SceneObject* object = SceneObject::Create("Moving");
    tween::Move(object->transform(), {static_cast<float>(i % 17), 5, 0}, 1.5f).SetLoops(-1, tween::LoopType::YoYo);
    objects.push_back(object);
  }
  World::Step(1.0f / 60.0f);

  for (auto _ : state) World::Step(1.0f / 60.0f);

  state.counters["per_tween"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  for (SceneObject* object : objects) World::DestroyImmediate(object);
  World::Step(1.0f / 60.0f);  // the tweens go with their targets
}

BENCHMARK(Tweens)
    ->Arg(300)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

}  // namespace
