// The pieces a child taps: the tappable object and the tappable background
// animation, reached through injected pointer taps at their colliders.
#include <gtest/gtest.h>

#include "audio/AudioStreamContainer.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/pieces/InteractiveBG.h"
#include "game/pieces/PiecesTestSupport.h"
#include "game/pieces/TapObject.h"

namespace piecestest {
namespace {

class TapPiecesTest : public PiecesTest {
 protected:
  static engine::SceneObject* Tappable(const std::string& name, engine::Vector3 at) {
    engine::SceneObject* object = Make(name, at);
    object->AddComponent<engine::BoxCollider2D>();
    return object;
  }
  // Taps the screen point that shows the world point; runs the tap's frame.
  void TapAt(engine::Vector3 world) {
    const engine::Vector3 screen = camera->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
    engine::Pointer::Tap({screen.x, screen.y});
    Frames(1);
  }
};

TEST_F(TapPiecesTest, APressOnTheColliderRaisesOnEndAndOnlyThere) {
  engine::SceneObject* object = Tappable("Toy", {3, -2, 0});
  auto* tap = object->AddComponent<QEV::TapObject>();
  int ends = 0;
  const engine::Action listener = [&] { ++ends; };
  tap->OnEnd += listener;
  Frames(2);

  TapAt({3, -2, 0});
  EXPECT_EQ(ends, 1);
  TapAt({3.4f, -1.6f, 0});  // inside the 1 x 1 box
  EXPECT_EQ(ends, 2);
  TapAt({5, -2, 0});
  TapAt({-3, 2, 0});
  EXPECT_EQ(ends, 2);

  tap->OnEnd -= listener;
  TapAt({3, -2, 0});
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(TapPiecesTest, AThrowingListenerIsLoggedUnderTheTapObject) {
  auto* tap = Tappable("Toy", {0, 0, 0})->AddComponent<QEV::TapObject>();
  tap->OnEnd += engine::Action([] { throw std::runtime_error("listener broke"); });
  Frames(1);
  TapAt({0, 0, 0});
  EXPECT_TRUE(log.Contains("TapObject: OnEnd Error:"));
  EXPECT_TRUE(log.Contains("listener broke"));
}

TEST_F(TapPiecesTest, ATapPlaysTheAnimationEveryTimeAndTheSoundOnlyWhenItIsNotPlaying) {
  AddClip("bird", 1.0f);
  engine::SceneObject* object = Tappable("Bird", {-4, 1, 0});
  auto* animation = object->AddComponent<engine::ClipAnimation>();
  engine::AnimationClip flap;
  flap.name = "flap";
  flap.length = 0.5f;
  animation->AddClip(flap);
  auto* bg = object->AddComponent<QEV::InteractiveBG>();
  bg->_sound = "bird";
  Frames(1);

  TapAt({-4, 1, 0});
  EXPECT_TRUE(animation->IsPlaying("flap"));
  EXPECT_TRUE(Playing("bird", QEV::Audio::StreamGroup::FX));
  auto* fx = QEV::Audio::AudioController::GetGroup(QEV::Audio::StreamGroup::FX);
  EXPECT_EQ(fx->GetAllPlaying().size(), 1u);

  Frames(40);  // the clip is over, the sound is not
  EXPECT_FALSE(animation->isPlaying());
  TapAt({-4, 1, 0});
  EXPECT_TRUE(animation->IsPlaying("flap"));
  EXPECT_EQ(fx->GetAllPlaying().size(), 1u);

  Frames(30);  // the sound is over: the next tap plays it again
  EXPECT_FALSE(Playing("bird", QEV::Audio::StreamGroup::FX));
  TapAt({-4, 1, 0});
  EXPECT_TRUE(Playing("bird", QEV::Audio::StreamGroup::FX));
  EXPECT_TRUE(log.Problems().empty());
}

}  // namespace
}  // namespace piecestest
