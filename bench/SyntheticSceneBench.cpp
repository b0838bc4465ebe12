// The synthetic scene (scenes/BenchScenes.h): SceneFrame is one frame
// step of it without drawing, at 1x, 10x and 100x its objects; SceneDraw
// draws one 1280x720 frame of 500 sprites and 100 texts with the software
// renderer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/scenes/BenchScenes.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using bench::Teardown;

constexpr float kFrame = 1.0f / 60.0f;

// The benchmark's argument is the scale handed to the scene builder. Build, warm-up and teardown
// stay outside the state loop, so only the steps are timed; each step carries on from the world
// the last one left.
void SceneFrame(benchmark::State& state) {
  std::vector<SceneObject*> roots = bench::BuildSyntheticScene(static_cast<int>(state.range(0)));
  World::RunFrames(2, kFrame);  // everything has started
  for (auto _ : state) World::Step(kFrame);
  Teardown(roots);
}

// Everything is built and stepped once before the loop, which then only draws, so no iteration
// pays for scene setup or a world step.
void SceneDraw(benchmark::State& state) {
  Screen::SetResolution(1280, 720);
  // A fixed seed gives each repetition the same layout, which keeps their times comparable.
  Random::Seed(11);
  std::vector<SceneObject*> roots;
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<Camera>()->SetBackgroundColor({0.5f, 0.75f, 0.95f, 1});
  roots.push_back(camera);
  std::vector<Ref<Sprite>> sprites;
  // Sizes run from 80x60 (i = 0) to 150x116 (i = 7). The colour sums stay within a byte here; red
  // would be the first to wrap, at i = 9 (270).
  for (int i = 0; i < 8; ++i) {
    const int w = 80 + 10 * i, h = 60 + 8 * i;
    Ref<Texture2D> texture = Texture2D::CreateFlat(
        w, h, {static_cast<uint8_t>(30 * i), static_cast<uint8_t>(200 - 20 * i), static_cast<uint8_t>(90 + 15 * i), 255});
    sprites.push_back(Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}));
  }
  for (int i = 0; i < 500; ++i) {
    SceneObject* object = SceneObject::Create("Sprite");
    object->transform().SetPosition({Random::Range(-10.0f, 10.0f), Random::Range(-5.0f, 5.0f), 0});
    // Every fifth sprite, 100 in all, is turned. The extra draw happens only for these, so
    // changing the condition also shifts the positions of the sprites after them.
    if (i % 5 == 0) object->transform().SetLocalEulerAngles({0, 0, Random::Range(0.0f, 90.0f)});
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprites[i % sprites.size()]);
    // Seven orders against eight sprites share no common factor, so each order mixes all eight
    // pictures.
    renderer->SetSortingOrder(i % 7);
    roots.push_back(object);
  }
  SceneObject* canvas = SceneObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  roots.push_back(canvas);
  for (int i = 0; i < 100; ++i) {
    SceneObject* label = SceneObject::CreateUI("Label");
    RectTransform* rect = label->rectTransform();
    rect->SetParent(canvas->rectTransform(), false);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    // Five columns and twenty rows. The last label (i = 99) starts at 1020, 666 and, being 240x32,
    // ends at 1260, 698, still inside 1280x720.
    rect->SetAnchoredPosition({static_cast<float>(20 + (i % 5) * 250), static_cast<float>(20 + (i / 5) * 34)});
    rect->SetSizeDelta({240, 32});
    auto* text = label->AddComponent<Text>();
    text->SetText(i % 2 ? "Ollop goes on a trip" : "Level 3: two stars");
    text->SetFontSize(22);
    text->SetColor({0.1f, 0.1f, 0.2f, 1});
    text->SetAlignment(TextAnchor::MiddleCenter);
  }
  World::Step(kFrame);
  // Declared outside the loop so that every draw gets the same buffer.
  image::Pixels frame;
  for (auto _ : state) {
    FrameRenderer::DrawInto(frame);
    benchmark::DoNotOptimize(frame.rgba.data());
  }
  Teardown(roots);
}

// The arguments are scales; only the aggregates of the five repetitions are reported.
BENCHMARK(SceneFrame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);
BENCHMARK(SceneDraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);

}  // namespace
