/*
 * Sends taps and a direct handler call to a NoInternetPlug and reads the EventSystem's selected
 * object after each. One scene runs through three states in turn: online, offline, and offline
 * with the plug's object inactive. Where the focus must stay put, a neutral object is selected
 * first, so an unchanged selection shows that the press did nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/network/NoInternetPlug.h"
#include "support/TempDataDir.h"

using engine::Application;
using engine::SceneObject;
using engine::World;
using Reachability = engine::Application::NetworkReachability;

// A plug over a 1280 x 720 screen: a press on its cover while offline gives
// the plug's object the UI focus.
TEST(NoInternetPlug, APressOnTheCoverWhileOfflineTakesTheFocus) {
  testsupport::TempDataDir data;
  engine::Screen::SetResolution(1280, 720);
  auto* events = SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  SceneObject* canvas = SceneObject::CreateUI("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  SceneObject* holder = SceneObject::CreateUI("NoInternet");
  holder->transform().SetParent(&canvas->transform(), false);
  // Stays inactive during assembly, so that by the time it is switched on the plug reference and
  // the reachability are both set.
  holder->SetActive(false);
  SceneObject* cover = SceneObject::CreateUI("Cover");
  cover->transform().SetParent(&holder->transform(), false);
  cover->AddComponent<engine::Image>();
  auto* plug = holder->AddComponent<QEV::Utility::NoInternetPlug>();
  plug->plug = engine::Ref<SceneObject>(cover);
  SceneObject* other = SceneObject::Create("Other");

  Application::SetInternetReachability(Reachability::ReachableViaLocalAreaNetwork);
  holder->SetActive(true);
  cover->SetActive(true);  // shown by hand: online it takes no focus
  events->SetSelectedGameObject(other);
  // The middle of the 1280 x 720 screen.
  engine::Pointer::Tap({640, 360});
  World::RunFrames(2);
  EXPECT_EQ(events->currentSelectedGameObject(), other);

  Application::SetInternetReachability(Reachability::NotReachable);
  engine::Pointer::Tap({640, 360});
  World::RunFrames(2);
  EXPECT_EQ(events->currentSelectedGameObject(), holder);

  events->SetSelectedGameObject(other);
  holder->SetActive(false);
  // Called directly, because with the holder inactive a tap would not reach the cover.
  plug->OnPointerDown(*std::make_unique<engine::PointerEventData>());
  EXPECT_EQ(events->currentSelectedGameObject(), other) << "not without its repeating refresh";
}
