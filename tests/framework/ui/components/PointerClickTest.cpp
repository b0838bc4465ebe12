/*
 * Sends clicks through pointer events and from code, and checks which of them reach the listeners.
 * A click passes when the object has no selectable or when its selectable is interactable, and
 * listeners then run in the order they were added. An exception from one of them is logged instead
 * of reaching the caller. The component that opens an address is held to the same condition.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "framework/ui/components/OpenURL.h"
#include "framework/ui/components/PointerClickBase.h"

using engine::Application;
using engine::Button;
using engine::LogCapture;
using engine::PointerEventData;
using engine::PointerEvents;
using engine::SceneObject;
using QEV::OpenURL;
using QEV::PointerClickHandler;

TEST(PointerClickHandler, PointerClicksReachTheListenersWithTheirData) {
  auto* handler = SceneObject::Create("Tap")->AddComponent<PointerClickHandler>();
  std::vector<const PointerEventData*> heard;
  PointerClickHandler& same = handler->OnClick([&](const PointerEventData* d) { heard.push_back(d); });
  EXPECT_EQ(&same, handler);
  EXPECT_FALSE(handler->selectable) << "no selectable on the object";

  PointerEventData data;
  data.position = {12, 34};
  EXPECT_TRUE(PointerEvents::ExecuteClick(handler->gameObject(), data));
  handler->Click();
  ASSERT_EQ(heard.size(), 2u);
  // Compared by address: the listener receives the caller's own object, so a pointer kept after
  // the click is valid just as long as that object lives.
  EXPECT_EQ(heard[0], &data);
  EXPECT_EQ(heard[1], nullptr) << "a click from code has no pointer data";
}

TEST(PointerClickHandler, ClicksCountOnlyWhileTheSelectableIsInteractable) {
  SceneObject* object = SceneObject::Create("Button");
  auto* button = object->AddComponent<Button>();
  // Added after the button, so that the handler finds it as its selectable on creation.
  auto* handler = object->AddComponent<PointerClickHandler>();
  ASSERT_EQ(handler->selectable.get(), button);
  int clicks = 0;
  handler->OnClick([&](const PointerEventData*) { ++clicks; });

  button->SetInteractable(false);
  PointerEvents::ExecuteClick(*object);
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  PointerEvents::ExecuteClick(*object);
  EXPECT_EQ(clicks, 1);

  // The handler's reference turns empty when the button is destroyed, so the object then behaves
  // like one that had no selectable.
  engine::World::DestroyImmediate(button);  // a selectable that is gone no longer blocks
  button = nullptr;
  PointerEvents::ExecuteClick(*object);
  EXPECT_EQ(clicks, 2);
}

TEST(PointerClickHandler, AThrowingListenerIsLoggedAndTheRestMissThatClick) {
  auto* handler = SceneObject::Create("Tap")->AddComponent<PointerClickHandler>();
  int after = 0;
  // Added first on purpose: the second listener would already have counted if it ran before the
  // throw.
  handler->OnClick([](const PointerEventData*) { throw std::runtime_error("boom"); });
  handler->OnClick([&](const PointerEventData*) { ++after; });
  LogCapture log;
  handler->Click();
  EXPECT_EQ(after, 0);
  const auto problems = log.Problems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].type, engine::LogType::Exception);
  // Looks for the handler's name and the exception's text, which leaves the rest of the wording
  // free to change.
  EXPECT_NE(problems[0].message.find("PointerClickHandler"), std::string::npos) << problems[0].message;
  EXPECT_NE(problems[0].message.find("boom"), std::string::npos) << problems[0].message;
}

TEST(OpenURL, AClickOpensItsAddressUnlessTheButtonIsLocked) {
  // Set before the component is created, because a new one starts with the default as its URL.
  OpenURL::SetDefaultURL("https://site.example/home");
  SceneObject* object = SceneObject::Create("Link");
  auto* button = object->AddComponent<Button>();
  auto* link = object->AddComponent<OpenURL>();
  EXPECT_EQ(link->URL, "https://site.example/home");

  PointerEvents::ExecuteClick(*object);
  EXPECT_EQ(Application::lastOpenedURL(), "https://site.example/home");

  // Changed before the button is locked, so a click that slipped through would show up as the
  // other address. It also shows that the URL is read at the time of the click.
  link->URL = "https://site.example/other";
  button->SetInteractable(false);
  PointerEvents::ExecuteClick(*object);
  EXPECT_EQ(Application::lastOpenedURL(), "https://site.example/home");
  button->SetInteractable(true);
  PointerEvents::ExecuteClick(*object);
  EXPECT_EQ(Application::lastOpenedURL(), "https://site.example/other");
}
