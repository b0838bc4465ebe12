/*
 * Builds photo levels from a layout table and registers a template for each entry during static
 * initialisation. BuildLevel places the backdrop, then has BuildThing create each thing and joins
 * the PhotoObject it returns with the matching pictures in one task. Walkers and drifters also get
 * a movement component and marker objects that show it where to go. PhotoLevelLayoutOf hands out
 * the same entries the templates are built from.
 */
#include "content/templates/PhotoLevels.h"

#include <map>

#include "engine/objects/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteCatalogue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/minigames/photo/PhotoLevel.h"
#include "game/minigames/photo/PhotoMove.h"
#include "game/pieces/MoveByPath.h"

namespace content::templates {
namespace {

using engine::SceneObject;
using engine::Vector2;
using Kind = PhotoThing::Kind;

constexpr int kBackdropOrder = 0;
constexpr int kThingOrder = 5;
// Walkers pass in front of what stands.
constexpr int kWalkerOrder = 6;
// The walkers in the table all cover the same 16 units, between x -8 and 8, so one duration gives
// them the same pace.
constexpr float kWalkSeconds = 6;
constexpr float kDriftSeconds = 2.5f;

// Things keep apart and off the walkers' lane, so each is the topmost hit at
// its centre; the landscapes' things all come into view as the camera pans.
const std::map<std::string, PhotoLevelLayout>& Layouts() {
  // An entry reads backdrop, half size, photos to win, things. The number to win is one below the
  // number of things: 5 of 6 in Fees, 6 of 7 in the landscapes. A thing without a kind is Still
  // and its `to` is unused. Its name is also the end of its sprite paths, so renaming a thing
  // changes which pictures load, and the Dog in two levels shares one set.
  static const std::map<std::string, PhotoLevelLayout> layouts{
      {kPhotoFees,
       {"Sprites/Photo/Room",
        {9.6f, 5.4f},
        5,
        {{"Suitcase", {-6, -2}},
         {"Backpack", {-2.5f, -2}},
         {"Ball", {1.5f, -2.5f}},
         {"Teddy", {5.5f, -1.5f}},
         {"Hat", {-4, 2.5f}},
         {"Butterfly", {3, 3}, Kind::Drifter, {6, 2}}}}},
      {kPhotoLandscape,
       {"Sprites/Photo/Meadow",
        {15, 5.4f},
        6,
        {{"Cow", {-11, -1}},
         {"Tree", {-5, 1.5f}},
         {"Windmill", {4, 1}},
         {"House", {11, 0}},
         {"Dog", {-8, -3.8f}, Kind::Walker, {8, -3.8f}},
         {"Cloud", {-2, 4}, Kind::Drifter, {7, 4}},
         {"Flowers", {0, -1.5f}}}}},
      {kPhotoLandscapeTwo,
       {"Sprites/Photo/Hills",
        {15, 5.4f},
        6,
        {{"Sheep", {-10, -1}},
         {"Church", {-3, 1}},
         {"Horse", {3.5f, -1}},
         {"Tractor", {10, -1}},
         {"Dog", {8, -3.8f}, Kind::Walker, {-8, -3.8f}},
         {"Balloon", {-7, 3.5f}, Kind::Drifter, {1, 4}},
         {"Tree", {12.5f, 2}}}}},
      {kPhotoLandscapeTree,
       {"Sprites/Photo/Riverside",
        {15, 5.4f},
        6,
        {{"Boat", {-10, -2}},
         {"Bridge", {-3, -1}},
         {"Duck", {3, -2}},
         {"Lighthouse", {11, 1}},
         {"Fisherman", {-8, -3.8f}, Kind::Walker, {8, -3.8f}},
         {"Cloud", {4, 4}, Kind::Drifter, {-4, 4}},
         {"Windmill", {7, 1.5f}}}}},
  };
  return layouts;
}

SceneObject* Child(const std::string& name, engine::Transform& parent, Vector2 at) {
  SceneObject* object = SceneObject::Create(name);
  object->transform().SetParent(&parent, false);
  object->transform().SetLocalPosition({at.x, at.y, 0});
  return object;
}

engine::Ref<engine::Sprite> Sprite(const std::string& path) { return engine::SpriteCatalogue::Load(path); }

// Starts the skeleton on "Walk", the same name the path mover is given for its moving phase, so
// the two agree from the first frame.
void MakeWalker(SceneObject& object, engine::Transform& root, const PhotoThing& thing) {
  auto* skeleton = object.AddComponent<engine::skeleton::SkeletonAnimation>();
  skeleton->SetSkeletonData(engine::skeleton::SkeletonData::Load("Skeletons/PhotoWalker"));
  skeleton->SetAnimationName("Walk");
  skeleton->SetLoop(true);
  auto* walk = object.AddComponent<QEV::MoveByPath>();
  // The end points are children of the root, not of the walker: as its children they would move
  // along with it and never be reached. The Dog in the first landscape gets "DogFrom" at (-8,
  // -3.8) and "DogTo" at (8, -3.8).
  walk->_path = {&Child(thing.name + "From", root, thing.at)->transform(),
                 &Child(thing.name + "To", root, thing.to)->transform()};
  walk->_duration = kWalkSeconds;
  walk->_moveName = "Walk";
  walk->_afterMoveName = "Stand";
}

void MakeDrifter(SceneObject& object, engine::Transform& root, const PhotoThing& thing) {
  auto* drift = object.AddComponent<QEV::PhotoMove>();
  // The mover goes to each waypoint's place less its drop.
  const Vector2 drop{0, QEV::PhotoMove::kDrop};
  // Each waypoint is raised by the drop that the mover takes off again, so the thing arrives
  // exactly at the table's place. `to` comes first because the thing already stands at `at`: the
  // Butterfly starts at (3, 3), heads for (6, 2) and then returns to (3, 3).
  for (const Vector2 at : {thing.to, thing.at})
    drift->_move.emplace_back(&Child(thing.name + "Waypoint", root, at + drop)->transform());
  drift->_moveTime = kDriftSeconds;
}

QEV::PhotoObject* BuildThing(engine::Transform& root, const PhotoThing& thing) {
  SceneObject* object = Child(thing.name, root, thing.at);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(Sprite(kPhotoSprites + thing.name));
  renderer->SetSortingOrder(thing.kind == Kind::Walker ? kWalkerOrder : kThingOrder);
  // The collider is the sprite's box.
  if (renderer->sprite()) {
    const engine::Vector3 size = renderer->sprite()->bounds().size();
    object->AddComponent<engine::BoxCollider2D>()->SetSize({size.x, size.y});
  }
  if (thing.kind == Kind::Walker) MakeWalker(*object, root, thing);
  if (thing.kind == Kind::Drifter) MakeDrifter(*object, root, thing);
  // Returned so that BuildLevel can tie this very object to its task.
  return object->AddComponent<QEV::PhotoObject>();
}

void BuildLevel(SceneObject& root, const PhotoLevelLayout& layout) {
  engine::Transform& tr = root.transform();
  auto* backdrop = Child("Backdrop", tr, {0, 0})->AddComponent<engine::SpriteRenderer>();
  backdrop->SetSprite(Sprite(layout.backdrop));
  backdrop->SetSortingOrder(kBackdropOrder);

  auto* level = root.AddComponent<QEV::PhotoLevel>();
  level->PhotosToWin = layout.photosToWin;
  // Tasks are appended in table order, so Tasks[i] belongs to layout.things[i].
  for (const auto& thing : layout.things) {
    QEV::PhotoTask task;
    task.Object = BuildThing(tr, thing);
    // The same path the thing's renderer loads, so the task picture matches what stands in the
    // level.
    task.TaskPhoto = Sprite(kPhotoSprites + thing.name);
    // For the Cow these are "Sprites/Photo/Shots/Cow1" and "Sprites/Photo/Shots/Cow2".
    task.Photos = {Sprite(kPhotoShots + thing.name + "1"), Sprite(kPhotoShots + thing.name + "2")};
    level->Tasks.push_back(std::move(task));
  }
}

// The table is reached through Layouts() instead of a namespace-level map, so this does not depend
// on the order in which files are initialised. Each lambda refers to its entry in that map, which
// outlasts the loop.
const bool registered = [] {
  for (const auto& [path, layout] : Layouts())
    engine::Resources::RegisterTemplate(
        {path, [&layout = layout](SceneObject& root) { BuildLevel(root, layout); }, false, false});
  return true;
}();

}  // namespace

// The pointer leads into the static table: the caller must not free it and has to check for null
// before reading the layout.
const PhotoLevelLayout* PhotoLevelLayoutOf(const std::string& level) {
  auto it = Layouts().find(level);
  return it == Layouts().end() ? nullptr : &it->second;
}

}  // namespace content::templates
