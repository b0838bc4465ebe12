/*
 * Checks which components hear a click sent straight to an object, without a pointer or a raycast.
 * Each target writes its label and the click's x to a shared list, so the list shows both who was
 * called and in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/ui/PointerEvents.h"

using namespace engine;

namespace {

std::vector<std::string> g_heard;

struct ClickTarget : Component, IPointerClickHandler {
  std::string label;
  bool fail = false;
  void OnPointerClick(PointerEventData& data) override {
    // The entry is added before the throw, so a failing target still shows up in the list. The
    // cast drops the fraction, which makes x = 7 read as "7".
    g_heard.push_back(label + "@" + std::to_string(static_cast<int>(data.position.x)));
    if (fail) throw std::runtime_error("click failed");
  }
};

struct Bystander : Component {};

ClickTarget* AddTarget(SceneObject* object, std::string label) {
  auto* target = object->AddComponent<ClickTarget>();
  target->label = std::move(label);
  return target;
}

}  // namespace

TEST(PointerEvents, EveryActiveEnabledHandlerOfTheObjectHearsTheClick) {
  SceneObject* object = SceneObject::Create("Target");
  object->AddComponent<Bystander>();
  AddTarget(object, "a")->fail = true;  // the others still hear it
  AddTarget(object, "off")->SetEnabled(false);
  AddTarget(object, "b");
  AddTarget(SceneObject::Create("Elsewhere"), "other");

  PointerEventData data;
  data.position = {7, 0};
  LogCapture log;
  EXPECT_TRUE(PointerEvents::ExecuteClick(*object, data));
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a@7", "b@7"}));
  // The exception does not leave ExecuteClick: it is logged once, b is still called after a, and
  // the result is true.
  EXPECT_EQ(log.OfType(LogType::Exception).size(), 1u);
  EXPECT_TRUE(log.Contains("click failed"));
}

TEST(PointerEvents, NothingHearsAClickOnAnInactiveObjectOrOneWithoutHandlers) {
  SceneObject* plain = SceneObject::Create("Plain");
  plain->AddComponent<Bystander>();
  EXPECT_FALSE(PointerEvents::ExecuteClick(*plain));

  SceneObject* hidden = SceneObject::Create("Hidden");
  AddTarget(hidden, "hidden");
  hidden->SetActive(false);
  EXPECT_FALSE(PointerEvents::ExecuteClick(*hidden));
  EXPECT_TRUE(g_heard.empty());
}
