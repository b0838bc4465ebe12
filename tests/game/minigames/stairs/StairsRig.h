/*
 * Builds the level in code and keeps pointers into it, so that tests can drive it frame by frame
 * and read its state. SetUp stores the clips and sets the screen size, then a test calls Build,
 * which registers the scene builder and loads the scene; the builder fills the pointers. Most
 * components get their references from the builder by direct assignment, and the animators run on
 * the small JSON controllers below. Box and reach meet through trigger colliders, so a catch can
 * only come on a fixed step, which StepFrame reports.
 */
#pragma once
// A small stairs level for the tests: a camera at the origin (5 units up and
// down, 1280 x 720), the level object, one thrower straight above the father
// whose throw carries its box straight down at 6 units a second, the father
// with his trigger reach, the hints, the counter texts and star row, and a
// result panel. The clips the level plays are in the test storage.
#include <string>
#include <vector>

#include "audio/AudioTestFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/stairs/Box.h"
#include "game/minigames/stairs/ChildController.h"
#include "game/minigames/stairs/DadController.h"
#include "game/minigames/stairs/StairsLogic.h"
#include "game/pieces/ResultPanelNew.h"
#include "game/pieces/ResultPanelUI.h"

namespace stairstest {

using engine::Vector3;
using QEV::Stairs::Box;
using QEV::Stairs::ChildController;
using QEV::Stairs::DadController;
using QEV::Stairs::StairsLogic;

constexpr float kFrame = audiotest::kFrame;
// The panel is set up with this number, and the tests find the result under it: the stars in
// "LevelStars4", and 5 as the next available level.
constexpr int kLevel = 4;
// Half the side of the box. With its centre at y -0.85 its bottom is at -1.10, just under the
// reach's top at -1.05.
constexpr float kBoxHalf = 0.25f;
constexpr float kDadSpeed = 4;

// The thrower: the throw moves "Box" from its hands (local y 0) 12 units
// down in 2 s; the take lasts 1 s; the other states keep the box where it is.
inline constexpr const char* kChildController = R"({
  "clips": {"idle": 1.0, "walk": {"length": 0.5, "loop": true}, "take": 1.0,
            "carry": {"length": 0.5, "loop": true}, "end": 0.5,
            "throw": {"length": 2.0, "curves": [{"path": "Box", "property": "localPosition.y",
                                                 "keys": [[0, 0], [2.0, -12]]}]}},
  "parameters": {"isMove": "bool", "throwBox": "trigger", "End": "trigger"},
  "layers": [{"default": "idle",
    "states": {"idle": {"loop": true}, "walk": {"loop": true}, "take": {}, "carry": {"loop": true},
               "throw": {}, "end": {}},
    "transitions": [{"from": "*", "to": "end", "conditions": ["End"]},
                    {"from": "*", "to": "throw", "conditions": ["throwBox"]},
                    {"from": "idle", "to": "walk", "conditions": ["isMove"]},
                    {"from": "walk", "to": "take", "conditions": ["!isMove"]},
                    {"from": "take", "to": "carry", "conditions": ["isMove"]},
                    {"from": "throw", "to": "idle", "exitTime": 1.0}]}]})";

// A catch interrupts any state and falls back to idle after 0.2 s, 12 frames. It never leads
// straight to walk: if isMove is still set, he walks again by way of idle.
inline constexpr const char* kDadController = R"({
  "clips": {"idle": 1.0, "walk": 0.8, "catch": 0.2},
  "parameters": {"isMove": "bool", "Catch": "trigger"},
  "layers": [{"default": "idle",
    "states": {"idle": {"loop": true}, "walk": {"loop": true}, "catch": {}},
    "transitions": [{"from": "*", "to": "catch", "conditions": ["Catch"]},
                    {"from": "idle", "to": "walk", "conditions": ["isMove"]},
                    {"from": "walk", "to": "idle", "conditions": ["!isMove"]},
                    {"from": "catch", "to": "idle", "exitTime": 1.0}]}]})";

// Counts the fixed steps of each frame, so a test knows on which frames
// contacts can come.
class FixedStepProbe final : public engine::Component {
 public:
  // Starts at -1 so that no frame counts as having had a fixed step before the first one runs.
  int lastFixedFrame = -1;

 protected:
  // Several fixed steps in one frame store the same number, so the probe tells whether one ran,
  // not how many.
  void FixedUpdate() override { lastFixedFrame = engine::Time::frameCount(); }
};

struct StairsSetup {
  // The last box taken is never thrown, so 12 boxes allow 11 throws and the target of 10 fits. A
  // target above boxes - 1 is lowered by the level: 4 boxes and a target of 10 give 3.
  int boxes = 12;
  int needToCatch = 10;
  int children = 1;
  Vector3 childAt{0, 4.05f, 0};
  // The reach's top edge at y -1.05.
  Vector3 dadAt{0, -2.05f, 0};
};

class StairsFixture : public audiotest::AudioFixture {
 protected:
  // The base fixture is set up first, since AddClip relies on it. The resolution gives the 16:9
  // view from which the father's borders are worked out.
  void SetUp() override {
    AudioFixture::SetUp();
    for (const char* clip : {"BoxCatched", "BoxUnCatched", "uv-ol-18", "uv-ol-23", "uv-ol-30", "uv-ol-53",
                             "moneta", "fanfar", "Loop_1", "Loop_2"})
      AddClip(clip, 0.8f);
    AddClip("FalWalk", 1.2f);
    engine::Screen::SetResolution(1280, 720);
  }

  // The setup is captured by value because the registered builder can outlast the argument, often
  // a temporary written as {}. Call this once in a test: the builder appends to children, stack
  // and stars without clearing them.
  void Build(const StairsSetup& setup) {
    engine::SceneManager::Register("StairsTest", [this, setup] { BuildScene(setup); });
    engine::SceneManager::LoadScene("StairsTest");
  }

  // Steps one frame; true when a fixed step ran in it.
  bool StepFrame() {
    engine::World::Step(kFrame);
    // The probe holds the frame number of the latest fixed step; it equals the current one only if
    // that step ran in the frame just made.
    return probe->lastFixedFrame == engine::Time::frameCount();
  }

  Box& box(int child = 0) const { return *children[child]->box(); }
  std::string StateOf(engine::Animator* animator) const {
    return animator->GetCurrentAnimatorStateInfo(0).name;
  }

  // These stay null or empty until Build. They point at objects the scene owns, so they must not
  // be deleted here or used after the scene is gone.
  StairsLogic* logic = nullptr;
  std::vector<ChildController*> children;
  DadController* dad = nullptr;
  engine::Animator* dadAnimator = nullptr;
  std::vector<engine::SceneObject*> stack;
  std::vector<engine::SceneObject*> stars;
  engine::SceneObject* finger = nullptr;
  engine::SceneObject* fingerTwo = nullptr;
  // Each thrower gets its own dust, and this keeps the one built last: with two throwers it
  // belongs to the second.
  engine::ParticleSystem* dust = nullptr;
  QEV::ResultPanelUI* panel = nullptr;
  FixedStepProbe* probe = nullptr;

 private:
  // The logic comes first because the later parts are hooked onto it. The father must exist before
  // he is put into ForDeactivate, the list through which the end of the level switches him off.
  void BuildScene(const StairsSetup& setup) {
    engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    probe = camera->AddComponent<FixedStepProbe>();

    engine::SceneObject* logicObject = engine::SceneObject::Create("StairsLogic");
    logicObject->SetTag(StairsLogic::kTag);
    logic = logicObject->AddComponent<StairsLogic>();
    logic->needToCatch = setup.needToCatch;
    for (int i = 0; i < setup.boxes; ++i) {
      stack.push_back(engine::SceneObject::Create("StackBox" + std::to_string(i + 1)));
      logic->Boxes.emplace_back(stack.back());
    }
    // BuildChild also appends to children, so an index such as currentChild() means the same
    // thrower in both lists.
    for (int i = 0; i < setup.children; ++i) logic->Children.emplace_back(BuildChild(setup, i));
    BuildDad(setup);
    logic->ForDeactivate = {dad};
    BuildHud();
  }

  ChildController* BuildChild(const StairsSetup& setup, int index) {
    engine::SceneObject* child = engine::SceneObject::Create("Child" + std::to_string(index + 1));
    // Throwers stand 3 units apart. The second one's box falls at x 3 and so misses a father at x
    // 0, whose reach ends at x 1.
    child->transform().SetPosition(setup.childAt + Vector3{3.0f * index, 0, 0});
    child->AddComponent<engine::Animator>()->SetController(
        engine::AnimatorController::Parse("TestThrower", kChildController));
    // The name must match the path "Box" in the throw's curve, or the animation would not find it.
    // Parented without keeping its world position, the box starts in the thrower's hands, and the
    // curve's local y adds to the thrower's 4.05.
    engine::SceneObject* boxObject = engine::SceneObject::Create("Box");
    boxObject->transform().SetParent(&child->transform(), false);
    boxObject->SetTag(Box::kTag);
    auto* sprite = boxObject->AddComponent<engine::SpriteRenderer>();
    // A kinematic body is not pulled by gravity, so the throw's curve alone sets the height.
    boxObject->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* collider = boxObject->AddComponent<engine::BoxCollider2D>();
    collider->SetSize({2 * kBoxHalf, 2 * kBoxHalf});
    collider->SetIsTrigger(true);
    auto* component = boxObject->AddComponent<Box>();
    component->Sprite = sprite;
    dust = engine::SceneObject::Create("Dust")->AddComponent<engine::ParticleSystem>();
    // Nothing here may start the dust by itself, so a test that sees it playing knows a box was
    // lost.
    dust->SetPlayOnAwake(false);
    dust->SetLoop(false);
    dust->Stop();
    component->ParticleDust = dust;

    auto* controller = child->AddComponent<ChildController>();
    // Where it stands: no walking.
    controller->TakePosition = &child->transform();
    controller->ThrowPosition = &child->transform();
    children.push_back(controller);
    return controller;
  }

  void BuildDad(const StairsSetup& setup) {
    engine::SceneObject* dadObject = engine::SceneObject::Create("Dad");
    dadObject->transform().SetPosition(setup.dadAt);
    dadAnimator = dadObject->AddComponent<engine::Animator>();
    dadAnimator->SetController(engine::AnimatorController::Parse("TestDad", kDadController));
    dadObject->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* reach = dadObject->AddComponent<engine::BoxCollider2D>();
    // The reach is 1 unit to each side: a father at x 5 covers 4 to 6 and misses the box falling
    // at x 0.
    reach->SetSize({2, 2});
    reach->SetIsTrigger(true);
    dad = dadObject->AddComponent<DadController>();
    dad->Speed = kDadSpeed;
    finger = engine::SceneObject::Create("Finger");
    fingerTwo = engine::SceneObject::Create("FingerTwo");
    // Both hints start hidden, so one that shows was switched on by the level.
    finger->SetActive(false);
    fingerTwo->SetActive(false);
    dad->finger = finger;
    dad->fingerTwo = fingerTwo;
  }

  void BuildHud() {
    engine::SceneObject* canvas = engine::SceneObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The order matters: the level writes the catches to Fields[0] and the target to Fields[1].
    for (const char* name : {"Catched", "Need"}) {
      engine::SceneObject* text = engine::SceneObject::CreateUI(name);
      text->transform().SetParent(&canvas->transform(), false);
      logic->Fields.emplace_back(text->AddComponent<engine::Text>());
    }
    engine::SceneObject* row = engine::SceneObject::CreateUI("StarsRow");
    row->transform().SetParent(&canvas->transform(), false);
    auto* counter = row->AddComponent<QEV::ResultPanelNew>();
    // Twelve stars are enough for the default target of 10. The counter and the fixture list them
    // in the same order, so stars[0] is the one lit by the first catch.
    for (int i = 0; i < 12; ++i) {
      engine::SceneObject* star = engine::SceneObject::CreateUI("Star" + std::to_string(i + 1));
      star->transform().SetParent(&row->transform(), false);
      star->AddComponent<engine::Image>()->SetColor({0.3f, 0.3f, 0.3f, 1});
      counter->stars.emplace_back(star);
      stars.push_back(star);
    }
    logic->resultCounter = counter;

    engine::SceneObject* panelRoot = engine::SceneObject::CreateUI("ResultCanvas");
    panelRoot->AddComponent<engine::Canvas>();
    engine::SceneObject* panelObject = engine::SceneObject::CreateUI("Panel");
    panelObject->transform().SetParent(&panelRoot->transform(), false);
    engine::SceneObject* panelStars = engine::SceneObject::CreateUI("Stars");
    panelStars->transform().SetParent(&panelObject->transform(), false);
    panel = panelObject->AddComponent<QEV::ResultPanelUI>();
    panel->SetUp(nullptr, nullptr, panelStars->transform(), kLevel);
    logic->ResultPanel = panel;
  }
};

}  // namespace stairstest
