#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MouseEvents.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerRaycast.h"

using namespace engine;

namespace {

// Every pointer callback heard, as "object event".
std::vector<std::string> g_heard;

void Hear(const Component& c, const std::string& what) { g_heard.push_back(c.name() + " " + what); }

// Hears everything the pointer can say to an object.
struct PointerProbe : Component,
                      IMouseHandler,
                      IPointerDownHandler,
                      IPointerUpHandler,
                      IPointerClickHandler,
                      IBeginDragHandler,
                      IDragHandler,
                      IEndDragHandler {
  bool followPointer = false;  // a drag moves the object under the pointer

  void OnMouseDown() override { Hear(*this, "mouse-down"); }
  void OnMouseDrag() override { Hear(*this, "mouse-drag"); }
  void OnMouseUp() override { Hear(*this, "mouse-up"); }
  void OnPointerDown(PointerEventData&) override { Hear(*this, "down"); }
  void OnPointerUp(PointerEventData&) override { Hear(*this, "up"); }
  void OnPointerClick(PointerEventData&) override { Hear(*this, "click"); }
  void OnBeginDrag(PointerEventData&) override { Hear(*this, "begin-drag"); }
  void OnDrag(PointerEventData& data) override {
    Hear(*this, "drag");
    if (followPointer) {
      Vector3 world = Camera::main()->ScreenToWorldPoint(data.position);
      transform().SetPosition({world.x, world.y, 0});
    }
  }
  void OnEndDrag(PointerEventData&) override { Hear(*this, "end-drag"); }
};

// A 1280 x 720 screen, a main camera of size 5 (72 pixels a unit) with a 2D
// raycaster, and an event system.
class PointerInput : public testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(1280, 720);
    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->SetOrthographicSize(5);
    camera->AddComponent<Physics2DRaycaster>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  }

  static SceneObject* Thing(const std::string& name, Vector3 at, Vector2 size = {2, 2}) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    o->AddComponent<PointerProbe>();
    return o;
  }

  static SceneObject* MakeCanvas(const std::string& name, int sortingOrder) {
    SceneObject* o = SceneObject::CreateUI(name);
    o->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    o->AddComponent<GraphicRaycaster>();
    return o;
  }

  // A 100 x 100 image centred at `at` (screen pixels) under `parent`.
  static SceneObject* Panel(const std::string& name, SceneObject* parent, Vector2 at) {
    SceneObject* o = SceneObject::CreateUI(name);
    o->transform().SetParent(&parent->transform(), false);
    auto* rect = o->rectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition(at);
    o->AddComponent<Image>();
    return o;
  }

  static std::vector<std::string> TapAt(Vector2 screenPoint) {
    g_heard.clear();
    Pointer::Tap(screenPoint);
    World::RunFrames(1);
    return g_heard;
  }
};

constexpr Vector2 kCentre{640, 360};

}  // namespace

TEST_F(PointerInput, ATapReachesTheTopmostColliderAndNotOneBehindAUIPanel) {
  Thing("Back", {0, 0, 0}, {4, 4});
  Thing("Front", {0, 0, -1});
  const std::vector<std::string> front = {"Front mouse-down", "Front mouse-up", "Front down", "Front up",
                                          "Front click"};
  EXPECT_EQ(TapAt(kCentre), front);
  // 1.5 units right of the centre only the back one is there.
  EXPECT_EQ(TapAt({640 + 108, 360}),
            (std::vector<std::string>{"Back mouse-down", "Back mouse-up", "Back down", "Back up", "Back click"}));

  // A panel over the centre takes the tap; the colliders hear nothing.
  SceneObject* canvas = MakeCanvas("Canvas", 0);
  SceneObject* panel = Panel("Panel", canvas, kCentre);
  EXPECT_EQ(TapAt(kCentre), (std::vector<std::string>{}));
  EXPECT_EQ(TapAt({640 + 108, 360}).size(), 5u);  // beside the panel

  // Panels that let hits through: no raycast target, a canvas group that
  // does not block, a canvas without a raycaster, an inactive panel.
  panel->GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(TapAt(kCentre), front);
  panel->GetComponent<Image>()->SetRaycastTarget(true);
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(TapAt(kCentre), front);
  group->SetBlocksRaycasts(true);
  group->SetAlpha(0);  // invisible but still blocking
  EXPECT_EQ(TapAt(kCentre), (std::vector<std::string>{}));
  canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(TapAt(kCentre), front);
  canvas->GetComponent<GraphicRaycaster>()->SetEnabled(true);
  panel->SetActive(false);
  EXPECT_EQ(TapAt(kCentre), front);
}

TEST_F(PointerInput, ADragGivesBeginDragAndEndOnceEachAndNoClick) {
  SceneObject* toy = Thing("Toy", {0, 0, 0});
  toy->GetComponent<PointerProbe>()->followPointer = true;

  Pointer::Press(kCentre);
  World::RunFrames(1);
  Pointer::Move({640 + 5, 360});  // under the threshold: no drag yet
  World::RunFrames(1);
  Pointer::Move({640 + 144, 360});  // two units right
  World::RunFrames(1);
  World::RunFrames(1);  // held still: no drag step
  Pointer::Release();
  World::RunFrames(1);

  EXPECT_EQ(g_heard, (std::vector<std::string>{"Toy mouse-down", "Toy down", "Toy mouse-drag", "Toy mouse-drag",
                                               "Toy begin-drag", "Toy drag", "Toy mouse-drag", "Toy mouse-up",
                                               "Toy up", "Toy end-drag"}));
  EXPECT_NEAR(toy->transform().position().x, 2.0f, 1e-4f);

  // A press that moves less than the threshold is a click.
  g_heard.clear();
  Pointer::Press({640 + 144, 360});
  Pointer::Move({640 + 150, 360});
  Pointer::Release();
  World::RunFrames(1);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"Toy mouse-down", "Toy mouse-up", "Toy down", "Toy up", "Toy click"}));
}

TEST_F(PointerInput, UIClicksGoToTheTopmostButtonAndCanvasGroupsBlockOrLock) {
  SceneObject* low = MakeCanvas("Low", 0);
  SceneObject* high = MakeCanvas("High", 5);
  // Created after "Low" but drawn below it: lower sorting order.
  SceneObject* bottom = MakeCanvas("Bottom", -1);
  std::vector<std::string> clicked;
  auto button = [&](const std::string& name, SceneObject* canvas, Vector2 at) {
    SceneObject* o = Panel(name, canvas, at);
    o->AddComponent<Button>()->onClick += [&clicked, name] { clicked.push_back(name); };
    return o;
  };
  SceneObject* lowButton = button("LowButton", low, kCentre);
  button("HighButton", high, kCentre);
  button("BottomButton", bottom, {700, 360});
  button("Earlier", low, {300, 300});
  SceneObject* later = button("Later", low, {320, 300});
  // A child graphic presses the button above it.
  SceneObject* label = Panel("Label", later, {50, 50});

  auto tap = [&](Vector2 at) {
    clicked.clear();
    Pointer::Tap(at);
    World::RunFrames(1);
    return clicked;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(tap(kCentre), Names{"HighButton"});
  EXPECT_EQ(tap({740, 360}), Names{"BottomButton"});
  EXPECT_EQ(tap({310, 300}), Names{"Later"});  // later in the hierarchy is on top
  EXPECT_EQ(tap({330, 300}), Names{"Later"});  // through its child

  auto* group = high->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(tap(kCentre), Names{"LowButton"});
  EXPECT_EQ(tap({660, 360}), Names{"LowButton"});  // above the bottom canvas's button
  // A group that locks the low button: it is still hit, so nothing behind it
  // hears the tap, but it does not click.
  lowButton->AddComponent<CanvasGroup>()->SetInteractable(false);
  EXPECT_EQ(tap(kCentre), Names{});
  EXPECT_EQ(tap({660, 360}), Names{});
  lowButton->SetActive(false);
  EXPECT_EQ(tap({660, 360}), Names{"BottomButton"});

  // A mask clips what takes hits to its own rectangle.
  label->rectTransform()->SetSizeDelta({400, 100});
  EXPECT_EQ(tap({450, 320}), Names{"Later"});
  later->AddComponent<Mask>();
  EXPECT_EQ(tap({450, 320}), Names{});

  // A release away from the pressed button is no click; without an event
  // system nothing reaches the UI.
  clicked.clear();
  Pointer::Press({310, 300});
  Pointer::Move({900, 100});
  Pointer::Release();
  World::RunFrames(1);
  EXPECT_EQ(clicked, Names{});
  EventSystem::current()->SetEnabled(false);
  EXPECT_EQ(tap({310, 300}), Names{});
}

TEST_F(PointerInput, HandlersMayDestroyWhatThePointerIsOn) {
  struct Destroyer : Component, IPointerDownHandler, IMouseHandler {
    void OnMouseDown() override { Hear(*this, "mouse-down"); }
    void OnPointerDown(PointerEventData&) override {
      Hear(*this, "down");
      DestroyImmediate(&gameObject());
    }
  };
  SceneObject* thing = SceneObject::Create("Thing");
  thing->AddComponent<BoxCollider2D>();
  thing->AddComponent<Destroyer>();
  thing->AddComponent<PointerProbe>();
  EXPECT_EQ(TapAt(kCentre),
            (std::vector<std::string>{"Thing mouse-down", "Thing mouse-down", "Thing mouse-up", "Thing down"}));
  EXPECT_EQ(TapAt(kCentre), (std::vector<std::string>{}));
}
