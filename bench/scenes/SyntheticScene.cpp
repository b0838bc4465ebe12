/*
 * Fills the world with a repeatable mix of tweens, trigger contacts, animators, skeletons and idle
 * objects. BuildSyntheticScene seeds the random generator, makes the camera and the two shared
 * assets, then calls BuildTile once per grid cell; each tile appends its roots to the same vector.
 * No frame is run before the roots are returned, so the first step belongs to the caller. Teardown
 * takes such a vector back and empties both it and the world.
 */
#include "bench/scenes/BenchScenes.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweens.h"

namespace bench {
namespace {

using namespace engine;

// One tile spans x -8..8 and y -5..5; tiles sit this far apart.
constexpr float kTileWidth = 20;
constexpr float kTileHeight = 12;
// The populated roots are 300 + 150 + 50 + 50 + 20 = 570, which leaves 379 idle ones. The 50 arms
// are children and not counted here; with them a tile has 999 objects. A change to one of the
// loops in BuildTile shifts the idle share, not this total.
constexpr int kTileRoots = 949;

// Counts its trigger contacts, as the mini-games' catchers do.
class TriggerCounter final : public Component, public IContactHandler2D {
 public:
  int entered = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++entered; }
};

// Both curves address the child by the path "Arm", so BuildTile must give the child that name. The
// angle returns to 0 at the end of the clip, while the height ends at 0.5 and drops back when the
// loop restarts.
const char* kPoseController = R"({
  "clips": {"sway": {"length": 1.0, "loop": true, "curves": [
    {"path": "Arm", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 30], [1.0, 0]]},
    {"path": "Arm", "property": "localPosition.y", "keys": [[0, 0], [1.0, 0.5]]}]}},
  "layers": [{"name": "Base Layer", "default": "sway", "states": {"sway": {"loop": true}}}]})";

void BuildTile(Vector3 origin, const Ref<AnimatorController>& controller, const Ref<skeleton::SkeletonData>& data,
               std::vector<SceneObject*>& roots) {
  // Where this tile's roots begin: the vector already holds the camera and earlier tiles, so the
  // idle fill at the end has to count from here. For the first tile this is 1.
  const size_t first = roots.size();
  auto add = [&](const std::string& name) {
    SceneObject* object = SceneObject::Create(name);
    roots.push_back(object);
    return object;
  };
  auto at = [&](float x, float y) { return origin + Vector3(x, y, 0); };
  // 300 tweened objects.
  for (int i = 0; i < 300; ++i) {
    SceneObject* object = add("Tweened");
    object->transform().SetPosition(at(Random::Range(-8.0f, 8.0f), Random::Range(-4.0f, 4.0f)));
    const Vector3 target = at(Random::Range(-8.0f, 8.0f), Random::Range(-4.0f, 4.0f));
    // Each tween swings between its own two random points for as long as the object lives, so the
    // moving load does not fade during a long measurement.
    tween::Move(object->transform(), target, Random::Range(0.5f, 2.0f)).SetLoops(-1, tween::LoopType::YoYo);
  }
  // 150 static triggers and 50 moving kinematic catchers.
  for (int i = 0; i < 150; ++i) {
    SceneObject* object = add("Trigger");
    // Fifteen columns at x -7 to 7 and ten rows at y -5 to 4; i = 16 lands at (-6, -4).
    object->transform().SetPosition(at(static_cast<float>(i % 15) - 7, static_cast<float>(i / 15) - 5));
    auto* box = object->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 0.5f});
    box->SetIsTrigger(true);
  }
  for (int i = 0; i < 50; ++i) {
    SceneObject* object = add("Catcher");
    // The rows match those of the triggers, so each catcher sweeps through the 15 boxes of its
    // row. Fifty catchers on ten rows put five on each, starting from the same point.
    object->transform().SetPosition(at(-8, static_cast<float>(i % 10) - 5));
    object->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    object->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    object->AddComponent<TriggerCounter>();
    tween::MoveX(object->transform(), origin.x + 8, 3.0f).SetLoops(-1, tween::LoopType::YoYo);
  }
  // 50 animators posing a child each.
  for (int i = 0; i < 50; ++i) {
    SceneObject* object = add("Animated");
    object->transform().SetPosition(origin);
    SceneObject::Create("Arm")->transform().SetParent(&object->transform(), false);
    object->AddComponent<Animator>()->SetController(controller);
  }
  // 20 skeletons queuing their next animation.
  for (int i = 0; i < 20; ++i) {
    SceneObject* object = add("Skeleton");
    auto* animation = object->AddComponent<skeleton::SkeletonAnimation>();
    animation->SetSkeletonData(data);
    animation->state()->SetAnimation(0, "walk", false);
    // Even k queues "Idle" and odd k "joy", 25 of each behind the first "walk". The names must be
    // among those given to SkeletonData::Create below.
    for (int k = 0; k < 50; ++k) animation->state()->AddAnimation(0, k % 2 ? "joy" : "Idle", false, 0);
  }
  // The rest: idle objects.
  while (roots.size() - first < kTileRoots) add("Idle");
}

}  // namespace

std::vector<SceneObject*> BuildSyntheticScene(int scale) {
  // Restarts the random sequence before a tile draws from it, so earlier scenes do not influence
  // the layout. An extra draw in BuildTile would shift the values that follow it.
  Random::Seed(7);
  std::vector<SceneObject*> roots;
  roots.reserve(static_cast<size_t>(scale) * kTileRoots + 1);
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->AddComponent<Camera>();
  roots.push_back(camera);
  // One controller and one skeleton data object serve all the tiles, so scale multiplies the
  // objects but not the assets.
  Ref<AnimatorController> controller = AnimatorController::Parse("Sway", kPoseController);
  Ref<skeleton::SkeletonData> data =
      skeleton::SkeletonData::Create("Family", {{"Idle", 1.2f}, {"walk", 0.8f}, {"joy", 1.5f}});
  // Tiles fill a square grid row by row.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(scale))));
  // With scale 5 the root 2.24 rounds up to 3 columns, and t = 4 becomes column 1, row 1, with its
  // origin at (20, 12). A scale of 0 skips the loop, and with it the division by zero columns.
  for (int t = 0; t < scale; ++t) {
    const Vector3 origin{static_cast<float>(t % columns) * kTileWidth, static_cast<float>(t / columns) * kTileHeight,
                         0};
    BuildTile(origin, controller, data, roots);
  }
  return roots;
}

void Teardown(std::vector<SceneObject*>& roots) {
  for (SceneObject* object : roots) World::DestroyImmediate(object);
  // The pointers refer to destroyed objects by now, so the caller's vector must not keep them.
  roots.clear();
  World::Step(1.0f / 60.0f);
}

}  // namespace bench
