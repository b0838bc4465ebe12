// A scene of the size the busiest levels reach: 1,000 objects, 300 of them
// moved by running tweens, 200 colliders of which 50 ride moving kinematic
// bodies through static triggers, 50 animators looping a state that poses a
// child, and 20 skeletons queuing animations. SceneFrame is one frame step
// without drawing; SceneDraw draws one 1280x720 frame of 500 sprites and 100
// texts with the software renderer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Counts its trigger contacts, as the mini-games' catchers do.
class TriggerCounter final : public Component, public IContactHandler2D {
 public:
  int entered = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++entered; }
};

const char* kPoseController = R"({
  "clips": {"sway": {"length": 1.0, "loop": true, "curves": [
    {"path": "Arm", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 30], [1.0, 0]]},
    {"path": "Arm", "property": "localPosition.y", "keys": [[0, 0], [1.0, 0.5]]}]}},
  "layers": [{"name": "Base Layer", "default": "sway", "states": {"sway": {"loop": true}}}]})";

std::vector<SceneObject*> BuildScene() {
  Random::Seed(7);
  std::vector<SceneObject*> roots;
  auto add = [&](const std::string& name) {
    SceneObject* object = SceneObject::Create(name);
    roots.push_back(object);
    return object;
  };
  add("Main Camera")->AddComponent<Camera>();

  // 300 tweened objects.
  for (int i = 0; i < 300; ++i) {
    SceneObject* object = add("Tweened");
    object->transform().SetPosition({Random::Range(-8.0f, 8.0f), Random::Range(-4.0f, 4.0f), 0});
    tween::Move(object->transform(), {Random::Range(-8.0f, 8.0f), Random::Range(-4.0f, 4.0f), 0},
                Random::Range(0.5f, 2.0f))
        .SetLoops(-1, tween::LoopType::YoYo);
  }
  // 150 static triggers and 50 moving kinematic catchers.
  for (int i = 0; i < 150; ++i) {
    SceneObject* object = add("Trigger");
    object->transform().SetPosition({static_cast<float>(i % 15) - 7, static_cast<float>(i / 15) - 5, 0});
    auto* box = object->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 0.5f});
    box->SetIsTrigger(true);
  }
  for (int i = 0; i < 50; ++i) {
    SceneObject* object = add("Catcher");
    object->transform().SetPosition({-8, static_cast<float>(i % 10) - 5, 0});
    object->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    object->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    object->AddComponent<TriggerCounter>();
    tween::MoveX(object->transform(), 8, 3.0f).SetLoops(-1, tween::LoopType::YoYo);
  }
  // 50 animators posing a child each.
  Ref<AnimatorController> controller = AnimatorController::Parse("Sway", kPoseController);
  for (int i = 0; i < 50; ++i) {
    SceneObject* object = add("Animated");
    SceneObject::Create("Arm")->transform().SetParent(&object->transform(), false);
    object->AddComponent<Animator>()->SetController(controller);
  }
  // 20 skeletons queuing their next animation.
  Ref<skeleton::SkeletonData> data =
      skeleton::SkeletonData::Create("Family", {{"Idle", 1.2f}, {"walk", 0.8f}, {"joy", 1.5f}});
  for (int i = 0; i < 20; ++i) {
    SceneObject* object = add("Skeleton");
    auto* animation = object->AddComponent<skeleton::SkeletonAnimation>();
    animation->SetSkeletonData(data);
    animation->state()->SetAnimation(0, "walk", false);
    for (int k = 0; k < 50; ++k) animation->state()->AddAnimation(0, k % 2 ? "joy" : "Idle", false, 0);
  }
  // The rest: idle objects (with the 50 arms, 1,000 in all).
  while (roots.size() < 950) add("Idle");
  return roots;
}

void Teardown(std::vector<SceneObject*>& roots) {
  for (SceneObject* object : roots) World::DestroyImmediate(object);
  roots.clear();
  World::Step(kFrame);
}

void SceneFrame(benchmark::State& state) {
  std::vector<SceneObject*> roots = BuildScene();
  World::RunFrames(2, kFrame);  // everything has started
  for (auto _ : state) World::Step(kFrame);
  Teardown(roots);
}

void SceneDraw(benchmark::State& state) {
  Screen::SetResolution(1280, 720);
  Random::Seed(11);
  std::vector<SceneObject*> roots;
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<Camera>()->SetBackgroundColor({0.5f, 0.75f, 0.95f, 1});
  roots.push_back(camera);
  std::vector<Ref<Sprite>> sprites;
  for (int i = 0; i < 8; ++i) {
    const int w = 80 + 10 * i, h = 60 + 8 * i;
    Ref<Texture2D> texture = Texture2D::CreateFlat(
        w, h, {static_cast<uint8_t>(30 * i), static_cast<uint8_t>(200 - 20 * i), static_cast<uint8_t>(90 + 15 * i), 255});
    sprites.push_back(Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}));
  }
  for (int i = 0; i < 500; ++i) {
    SceneObject* object = SceneObject::Create("Sprite");
    object->transform().SetPosition({Random::Range(-10.0f, 10.0f), Random::Range(-5.0f, 5.0f), 0});
    if (i % 5 == 0) object->transform().SetLocalEulerAngles({0, 0, Random::Range(0.0f, 90.0f)});
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprites[i % sprites.size()]);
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
    rect->SetAnchoredPosition({static_cast<float>(20 + (i % 5) * 250), static_cast<float>(20 + (i / 5) * 34)});
    rect->SetSizeDelta({240, 32});
    auto* text = label->AddComponent<Text>();
    text->SetText(i % 2 ? "Ollop goes on a trip" : "Level 3: two stars");
    text->SetFontSize(22);
    text->SetColor({0.1f, 0.1f, 0.2f, 1});
    text->SetAlignment(TextAnchor::MiddleCenter);
  }
  World::Step(kFrame);
  image::Pixels frame;
  for (auto _ : state) {
    FrameRenderer::DrawInto(frame);
    benchmark::DoNotOptimize(frame.rgba.data());
  }
  Teardown(roots);
}

BENCHMARK(SceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);
BENCHMARK(SceneDraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);

}  // namespace
