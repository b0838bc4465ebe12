/*
 * Turns a table of panorama layouts into templates that build a backdrop, findable things and two
 * animals under one root. A static initialiser walks the table and registers one builder per
 * entry, each holding a reference into that table. When a builder runs, the borders are made
 * before the things, which follow in table order, and the animals come after them.
 * BinocularsThings reads the same table, so a lookup and a built panorama agree on names, places
 * and phrases.
 */
#include "content/templates/BinocularsPanoramas.h"

#include <map>

#include "engine/objects/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteCatalogue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/minigames/binoculars/BinocularsBackground.h"
#include "game/minigames/binoculars/BinocularsMovement.h"
#include "game/minigames/binoculars/BinocularsSkeletonObject.h"
#include "game/minigames/binoculars/Bird.h"
#include "game/minigames/binoculars/Mouse.h"

namespace content::templates {
namespace {

using engine::SceneObject;
using engine::Vector2;

// In the thing's local units: an unscaled thing has a circle 1 unit across.
constexpr float kThingRadius = 0.5f;
// Ranks the dots within the Foreground layer only; the orders 0, 4 and 5 used below belong to the
// Default layer.
constexpr int kRadarDotOrder = 20;

// Starting places of the two animals, measured from the panorama's root.
struct Scenery {
  Vector2 bird;
  Vector2 mouse;
};

struct Panorama {
  const char* backdrop;
  std::vector<BinocularsThing> things;
  Scenery scenery;
};

// Every thing lies where the panning can bring it under the view on screens
// up to 20:9 wide, and away from the centre, where the panorama starts.
const std::map<std::string, Panorama>& Panoramas() {
  // A local static is built on the first call, so the table is complete even when that call comes
  // from another static initialiser. An entry reads backdrop, things, then bird and mouse places:
  // in Meadow the bird starts at (-3, -3) and the mouse at (4, 2).
  static const std::map<std::string, Panorama> panoramas{
      {kBinocularsMeadow,
       {"Sprites/Binoculars/Meadow",
        {{"Cow", {-7, 3}, "uv-ol-1", ""},
         {"Scarecrow", {8, -4}, "uv-ol-2", ""},
         {"Squirrel", {8.5f, 5}, "uv-ol-3", "Skeletons/BinocularsSquirrel"}},
        {{-3, -3}, {4, 2}}}},
      {kBinocularsForest,
       {"Sprites/Binoculars/Forest",
        {{"Owl", {-8.5f, 5}, "uv-ol-4", "Skeletons/BinocularsOwl"},
         {"Deer", {6, 3}, "uv-ol-5", ""},
         {"Hedgehog", {-4, -5}, "uv-ol-1", ""}},
        {{5, -2}, {-6, -1}}}},
      {kBinocularsLake,
       {"Sprites/Binoculars/Lake",
        {{"Boat", {8.5f, -2}, "uv-ol-2", ""},
         {"Duck", {-6, -4}, "uv-ol-3", "Skeletons/BinocularsDuck"},
         {"Heron", {3, 5}, "uv-ol-4", ""},
         {"Frog", {-8.5f, 2}, "uv-ol-5", ""}},
        {{-2, 4}, {6, -5}}}},
  };
  return panoramas;
}

// The local position is set after parenting, so `at` is measured from the parent wherever the
// parent stands.
SceneObject* Child(const std::string& name, engine::Transform& parent, Vector2 at) {
  SceneObject* object = SceneObject::Create(name);
  object->transform().SetParent(&parent, false);
  object->transform().SetLocalPosition({at.x, at.y, 0});
  return object;
}

engine::SpriteRenderer* AddSprite(SceneObject& object, const std::string& sprite, int order,
                                  const char* layer = "Default") {
  auto* renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::SpriteCatalogue::Load(sprite));
  renderer->SetSortingLayerName(layer);
  renderer->SetSortingOrder(order);
  return renderer;
}

// Leaves the skeleton looping `idle`. Each caller stores the returned pointer in the script
// component on the same object, which is how that script reaches its skeleton.
engine::skeleton::SkeletonAnimation* AddSkeleton(SceneObject& object, const std::string& data,
                                                 const std::string& idle) {
  auto* skeleton = object.AddComponent<engine::skeleton::SkeletonAnimation>();
  skeleton->SetSkeletonData(engine::skeleton::SkeletonData::Load(data));
  skeleton->SetAnimationName(idle);
  skeleton->SetLoop(true);
  return skeleton;
}

void BuildThing(engine::Transform& root, const BinocularsThing& thing) {
  SceneObject* object = Child(thing.name, root, thing.at);
  AddSprite(*object, "Sprites/Binoculars/Thing", 5);
  // The centre comes first: the thing takes its first child.
  SceneObject* center = Child("Center", object->transform(), {0, 0});
  AddSprite(*center, "Sprites/Binoculars/RadarDot", kRadarDotOrder, "Foreground");
  auto* collider = object->AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(kThingRadius);
  // A trigger reports overlaps without pushing other bodies away.
  collider->SetIsTrigger(true);
  QEV::BinocularsObject* found = nullptr;
  // A thing with skeleton data, such as the Owl, gets the animated component with its idle and
  // found animation names; the others get the plain one. Both end up in `found`, so the phrase is
  // set in one place.
  if (thing.skeleton.empty()) {
    found = object->AddComponent<QEV::BinocularsObject>();
  } else {
    auto* animated = object->AddComponent<QEV::BinocularsSkeletonObject>();
    animated->_viewedAnimation = "Found";
    animated->_idleAnimation = "Idle";
    animated->_skeleton = AddSkeleton(*object, thing.skeleton, "Idle");
    found = animated;
  }
  found->ViewedPhrase = thing.phrase;
}

void BuildScenery(engine::Transform& root, const Scenery& scenery) {
  SceneObject* birdObject = Child("Bird", root, scenery.bird);
  AddSprite(*birdObject, "Sprites/Binoculars/Bird", 4);
  auto* bird = birdObject->AddComponent<QEV::Bird>();
  // The script is added before the skeleton because the starting animation name is read from the
  // script's own _eat field. The mouse below does the same with _idle.
  bird->_skeleton = AddSkeleton(*birdObject, "Skeletons/BinocularsBird", bird->_eat);
  bird->_distance = 2;
  bird->_speed = 1;

  SceneObject* mouseObject = Child("Mouse", root, scenery.mouse);
  AddSprite(*mouseObject, "Sprites/Binoculars/Mouse", 4);
  auto* mouse = mouseObject->AddComponent<QEV::Mouse>();
  mouse->_skeleton = AddSkeleton(*mouseObject, "Skeletons/BinocularsMouse", mouse->_idle);
  // A child of the mouse, 0.3 above it, so the petals follow wherever the mouse goes.
  auto* petals = Child("Petals", mouseObject->transform(), {0, 0.3f})->AddComponent<engine::ParticleSystem>();
  // Nothing is emitted until the system is told to play, and then it runs once for 1 second.
  petals->SetPlayOnAwake(false);
  petals->SetLoop(false);
  petals->SetDuration(1);
}

void BuildPanorama(SceneObject& root, const Panorama& panorama) {
  engine::Transform& tr = root.transform();
  AddSprite(*Child("Backdrop", tr, {0, 0}), panorama.backdrop, 0);
  auto* movement = root.AddComponent<QEV::BinocularsMovement>();
  movement->_speed = kPanningSpeed;
  const Vector2 h = kPanoramaHalfSize;
  // The order is top, right, bottom, left. With a half size of (20, 11) the points are (0, 11),
  // (20, 0), (0, -11) and (-20, 0). They are children of the root, so they move along with the
  // panorama.
  movement->_levelBordersTransform = {
      &Child("BorderTop", tr, {0, h.y})->transform(), &Child("BorderRight", tr, {h.x, 0})->transform(),
      &Child("BorderBottom", tr, {0, -h.y})->transform(), &Child("BorderLeft", tr, {-h.x, 0})->transform()};
  for (const auto& thing : panorama.things) BuildThing(tr, thing);
  BuildScenery(tr, panorama.scenery);
  root.AddComponent<QEV::BinocularsBackground>();
}

// The bool exists only so that its initialiser runs the registration. The init-capture takes a
// reference to the map's own entry, not to the loop variable, so it stays valid after the loop
// ends; copying the layout is not needed because the map is never changed.
const bool registered = [] {
  for (const auto& [path, panorama] : Panoramas())
    engine::Resources::RegisterTemplate(
        {path, [&panorama = panorama](SceneObject& root) { BuildPanorama(root, panorama); }, false, true});
  return true;
}();

}  // namespace

// Returns a reference into the static table, or to a static empty vector when the name is not
// found, so the result never dangles and callers may keep it.
const std::vector<BinocularsThing>& BinocularsThings(const std::string& panorama) {
  static const std::vector<BinocularsThing> none;
  auto it = Panoramas().find(panorama);
  return it == Panoramas().end() ? none : it->second.things;
}

}  // namespace content::templates
