/*
 * Drives an input field through simulated taps and key presses and checks what it stores, what its
 * label shows and when it reports the end of an edit. The fixture builds an event system, a canvas
 * with a raycaster and the field, then runs a frame before any test acts. Focus has to come first,
 * by a tap or by activation, since keys sent earlier are dropped.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRaycast.h"

namespace engine {
namespace {

// A field over the whole 400 x 300 screen with a label; taps focus it.
class InputFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(400, 300);
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    SceneObject* canvas = SceneObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    SceneObject* object = SceneObject::CreateUI("Field");
    object->transform().SetParent(&canvas->transform(), false);
    object->rectTransform()->SetAnchorMin({0, 0});
    object->rectTransform()->SetAnchorMax({1, 1});
    object->AddComponent<Image>();
    field_ = object->AddComponent<InputField>();
    SceneObject* label = SceneObject::CreateUI("Label");
    label->transform().SetParent(&object->transform(), false);
    text_ = label->AddComponent<Text>();
    field_->SetTextComponent(text_);
    // The listener keeps each reported text in order, so a test can tell no report from one report
    // or several.
    field_->onEndEdit.Add([this](const std::string& t) { ended_.push_back(t); });
    World::RunFrames(1);
  }

  // Press and release fall in the same frame, and that frame is run before returning, so each call
  // is one complete keystroke.
  static void Type(KeyCode key) {
    Input::InjectKeyDown(key);
    Input::InjectKeyUp(key);
    World::RunFrames(1);
  }

  InputField* field_ = nullptr;
  Text* text_ = nullptr;
  std::vector<std::string> ended_;
};

TEST_F(InputFieldTest, KeysEditOnlyAFocusedFieldAndReturnEndsTheEdit) {
  Type(KeyCode::Alpha1);
  EXPECT_EQ(field_->text(), "");  // not focused yet
  Pointer::Tap({200, 150});
  World::RunFrames(1);
  ASSERT_TRUE(field_->isFocused());
  // Step by step the text is a, a4, a42, a427, then a42 after the backspace and a429 at the end.
  for (KeyCode k : {KeyCode::A, KeyCode::Alpha4, KeyCode::Alpha2, KeyCode::Alpha7, KeyCode::Backspace, KeyCode::Alpha9})
    Type(k);
  EXPECT_EQ(field_->text(), "a429");
  EXPECT_EQ(text_->text(), "a429");
  EXPECT_TRUE(ended_.empty());
  Type(KeyCode::Return);
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(ended_, (std::vector<std::string>{"a429"}));
  Type(KeyCode::Alpha5);
  EXPECT_EQ(field_->text(), "a429");
}

TEST_F(InputFieldTest, APinTakesDigitsOnlyAndShowsStars) {
  field_->SetContentType(InputField::ContentType::Pin);
  EXPECT_EQ(field_->characterValidation(), InputField::CharacterValidation::Integer);
  field_->ActivateInputField();
  // The X fails the integer validation and is skipped. The field keeps the real digits 8 and 2,
  // while the label gets one star for each.
  for (KeyCode k : {KeyCode::Alpha8, KeyCode::X, KeyCode::Alpha2}) Type(k);
  EXPECT_EQ(field_->text(), "82");
  EXPECT_EQ(text_->text(), "**");
}

}  // namespace
}  // namespace engine
