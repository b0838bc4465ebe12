/*
 * Builds hidden-object rooms out of a RoomLayout. Templates for the panel cell, the kinds of
 * things and the level are registered first, because AddManager then instantiates inactive
 * prototypes from them. The HUD also comes before the manager, which takes its hint button.
 * BuildHostedRoom returns its parts with host, game and HUD switched off for the caller to finish
 * and wake, while BuildPlainRoom leaves the manager active at once.
 */
#include "content/scenes/HiddenObjectRoom.h"

#include "content/scenes/Captions.h"
#include "content/templates/ResultPanel.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRaycast.h"
#include "foundation/ui/CanvasConstructor.h"
#include "game/minigames/hiddenobjects/BasketMarks.h"
#include "game/minigames/hiddenobjects/HOSceneUtils.h"
#include "game/minigames/hiddenobjects/HOSpawn.h"
#include "game/minigames/hiddenobjects/HidingPlace.h"
#include "game/minigames/hiddenobjects/HiddenObject.h"
#include "game/pieces/Fader.h"

namespace content::scenes::rooms {
namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float kCameraSize = 5.4f;
constexpr const char* kCellTemplate = "HiddenObjects/Cell";
constexpr float kReloadTime = 5;
// Negative is towards the camera, which stands at z -10.
constexpr float kCoverDepth = -0.5f;
// Bottom left, clear of the spawns on 4:3 screens too.
constexpr Vector3 kOllopiPlace{-6.6f, -5.2f, 0};

std::string ObjectTemplate(QEV::HOType type) { return "HiddenObjects/Objects/" + QEV::EnumToString(type); }
std::string ObjectSprite(QEV::HOType type) { return "Sprites/HiddenObjects/" + QEV::EnumToString(type); }
// Registration and AddManager both get the path here, so they can't disagree: room "DadRoom" gives
// "HiddenObjects/DadRoomLevel".
std::string LevelTemplate(const RoomLayout& room) { return "HiddenObjects/" + room.name + "Level"; }

SceneObject* Child(const std::string& name, engine::Transform& parent, Vector3 at = {}) {
  SceneObject* object = SceneObject::Create(name);
  // With false the local values are kept as they are, so the position set next is relative to the
  // parent.
  object->transform().SetParent(&parent, false);
  object->transform().SetLocalPosition(at);
  return object;
}

engine::SpriteRenderer* AddSprite(SceneObject& object, const std::string& sprite, int order,
                                  const std::string& layer = "Default") {
  auto* renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::SpriteCatalogue::Load(sprite));
  renderer->SetSortingLayerName(layer);
  renderer->SetSortingOrder(order);
  return renderer;
}

// One hidden object: its look, a shadow under it and a box the size of its
// look, so a tap anywhere on the picture counts.
void BuildObject(SceneObject& root, QEV::HOType type) {
  engine::SpriteRenderer* look = AddSprite(root, ObjectSprite(type), 2);
  SceneObject* shadow = Child("Shadow", root.transform(), {0, -0.45f, 0});
  AddSprite(*shadow, "Sprites/Common/Shadow", 1);
  // Needs the sprite that AddSprite has just set. Extents are half sizes, hence the doubling: 0.5
  // by 0.4 gives a box of 1 by 0.8.
  const engine::Bounds bounds = look->bounds();
  root.AddComponent<engine::BoxCollider2D>()->SetSize({bounds.extents.x * 2, bounds.extents.y * 2});
  auto* ho = root.AddComponent<QEV::HiddenObject>();
  ho->type = type;
  ho->size = QEV::HOSize::Small;
  ho->objectSprites = {look->sprite()};
  ho->templatePath = ObjectTemplate(type);
}

// Kind 1 is a cushion that jumps away; any other value is a cloth that slides up. BuildLevel calls
// this only for a cover that is not 0.
void BuildCover(SceneObject& cover, int kind) {
  AddSprite(cover, kind == 1 ? "Sprites/HiddenObjects/Cushion" : "Sprites/HiddenObjects/Cloth", 5);
  cover.AddComponent<engine::BoxCollider2D>()->SetSize({1.8f, 1.6f});
  auto* place = cover.AddComponent<QEV::HidingPlace>();
  place->_layerSettings.layer = QEV::SLayer::Intermediate;
  place->_destroyable = true;
  if (kind == 1) {
    cover.AddComponent<QEV::ByJumpAway>();
  } else {
    auto* move = cover.AddComponent<QEV::ByMoveAway>();
    move->_duration = 0.8f;
    // Worked out from the cover's present position, so the cover must be parented and placed
    // before this runs. With the level at the origin, a cloth at y -1.2 ends at 7.8, past the
    // view's top edge at 5.4.
    move->_targetPosition = cover.transform().position() + Vector3{0, 9, 0};
  }
}

// Runs each time the level template is instantiated. All it makes hangs under root, so a copy of
// the level brings its own spawns, covers, baskets and arrow.
void BuildLevel(SceneObject& root, const RoomLayout& room) {
  auto* level = root.AddComponent<QEV::HOLevel>();
  level->templatePath = LevelTemplate(room);
  level->timeForPlay = room.timeForPlay;
  level->isMakeCheckMark = room.isMakeCheckMark;
  level->isFadeIcon = room.isFadeIcon;
  level->flyToTarget = room.flyToTarget;
  level->resultType = room.resultType;
  level->taskPanelType = room.taskPanelType;
  level->gatherMode = room.gatherMode;
  level->_levelTasks = room.tasks;
  int index = 0;
  for (const SpawnLayout& s : room.spawns) {
    engine::Transform* parent = &root.transform();
    // The index goes up for covered and open spawns alike, so a cover and the spawn inside it
    // share a number, as in "Cover4" and "Spawn4".
    const std::string suffix = std::to_string(index++);
    // For a covered spawn at (-4, 0.6, 0) the cover stands at z -0.5, and the spawn's local z of
    // 0.5 under it cancels that back to 0.
    if (s.cover != 0) {
      // In front of its object, so a tap meets the cover first.
      SceneObject* cover = Child("Cover" + suffix, *parent, s.at + Vector3{0, 0, kCoverDepth});
      BuildCover(*cover, s.cover);
      parent = &cover->transform();
    }
    // Under a cover the spawn sits back at the room's depth.
    SceneObject* object = Child("Spawn" + suffix, *parent, s.cover != 0 ? Vector3{0, 0, -kCoverDepth} : s.at);
    auto* spawn = object->AddComponent<QEV::HOSpawn>();
    spawn->availableSizes = s.sizes;
    spawn->scaleFactor = s.scale;
    spawn->forWidescreen = s.forWidescreen;
    // The same order as the look in BuildObject: above the shadow at 1 and below a cover at 5.
    spawn->sortingSettings = {QEV::SLayer::Default, 2};
  }
  // Baskets keep the order of room.targets, both in their names and in the level's list. A room
  // without targets gets none.
  for (size_t i = 0; i < room.targets.size(); ++i) {
    SceneObject* target = Child("Target" + std::to_string(i), root.transform(), room.targets[i]);
    AddSprite(*target, "Sprites/HiddenObjects/Basket", 0);
    level->targetHOPositions.emplace_back(&target->transform());
  }
  // Dragged, each thing shows which basket takes it: magenta or green.
  root.AddComponent<QEV::BasketMarks>()->colours = {{0.84f, 0.0f, 0.98f, 1}, {0.0f, 0.78f, 0.33f, 1}};
  SceneObject* arrow = Child("HintArrow", root.transform());
  AddSprite(*arrow, "Sprites/HiddenObjects/Arrow", 10, "Foreground");
  arrow->SetActive(false);
  // The level keeps the transform, since the arrow starts switched off and a search by name may
  // pass over inactive objects.
  level->hintArrow = &arrow->transform();
}

// A cell of the task panel: the thing's own picture in its own shape (the
// panel's row stretches the cell, not the picture), darkened until found.
void BuildCell(SceneObject& root) {
  root.rectTransform()->SetSizeDelta({110, 110});
  auto* cell = root.AddComponent<QEV::PanelCell>();
  SceneObject* picture =
      QEV::CanvasConstructor::AddObject("Picture", &root.transform(), {0.08f, 0.08f, 0.92f, 0.92f}, {0, 0, 0, 0});
  // No sprite is set here, because one cell template serves all the kinds of things.
  cell->_hoImage = picture->AddComponent<engine::Image>();
  cell->_hoImage->SetPreserveAspect(true);
  cell->_hoImage->SetColor({0.6f, 0.6f, 0.6f, 1});
  SceneObject* check = SceneObject::CreateUI("Check");
  check->transform().SetParent(&root.transform(), false);
  check->rectTransform()->SetSizeDelta({60, 60});
  cell->_checkImage = check->AddComponent<engine::Image>();
  cell->_checkImage->SetSprite(engine::SpriteCatalogue::Load("Sprites/HiddenObjects/Check"));
  // Alpha 0 keeps the check mark in place but unseen; the object itself stays active.
  cell->_checkImage->SetColor({1, 1, 1, 0});
}

// The brand character, tagged "Player", with its talking animator.
void AddOllopi(engine::Transform& parent) {
  SceneObject* ollopi = Child("Ollopi", parent, kOllopiPlace);
  // The tag comes from the manager's own constant, so the two can't drift apart.
  ollopi->SetTag(QEV::HOManager::kPlayerTag);
  AddSprite(*ollopi, "Sprites/HiddenObjects/Ollopi", 3);
  ollopi->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Load("Animators/Ollopi"));
}

}  // namespace

QEV::LevelTask MakeTask(std::vector<QEV::HObjectTask> entries, QEV::ResultValues timeValues,
                        QEV::ResultValues countCollectedValues) {
  QEV::LevelTask task;
  // The entries are moved away, so a caller that needs their count, as a room's rating values may,
  // must take it before the call.
  task.objectTasks = std::move(entries);
  task.timeValues = timeValues;
  task.countCollectedValues = countCollectedValues;
  return task;
}

void RegisterRoomTemplates(const RoomLayout& room) {
  engine::Resources::RegisterTemplate({kCellTemplate, &BuildCell, true});
  // The type is captured by value, because the builder runs later, when the loop variable is gone.
  for (QEV::HOType type : room.kinds)
    engine::Resources::RegisterTemplate({ObjectTemplate(type), [type](SceneObject& root) { BuildObject(root, type); }});
  // Holds a copy of the whole layout: callers may pass a temporary, and a reference to it would
  // dangle once the scene is built.
  engine::Resources::RegisterTemplate({LevelTemplate(room), [room](SceneObject& root) { BuildLevel(root, room); }});
}

void AddRoomBasics(const RoomLayout& room) {
  SceneObject* cameraObject = SceneObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(kCameraSize);
  // Lets pointer events reach the 2D box colliders of things and covers, which are scene objects
  // and not part of a canvas.
  cameraObject->AddComponent<engine::Physics2DRaycaster>();

  AddSprite(*SceneObject::Create("Room"), room.background, -10);
  SceneObject* fader = SceneObject::Create("Fader");
  engine::SpriteRenderer* sprite = AddSprite(*fader, "Sprites/Common/Fader", 100, "Foreground");
  // Starts fully transparent, so the room shows through although the fader is drawn in front of
  // it.
  sprite->SetColor({0, 0, 0, 0});
  fader->AddComponent<QEV::Fader>();
}

// Makes the task panel, timer and hint button, each switched off, and hands them to the UIManager.
// The result panel comes last because its setup lists those three objects to hide.
QEV::UIManager* AddHud(int levelNumber, const std::string& nextScene) {
  engine::RectTransform* canvas =
      QEV::CanvasConstructor::CreateCanvas("HUD", engine::RenderMode::ScreenSpaceOverlay, 5);
  auto* hud = canvas->gameObject().AddComponent<QEV::UIManager>();

  SceneObject* top = QEV::CanvasConstructor::AddObject("TopPanel", canvas, {0.15f, 0.86f, 0.85f, 0.99f}, {0, 0, 0, 0});
  top->AddComponent<engine::Image>()->SetSprite(engine::SpriteCatalogue::Load("Sprites/HiddenObjects/Panel"));
  engine::RectTransform* row = QEV::CanvasConstructor::AddHorizontal(&top->transform());
  // Anchors from 0 to 1 with a size delta of zero stretch the row over the whole top panel,
  // whatever the screen size.
  row->SetAnchorMin({0, 0});
  row->SetAnchorMax({1, 1});
  row->SetSizeDelta({0, 0});
  top->SetActive(false);
  hud->_topPanel = &top->transform();
  hud->_topPanelContainer = row;
  // Only the path is stored, so the cell template has to be registered before the panel makes its
  // cells.
  hud->_topPanelCell = kCellTemplate;

  SceneObject* timerObject = QEV::CanvasConstructor::AddObject("Timer", canvas, {0.01f, 0.84f, 0.12f, 0.99f}, {0, 0, 0, 0});
  auto* fill = timerObject->AddComponent<engine::Image>();
  fill->SetSprite(engine::SpriteCatalogue::Load("Sprites/HiddenObjects/Timer"));
  fill->SetType(engine::Image::Type::Filled);
  // A filled image at amount 0 draws nothing, so the timer starts empty.
  fill->SetFillAmount(0);
  auto* timer = timerObject->AddComponent<QEV::UITimer>();
  timer->_fillArea = fill;
  timerObject->SetActive(false);
  hud->_timer = timer;

  SceneObject* hint = QEV::CanvasConstructor::AddObject("HintButton", canvas, {0.86f, 0.02f, 0.98f, 0.2f}, {0, 0, 0, 0});
  auto* face = hint->AddComponent<engine::Image>();
  face->SetSprite(engine::SpriteCatalogue::Load("Sprites/HiddenObjects/HintButton"));
  hint->AddComponent<engine::Button>()->SetTargetGraphic(face);
  // Both parts lie over the button's face and ignore raycasts, so a tap on them still lands on the
  // face.
  for (const char* part : {"Back", "Question"}) {
    SceneObject* object = QEV::CanvasConstructor::AddObject(part, &hint->transform(), {0.1f, 0.1f, 0.9f, 0.9f}, {0, 0, 0, 0});
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteCatalogue::Load("Sprites/HiddenObjects/Question"));
    image->SetType(engine::Image::Type::Filled);
    image->SetRaycastTarget(false);
  }
  // The text comes from the object's name: "HintButton" gives "Hint". Added after the two parts,
  // it is drawn over them.
  AddCaption(*hint);
  auto* reloading = hint->AddComponent<QEV::ReloadingButton>();
  reloading->_reloadTime = kReloadTime;
  hint->SetActive(false);
  hud->_reloadingButton = reloading;

  templates::ResultPanelSetup setup;
  setup.levelNumber = levelNumber;
  setup.nextScene = nextScene;
  setup.uiToHide = {top, timerObject, hint};
  hud->_resultPanel = templates::InstantiateResultPanel(setup);
  return hud;
}

QEV::HOManager* AddManager(const RoomLayout& room, engine::Transform* parent, bool autoLoad, QEV::UIManager& hud) {
  SceneObject* object = SceneObject::Create("HOManager");
  // A null parent is allowed and leaves the manager at the top of the scene.
  if (parent) object->transform().SetParent(parent, false);
  // The templates the scene reads and edits, never woken.
  SceneObject* templatesHolder = Child("Templates", object->transform());
  // Must be off before the prototypes go in: under an inactive parent they can't become active in
  // the scene.
  templatesHolder->SetActive(false);
  SceneObject* container = Child("Level", object->transform());

  auto* manager = object->AddComponent<QEV::HOManager>();
  manager->AutoLoad = autoLoad;
  manager->talkOllop = true;
  manager->_levelContainer = &container->transform();
  // The button is dereferenced without a test, so the HUD must come from AddHud, which sets it.
  manager->reloading = &hud.GetReloadingButton()->gameObject();
  for (QEV::HOType type : room.kinds) {
    // A kind whose template gives no object is left out of the database, and the rest still load.
    SceneObject* prototype = QEV::InstantiateInactive(ObjectTemplate(type), &templatesHolder->transform(), "Rooms");
    if (prototype) manager->_HODatabase.emplace_back(prototype->GetComponent<QEV::HiddenObject>());
  }
  // If the level can't be instantiated, the manager's level field is not assigned.
  if (SceneObject* level = QEV::InstantiateInactive(LevelTemplate(room), &templatesHolder->transform(), "Rooms"))
    manager->level = level->GetComponent<QEV::HOLevel>();
  return manager;
}

HostedRoom BuildHostedRoom(const RoomLayout& room, int levelNumber, bool autoLoad) {
  RegisterRoomTemplates(room);
  AddRoomBasics(room);
  HostedRoom built;
  SceneObject* intro = SceneObject::Create("Short");
  // The picture and its controller are found by the room's name: "DadRoom" leads to
  // "Sprites/HiddenObjects/DadRoomShort" and "Animators/DadRoomShort".
  AddSprite(*intro, "Sprites/HiddenObjects/" + room.name + "Short", 50, "Foreground");
  built.intro = intro->AddComponent<engine::Animator>();
  built.intro->SetController(engine::AnimatorController::Load("Animators/" + room.name + "Short"));

  built.hud = AddHud(levelNumber, "Map");
  built.hud->gameObject().SetActive(false);

  built.host = SceneObject::Create(room.name + "Logic");
  // Off before the caller adds its logic component, so that component wakes only when the caller
  // activates the host with its fields filled in.
  built.host->SetActive(false);
  SceneObject* game = Child("Game", built.host->transform());
  // Game has a switch of its own: activating the host leaves the manager and Ollopi asleep until
  // Game is activated too.
  game->SetActive(false);
  built.manager = AddManager(room, &game->transform(), autoLoad, *built.hud);

  AddOllopi(game->transform());
  return built;
}

QEV::HOManager* BuildPlainRoom(const RoomLayout& room, int levelNumber) {
  RegisterRoomTemplates(room);
  AddRoomBasics(room);
  QEV::UIManager* hud = AddHud(levelNumber, "Map");
  // With no parent the manager is active from the start, and autoLoad is fixed to true as there is
  // no host to start the level.
  QEV::HOManager* manager = AddManager(room, nullptr, true, *hud);
  AddOllopi(manager->transform());
  return manager;
}

}  // namespace content::scenes::rooms
