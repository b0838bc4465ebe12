/*
 * Builds a playable photo scene in code and gives tests handles to its parts. Load registers the
 * level template, then a scene whose builder makes the camera, the overlay and the manager, loads
 * that scene and runs one frame before it reads the current level. Tests then tap things by name
 * and compare the outcome with the task the level currently asks for. The scene objects are kept
 * as plain pointers, null until Load has run, so a test that skips Load can use only the clips,
 * the log and the static helpers.
 */
#pragma once
// A small photo level for the tests: the main camera (orthographic size 5.4
// on the 1280 x 720 screen), the overlay with a task panel animator, a photo
// clip of one second and a flash, a timer without dial, a result panel, and
// a level template of three things ("Cow", "Tree", "Ball"), one task each
// with two photos.
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "audio/AudioTestFixture.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "game/minigames/photo/PhotoManager.h"
#include "game/minigames/photo/PhotoUIManager.h"

namespace gametest::photo {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

inline constexpr int kPhotoFrames = 60;  // the photo clip: 1 s
// The same 0.3 s is written out in the task panel's controller text in BuildOverlay, so the two
// have to change together.
inline constexpr float kPanelSeconds = 0.3f;
inline constexpr const char* kLevelPath = "Test/PhotoLevel";
inline const char* const kThings[] = {"Cow", "Tree", "Ball"};
// Runs parallel to kThings: index i gives both the name and the local position of a thing. A
// LevelSpec can therefore ask for three things at most.
inline constexpr Vector2 kPlaces[] = {{-3, 0}, {3, 0}, {0, 3}};

inline engine::Ref<engine::Sprite> FlatSprite(const std::string& name) {
  auto sprite =
      engine::Sprite::Create(engine::Texture2D::CreateFlat(8, 8, {200, 100, 50, 255}), {0, 0, 8, 8}, {0.5f, 0.5f});
  sprite->SetName(name);
  return sprite;
}

// With things = 3 and tasks = 1 the level holds all three, but only "Cow" is asked for; the other
// two are there to be photographed wrongly.
struct LevelSpec {
  int photosToWin = 2;
  // Things to make; the first `tasks` get a task.
  int things = 3;
  int tasks = 3;
};

class PhotoFixture : public audiotest::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    engine::Screen::SetResolution(1280, 720);
    for (const char* clip : {"Loop_1", "Loop_2"}) AddClip(clip, 40);
    AddClip("ol_c_1-40", 2);
    AddClip("ol-101", 1);
    AddClip("ol-102", 1);
    AddClip("PhotoSound", 0.5f);
    AddClip("clock2", 1);
    AddClip("fanfar", 3.2f);
    AddClip("moneta", 0.6f);
  }

  static void RegisterLevel(const LevelSpec& spec) {
    engine::Resources::RegisterTemplate(
        {kLevelPath,
         [spec](SceneObject& root) {
           auto* level = root.AddComponent<QEV::PhotoLevel>();
           level->PhotosToWin = spec.photosToWin;
           for (int i = 0; i < spec.things; ++i) {
             // Made before the task check, so a thing without a task still stands in the level.
             QEV::PhotoObject* object = MakeThing(root, i);
             if (i >= spec.tasks) continue;
             QEV::PhotoTask task;
             task.Object = object;
             // Sprites carry the thing's name plus a suffix, such as "CowTask", "Cow1" and "Cow2",
             // so a test can tell by name which picture is shown.
             task.TaskPhoto = FlatSprite(std::string(kThings[i]) + "Task");
             task.Photos = {FlatSprite(std::string(kThings[i]) + "1"), FlatSprite(std::string(kThings[i]) + "2")};
             level->Tasks.push_back(task);
           }
         },
         false, false});
  }

  static QEV::PhotoObject* MakeThing(SceneObject& root, int i) {
    SceneObject* thing = SceneObject::Create(kThings[i]);
    thing->transform().SetParent(&root.transform(), false);
    thing->transform().SetLocalPosition({kPlaces[i].x, kPlaces[i].y, 0});
    thing->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    // The cow's skeleton is on a child.
    SceneObject* body = thing;
    if (i == 0) {
      body = SceneObject::Create("Body");
      body->transform().SetParent(&thing->transform(), false);
    }
    auto* skeleton = body->AddComponent<engine::skeleton::SkeletonAnimation>();
    skeleton->SetSkeletonData(engine::skeleton::SkeletonData::Create("Thing", {{"Idle", 1}}));
    skeleton->SetAnimationName("Idle");
    skeleton->SetLoop(true);
    // Added last, when the collider and the skeleton are already in place. The collider stays on
    // the thing itself even where the skeleton sits on a child.
    return thing->AddComponent<QEV::PhotoObject>();
  }

  // Loads the level scene: `seconds` to play, `levelsToPlay` levels counted.
  void Load(const LevelSpec& spec, float seconds = 60, int levelsToPlay = 1) {
    // Has to come before the scene loads, since the scene builder fetches the template by its
    // path.
    RegisterLevel(spec);
    engine::SceneManager::Register("Photo", [this, seconds, levelsToPlay] {
      SceneObject* camera = SceneObject::Create("Main Camera");
      camera->SetTag("MainCamera");
      camera->transform().SetPosition({0, 0, -10});
      camera->AddComponent<engine::Camera>()->SetOrthographicSize(5.4f);
      // Comes before the manager is created, so the overlay is complete when the manager starts.
      BuildOverlay();
      SceneObject* levels = SceneObject::Create("Levels");
      manager = SceneObject::Create("PhotoManager")->AddComponent<QEV::PhotoManager>();
      manager->_levelContainer = &levels->transform();
      manager->_levels = {engine::Resources::LoadTemplate(kLevelPath)};
      manager->_timeForPlay = seconds;
      manager->_levelsToPlay = levelsToPlay;
    });
    engine::SceneManager::LoadScene("Photo");
    // The manager gets its first frame here; the level is read only after it.
    Frames(1);
    level = manager->currentLevel();
  }

  void BuildOverlay() {
    SceneObject* canvas = SceneObject::CreateUI("Overlay");
    canvas->AddComponent<engine::Canvas>();
    // Kept inactive while the children and fields are filled in, and switched on at the end, so
    // the UI manager does not go live half wired.
    canvas->SetActive(false);
    ui = canvas->AddComponent<QEV::PhotoUIManager>();

    SceneObject* panel = UiChild("TaskPanel", *canvas);
    taskAnimator = panel->AddComponent<engine::Animator>();
    // Starts in "Hidden" and follows the IsShow flag both ways: true leads to "Shown", false back
    // to "Hidden".
    taskAnimator->SetController(engine::AnimatorController::Parse("TaskPanel", R"({
      "clips": {"Hidden": 0.3, "Shown": 0.3}, "parameters": {"IsShow": "bool"},
      "layers": [{"default": "Hidden", "states": {"Hidden": {}, "Shown": {}},
                  "transitions": [{"from": "Hidden", "to": "Shown", "conditions": ["IsShow"]},
                                  {"from": "Shown", "to": "Hidden", "conditions": ["!IsShow"]}]}]})"));
    ui->_taskPanelAnimator = taskAnimator;
    taskPicture = UiChild("TaskPicture", *panel)->AddComponent<engine::Image>();
    ui->_taskPanelContainer = taskPicture;

    SceneObject* photo = UiChild("Photo", *canvas);
    photoImage = photo->AddComponent<engine::Image>();
    photoAnimation = photo->AddComponent<engine::ClipAnimation>();
    // The float divisor keeps fractions: 60 frames give 1 s, and 30 would give 0.5 s where integer
    // division would give 0.
    photoAnimation->AddClip({"Show", kPhotoFrames / 60.0f, false, {}});
    ui->_photo = photo;
    flash = UiChild("Flash", *canvas)->AddComponent<engine::ClipAnimation>();
    flash->AddClip({"Flash", 0.25f, false, {}});
    ui->_flashAnimation = flash;
    // These pictures must not catch the pointer, or they could take taps meant for the things
    // behind them.
    for (auto* graphic : {taskPicture, photoImage}) graphic->SetRaycastTarget(false);
    ui->_timer = UiChild("Timer", *canvas)->AddComponent<QEV::UITimer>();

    // The result panel has a canvas of its own, so switching the overlay on or off does not affect
    // it.
    SceneObject* resultCanvas = SceneObject::CreateUI("ResultCanvas");
    resultCanvas->AddComponent<engine::Canvas>();
    result = UiChild("Panel", *resultCanvas)->AddComponent<QEV::ResultPanelUI>();
    result->SetLevelNumber(6);
    ui->_resultPanel = result;
    canvas->SetActive(true);
  }

  static SceneObject* UiChild(const std::string& name, SceneObject& parent) {
    SceneObject* child = SceneObject::CreateUI(name);
    child->transform().SetParent(&parent.transform(), false);
    return child;
  }

  static SceneObject* Thing(const std::string& name) { return SceneObject::Find(name); }

  // A tap on the thing's centre through the main camera: the press lands in
  // the next frame, which this runs.
  static void TapOn(const std::string& name) {
    // Size 5.4 is half the view height, so 720 pixels cover 10.8 units, about 66.7 pixels a unit.
    // With the level root at the origin, "Cow" at (-3, 0) is tapped at (440, 360).
    const Vector3 at = engine::Camera::main()->WorldToScreenPoint(Thing(name)->transform().position());
    engine::Pointer::Tap({at.x, at.y});
    Frames(1);
  }

  // The name of the thing the current task asks for, and one it does not.
  std::string Asked() const { return level->currentTask()->Object->gameObject().name(); }
  // Gives "Cow" unless that is the one asked for, then "Tree"; the level needs at least two things
  // for this to name one that exists.
  std::string NotAsked() const { return Asked() == kThings[0] ? kThings[1] : kThings[0]; }

  // Looks in the VOICE group only, so a clip playing in another group does not count.
  static bool Voice(const std::string& name) {
    return QEV::Audio::AudioController::IsSoundPlaying(name, QEV::Audio::StreamGroup::VOICE);
  }

  engine::LogCapture log;
  QEV::PhotoManager* manager = nullptr;
  // Set once by Load. A test that plays on into another level has to fetch it from the manager
  // again.
  QEV::PhotoLevel* level = nullptr;
  QEV::PhotoUIManager* ui = nullptr;
  engine::Animator* taskAnimator = nullptr;
  engine::Image* taskPicture = nullptr;
  engine::Image* photoImage = nullptr;
  engine::ClipAnimation* photoAnimation = nullptr;
  engine::ClipAnimation* flash = nullptr;
  QEV::ResultPanelUI* result = nullptr;
};

}  // namespace gametest::photo
