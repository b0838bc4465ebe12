/*
 * Builds a playable hidden-object scene in code and gives tests helpers that act on it as a player
 * would. A test first fills spec, and if needed databaseKinds or objectSizes, then calls Build,
 * which creates the HUD and manager and instantiates inactive prototypes from the templates
 * registered in SetUp. The builders behind those templates copy the fixture's fields when they
 * run, so later changes to spec do not reach a level already built. Frames must then run before
 * Level() returns a level for Copies, CopyOf and the tap and drag helpers to work on.
 */
#pragma once
// A hidden-object scene built in code: registered hidden-object templates
// (1 x 1 boxes), a level template whose spawns, covers and targets the test
// lays out, the HUD (task panel, timer, hint button, result panel) and the
// manager. The child's input goes through injected pointer taps and drags at
// the objects' screen points through the main camera.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/templates/ResultPanel.h"
#include "engine/core/Random.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRaycast.h"
#include "foundation/ui/CanvasConstructor.h"
#include "game/minigames/hiddenobjects/HOLevel.h"
#include "game/minigames/hiddenobjects/HOManager.h"
#include "game/minigames/hiddenobjects/HOSceneUtils.h"
#include "game/minigames/hiddenobjects/HOSpawn.h"
#include "game/minigames/hiddenobjects/HiddenObject.h"
#include "game/minigames/hiddenobjects/HidingPlace.h"
#include "game/minigames/hiddenobjects/UIManager.h"
#include "game/pieces/PiecesTestSupport.h"

namespace hotest {

using engine::SceneObject;
using engine::Vector3;
using QEV::GatherMode;
using QEV::HOSize;
using QEV::HOType;
using QEV::ResultType;
using QEV::TaskPanelType;

// Registration, Build and the level's templatePath all use this one string, so they must stay in
// step.
inline constexpr const char* kLevelTemplate = "HOTest/Level";
inline constexpr const char* kCellTemplate = "HOTest/Cell";
inline constexpr float kReloadTime = 3;

// One spawn point. A position is enough: {{-3, -2, 0}} gives an uncovered point that takes Small
// objects.
struct SpawnSpec {
  Vector3 at;
  std::vector<HOSize> sizes{HOSize::Small};
  bool forWidescreen = false;
  // Under a cover that jumps away.
  bool covered = false;
};

// Input for BuildLevel, which copies the settings onto the HOLevel and turns spawns and targets
// into child objects in list order. The spawns and tasks start empty and come from the test.
struct LevelSpec {
  std::vector<SpawnSpec> spawns;
  std::vector<QEV::LevelTask> tasks;
  std::vector<Vector3> targets;
  int timeForPlay = 60;
  ResultType resultType = ResultType::ByTime;
  TaskPanelType taskPanelType = TaskPanelType::Many;
  GatherMode gatherMode = GatherMode::Tap;
  bool isFadeIcon = false;
  bool isMakeCheckMark = true;
  bool flyToTarget = false;
};

// A task with thresholds 30/45/60/90 s and 5/4/3/2 objects.
inline QEV::LevelTask Task(std::vector<QEV::HObjectTask> entries) {
  QEV::LevelTask task;
  task.objectTasks = std::move(entries);
  // Both lists are indexed alike, and a higher index means a shorter time but a larger count:
  // index 1 pairs 90 with 2, index 4 pairs 30 with 5.
  task.timeValues = {0, 90, 60, 45, 30};
  task.countCollectedValues = {0, 2, 3, 4, 5};
  return task;
}

// A derived fixture calls this SetUp first and then changes the fields it needs before Build. The
// manager and hud pointers stay null until Build has run.
class HOTest : public piecestest::PiecesTest {
 protected:
  void SetUp() override {
    PiecesTest::SetUp();
    // The fixed seed makes draws from engine::Random repeat from run to run; a test that wants
    // another sequence seeds again after SetUp.
    engine::Random::Seed(7);
    // Taps on scene objects need both parts: the raycaster finds the collider under the pointer,
    // and the event system delivers the event to it.
    camera->AddComponent<engine::Physics2DRaycaster>();
    SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    for (const char* clip : {"SelectItem", "SelectItemInList", "moneta", "Jump", "fly", "clock2", "fanfar", "Loop_1", "Loop_2",
                             "Loop_3", "uv-ol-18", "uv-ol-23", "uv-ol-30", "uv-ol-56", "uv-ol-57", "uv-ol-59"})
      AddClip(clip, 1.5f);
    // The pivot is in the middle, so an object's position is also its centre, the point Tap aims
    // at.
    sprite_ = engine::Sprite::Create(engine::Texture2D::CreateFlat(100, 100, {255, 255, 255, 255}), {0, 0, 100, 100},
                                     {0.5f, 0.5f});
    // The lambda captures the fixture and not a copy of spec, so a derived SetUp can still fill
    // spec after this registration.
    engine::Resources::RegisterTemplate({kLevelTemplate, [this](SceneObject& root) { BuildLevel(root); }});
    engine::Resources::RegisterTemplate({kCellTemplate, &BuildCell, true});
    // The type is captured by value because the builder outlives the loop variable. A kind added
    // to databaseKinds has to be registered here too, since Build instantiates its path.
    for (HOType type : {HOType::Apple, HOType::Ball, HOType::Cup, HOType::Duck, HOType::Hat})
      engine::Resources::RegisterTemplate({ObjectPath(type), [this, type](SceneObject& root) { BuildObject(root, type); }});
  }

  static std::string ObjectPath(HOType type) { return "HOTest/Objects/" + QEV::EnumToString(type); }

  // The scene: HUD, templates and manager. The manager starts with the
  // next frame.
  QEV::HOManager* Build(bool autoLoad = true) {
    // The HUD comes first because the manager is handed the hint button's object from it below.
    BuildHud();
    SceneObject* holder = SceneObject::Create("Templates");
    // Everything parented here stays inactive in the scene, so the prototypes never act as objects
    // in play.
    holder->SetActive(false);
    SceneObject* managerObject = SceneObject::Create("HOManager");
    manager = managerObject->AddComponent<QEV::HOManager>();
    manager->AutoLoad = autoLoad;
    manager->reloading = &hud->GetReloadingButton()->gameObject();
    for (HOType type : databaseKinds) {
      SceneObject* prototype = QEV::InstantiateInactive(ObjectPath(type), &holder->transform(), "test");
      manager->_HODatabase.emplace_back(prototype->GetComponent<QEV::HiddenObject>());
    }
    // This is the prototype, whose settings can still be changed after Build; the level in play is
    // the one Level() returns.
    manager->level = QEV::InstantiateInactive(kLevelTemplate, &holder->transform(), "test")->GetComponent<QEV::HOLevel>();
    return manager;
  }

  QEV::HOLevel* Level() const { return manager ? manager->GetCurrentLevel() : nullptr; }
  // Needs a current level, because the result of Level() is dereferenced. Empty entries are
  // skipped. The pointers do not keep the copies alive, so fetch them again after frames that may
  // destroy some.
  std::vector<QEV::HiddenObject*> Copies() const {
    std::vector<QEV::HiddenObject*> out;
    for (const auto& copy : Level()->GetAllExistingHO())
      if (copy) out.push_back(copy.get());
    return out;
  }
  // With several copies of one type, the first in the level's list is returned. Null means there
  // is none, and Tap must not be given null because it reads the position.
  QEV::HiddenObject* CopyOf(HOType type) const {
    for (QEV::HiddenObject* copy : Copies())
      if (copy->type == type) return copy;
    return nullptr;
  }

  // Depth is dropped, so a tap aimed at a covered object can land on the cover in front of it.
  engine::Vector2 ScreenOf(Vector3 world) const {
    const Vector3 screen = camera->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  // A child's tap on the object's centre; runs the frame that delivers it.
  void TapWorld(Vector3 world) {
    engine::Pointer::Tap(ScreenOf(world));
    Frames(1);
  }
  void Tap(const QEV::HiddenObject* ho) { TapWorld(ho->transform().position()); }
  // A child's drag from the object to `to`, in a few steps, released there.
  void DragWorld(Vector3 from, Vector3 to) {
    engine::Pointer::Drag(ScreenOf(from), ScreenOf(to), 4);
    // Six frames outlast the 4 drag steps, so the release has been delivered before the caller
    // checks anything.
    Frames(6);
  }
  // Taps the hint button's centre on the screen.
  void TapHint() {
    // The HUD canvas is a screen-space overlay, so its world rectangle is already in screen
    // coordinates and needs no camera conversion.
    const engine::Rect rect = hud->GetReloadingButton()->gameObject().rectTransform()->worldRect();
    engine::Pointer::Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
    Frames(1);
  }

  LevelSpec spec;
  std::vector<HOType> databaseKinds{HOType::Apple, HOType::Ball, HOType::Cup, HOType::Duck, HOType::Hat};
  // Indexed by the numeric value of HOType, so a type's value must stay below 29. Change entries
  // before Build.
  std::vector<HOSize> objectSizes = std::vector<HOSize>(29, HOSize::Small);
  QEV::HOManager* manager = nullptr;
  QEV::UIManager* hud = nullptr;
  engine::Ref<SceneObject> arrow;

 private:
  void BuildObject(SceneObject& root, HOType type) {
    auto* renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite_);
    root.AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    SceneObject* shadow = SceneObject::Create("Shadow");
    shadow->transform().SetParent(&root.transform(), false);
    shadow->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite_);
    auto* ho = root.AddComponent<QEV::HiddenObject>();
    ho->type = type;
    ho->size = objectSizes[static_cast<size_t>(type)];
    ho->objectSprites = {sprite_};
    ho->templatePath = ObjectPath(type);
  }

  static void BuildCell(SceneObject& root) {
    root.rectTransform()->SetSizeDelta({80, 80});
    auto* cell = root.AddComponent<QEV::PanelCell>();
    cell->_hoImage = root.AddComponent<engine::Image>();
    cell->_hoImage->SetColor({0.5f, 0.5f, 0.5f, 1});  // the dimmed look
    SceneObject* check = SceneObject::CreateUI("Check");
    check->transform().SetParent(&root.transform(), false);
    cell->_checkImage = check->AddComponent<engine::Image>();
    // Alpha 0 keeps the check mark present but invisible until its colour is changed.
    cell->_checkImage->SetColor({1, 1, 1, 0});
  }

  void BuildLevel(SceneObject& root) {
    auto* level = root.AddComponent<QEV::HOLevel>();
    level->templatePath = kLevelTemplate;
    level->_levelTasks = spec.tasks;
    level->timeForPlay = spec.timeForPlay;
    level->resultType = spec.resultType;
    level->taskPanelType = spec.taskPanelType;
    level->gatherMode = spec.gatherMode;
    level->isFadeIcon = spec.isFadeIcon;
    level->isMakeCheckMark = spec.isMakeCheckMark;
    level->flyToTarget = spec.flyToTarget;
    int index = 0;
    for (const SpawnSpec& s : spec.spawns) {
      engine::Transform* parent = &root.transform();
      if (s.covered) {
        SceneObject* cover = SceneObject::Create("Cover" + std::to_string(index));
        cover->transform().SetParent(parent, false);
        // The cover sits 0.5 nearer and its child spawn 0.5 further back, which cancel out: for a
        // spawn at (1, 2, 0) the cover is at (1, 2, -0.5) and the spawn ends up at (1, 2, 0).
        cover->transform().SetLocalPosition(s.at + Vector3{0, 0, -0.5f});  // in front of its object
        cover->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite_);
        // The box reaches 0.25 beyond a 1 x 1 object on each side, so no edge of the object can be
        // tapped past the cover.
        cover->AddComponent<engine::BoxCollider2D>()->SetSize({1.5f, 1.5f});
        cover->AddComponent<QEV::HidingPlace>()->_layerSettings.layer = QEV::SLayer::Intermediate;
        cover->GetComponent<QEV::HidingPlace>()->_destroyable = true;
        cover->AddComponent<QEV::ByJumpAway>();
        parent = &cover->transform();
      }
      // The index moves on here for plain and covered spawns alike, so a cover shares its spawn's
      // number: a plain spawn followed by a covered one gives Spawn0, Cover1, Spawn1.
      SceneObject* object = SceneObject::Create("Spawn" + std::to_string(index++));
      object->transform().SetParent(parent, false);
      object->transform().SetLocalPosition(s.covered ? Vector3{0, 0, 0.5f} : s.at);
      auto* spawn = object->AddComponent<QEV::HOSpawn>();
      spawn->availableSizes = s.sizes;
      spawn->forWidescreen = s.forWidescreen;
      spawn->sortingSettings = {QEV::SLayer::Default, 2};
    }
    for (size_t i = 0; i < spec.targets.size(); ++i) {
      SceneObject* target = SceneObject::Create("Target" + std::to_string(i));
      target->transform().SetParent(&root.transform(), false);
      target->transform().SetLocalPosition(spec.targets[i]);
      level->targetHOPositions.emplace_back(&target->transform());
    }
    SceneObject* hint = SceneObject::Create("HintArrow");
    hint->transform().SetParent(&root.transform(), false);
    hint->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite_);
    hint->SetActive(false);
    level->hintArrow = &hint->transform();
    // Each run of this builder overwrites arrow, so it refers to the hint arrow of the level built
    // last.
    arrow = hint;
  }

  // The top panel, timer and hint button start inactive, so finding one active later means the
  // game switched it on.
  void BuildHud() {
    engine::RectTransform* canvas =
        QEV::CanvasConstructor::CreateCanvas("HUD", engine::RenderMode::ScreenSpaceOverlay, 1);
    SceneObject* hudObject = &canvas->gameObject();
    hud = hudObject->AddComponent<QEV::UIManager>();
    SceneObject* top = QEV::CanvasConstructor::AddObject("TopPanel", canvas, {0.2f, 0.85f, 0.8f, 1}, {0, 0, 0, 0});
    top->AddComponent<engine::Image>();
    SceneObject* container = QEV::CanvasConstructor::AddObject("Container", &top->transform(), {0, 0, 1, 1}, {0, 0, 0, 0});
    top->SetActive(false);
    hud->_topPanel = &top->transform();
    hud->_topPanelContainer = &container->transform();
    hud->_topPanelCell = kCellTemplate;

    SceneObject* timer = QEV::CanvasConstructor::AddObject("Timer", canvas, {0, 0.85f, 0.1f, 1}, {0, 0, 0, 0});
    hud->_timer = timer->AddComponent<QEV::UITimer>();
    timer->SetActive(false);

    SceneObject* button = QEV::CanvasConstructor::AddObject("HintButton", canvas, {0.9f, 0, 1, 0.15f}, {0, 0, 0, 0});
    auto* image = button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>()->SetTargetGraphic(image);
    for (const char* part : {"Back", "Question"})
      QEV::CanvasConstructor::AddObject(part, &button->transform(), {0, 0, 1, 1}, {0, 0, 0, 0})
          ->AddComponent<engine::Image>();
    hud->_reloadingButton = button->AddComponent<QEV::ReloadingButton>();
    hud->_reloadingButton->_reloadTime = kReloadTime;
    button->SetActive(false);

    content::templates::ResultPanelSetup setup;
    setup.levelNumber = 2;
    setup.nextScene = "Map";
    // The panel takes the objects to hide at creation, so the top panel and timer must already
    // exist here.
    setup.uiToHide = {&top->transform().gameObject(), timer};
    hud->_resultPanel = content::templates::InstantiateResultPanel(setup);
  }

  engine::Ref<engine::Sprite> sprite_;
};

}  // namespace hotest
