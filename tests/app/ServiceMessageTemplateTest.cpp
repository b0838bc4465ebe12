// The service message as the game ships it: its template, its timed hide and
// a new show that cancels a pending hide.
#include <gtest/gtest.h>

#include "content/templates/Templates.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/ui/Text.h"
#include "foundation/core/ServiceContainer.h"
#include "framework/scenes/ServiceMessage.h"
#include "framework/settings/LinkerServiceMessage.h"

namespace {

using QEV::ServiceMessage;

constexpr float kFrame = 1.0f / 60.0f;

class ServiceMessageTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    content::templates::RegisterServiceMessage();
    engine::World::Step(kFrame);
  }
  static bool Shown() { return ServiceMessage::agent && ServiceMessage::agent->gameObject().activeInHierarchy(); }
  static void Frames(int count) { engine::World::RunFrames(count, kFrame); }
};

TEST_F(ServiceMessageTemplate, TheShippedTemplateShowsItsTextAtTheBottomCentreOnTheServiceCanvas) {
  engine::Ref<ServiceMessage> message = ServiceMessage::Show("Hello");
  ASSERT_TRUE(message);
  EXPECT_NE(dynamic_cast<QEV::Linker::ServiceMessage*>(message.get()), nullptr);
  ASSERT_TRUE(message->message);
  EXPECT_EQ(message->message->text(), "Hello");
  EXPECT_TRUE(Shown());
  ASSERT_TRUE(QEV::ServiceContainer::canvas_container);
  EXPECT_EQ(message->transform().parent(), QEV::ServiceContainer::canvas_container.get()) << "on the service canvas";

  message->SetPosition(engine::TextAnchor::LowerCenter).SetAlligment(engine::TextAnchor::UpperRight);
  engine::RectTransform* rect = message->gameObject().rectTransform();
  EXPECT_EQ(rect->pivot(), engine::Vector2(0.5f, 0));
  EXPECT_EQ(message->message->alignment(), engine::TextAnchor::UpperRight);
  // One agent: the next show reuses it.
  EXPECT_EQ(ServiceMessage::Show("Again").get(), message.get());
  EXPECT_EQ(message->message->text(), "Again");
  ServiceMessage::Hide();
  EXPECT_FALSE(Shown());
}

TEST_F(ServiceMessageTemplate, ATimedMessageHidesAfterItsGameSecondsAndANewShowCancelsThat) {
  ServiceMessage::Show("Saving", 1);
  Frames(59);
  EXPECT_TRUE(Shown());
  Frames(1);
  EXPECT_FALSE(Shown()) << "hidden on the frame its second ends";

  // A new show cancels the pending hide; a new duration counts from the new show.
  ServiceMessage::Show("First", 1);
  Frames(30);
  ServiceMessage::Show("Second");
  Frames(120);
  EXPECT_TRUE(Shown());
  ServiceMessage::Show("Third", 0.5f);
  Frames(29);
  EXPECT_TRUE(Shown());
  Frames(1);
  EXPECT_FALSE(Shown());

  // Game seconds: at half speed a second takes 120 frames.
  engine::Time::SetTimeScale(0.5f);
  ServiceMessage::Show("Slow", 1);
  Frames(119);
  EXPECT_TRUE(Shown());
  Frames(1);
  EXPECT_FALSE(Shown());
  engine::Time::SetTimeScale(1);

  // Hide with a delay; a show before it ends cancels it too.
  ServiceMessage::Show("Wait");
  ServiceMessage::Hide(0.5f);
  Frames(10);
  ServiceMessage::Show("Stay");
  Frames(60);
  EXPECT_TRUE(Shown());
}

}  // namespace
