// What the automatic player's look at the screen costs each frame: N buttons
// on a screen canvas (each checked by a pointer raycast at its centre) among
// 500 other objects.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "autoplay/ScreenView.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using namespace engine;

void AutoplayLook(benchmark::State& state) {
  Screen::SetResolution(1280, 720);
  const auto count = static_cast<int>(state.range(0));
  std::vector<SceneObject*> roots;
  for (int i = 0; i < 500; ++i) roots.push_back(SceneObject::Create("Scenery"));
  SceneObject* canvas = SceneObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  roots.push_back(canvas);
  for (int i = 0; i < count; ++i) {
    SceneObject* o = SceneObject::CreateUI("LevelButton" + std::to_string(i + 1));
    o->transform().SetParent(&canvas->transform(), false);
    o->rectTransform()->SetAnchoredPosition({static_cast<float>(i % 16) * 70 - 560, static_cast<float>(i / 16) * 70 - 300});
    o->rectTransform()->SetSizeDelta({60, 60});
    o->AddComponent<Image>();
    o->AddComponent<Button>();
  }
  World::Step(1.0f / 60.0f);

  for (auto _ : state) benchmark::DoNotOptimize(autoplay::ScreenView::Look().tappables().size());

  for (SceneObject* object : roots) World::DestroyImmediate(object);
  World::Step(1.0f / 60.0f);
}

BENCHMARK(AutoplayLook)
    ->Arg(8)
    ->Arg(32)
    ->Arg(128)
    ->Arg(512)
    ->Arg(2048)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

}  // namespace
