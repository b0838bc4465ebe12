// A stroke frame of the scratch-to-reveal picture: the pointer held and moved
// `walk` texels each frame over a 1024 x 768 picture with strokes of radius
// 30 (one disc, walk + 1 outlines and one upload a frame). The share to
// finish is out of reach, so every frame strokes.
#include <benchmark/benchmark.h>

#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/painting/PaintingAlpha.h"

namespace {

using namespace engine;

void PaintingStroke(benchmark::State& state) {
  const auto walk = static_cast<float>(state.range(0));
  constexpr float kFrame = 1.0f / 60.0f;
  // 100 screen pixels to the unit, as many as the picture's texels.
  Screen::SetResolution(1280, 800);
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>()->SetOrthographicSize(4);
  SceneObject* picture = SceneObject::Create("Picture");
  Ref<Texture2D> texture = Texture2D::CreateFlat(1024, 768, {120, 180, 230, 255});
  picture->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(texture, {0, 0, 1024, 768}, {0.5f, 0.5f}));
  picture->AddComponent<BoxCollider2D>()->SetSize({10.24f, 7.68f});
  auto* painting = picture->AddComponent<QEV::PaintingAlpha>(30, 1.0f, 0.0f);
  World::Step(kFrame);
  Pointer::Press({640, 400});
  World::Step(kFrame);

  bool right = true;
  for (auto _ : state) {
    Pointer::Move({right ? 640 + walk : 640, 400});
    right = !right;
    World::Step(kFrame);
  }

  // What the strokes uncovered, to show that they ran.
  state.counters["uncovered"] = painting->currentCountPixels();
  Pointer::Release();
  World::DestroyImmediate(picture);
  World::DestroyImmediate(camera);
  World::DestroyImmediate(texture.get());
  World::Step(kFrame);
}

BENCHMARK(PaintingStroke)
    ->Arg(8)
    ->Arg(64)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

}  // namespace
