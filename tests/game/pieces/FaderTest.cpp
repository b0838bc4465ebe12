// The full-screen fader: the dip's timing, the instance and its end.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/pieces/Fader.h"
#include "game/pieces/PiecesTestSupport.h"

namespace piecestest {
namespace {

using QEV::Fader;

class FaderTest : public PiecesTest {
 protected:
  static Fader* MakeFader(const std::string& name) {
    engine::SceneObject* object = Make(name);
    object->AddComponent<engine::SpriteRenderer>()->SetColor({0, 0, 0, 0});
    return object->AddComponent<Fader>();
  }
  static float Alpha(Fader* fader) { return fader->GetComponent<engine::SpriteRenderer>()->color().a; }
};

TEST_F(FaderTest, ADipReachesFullAlphaAndClearsAgainEachInItsTime) {
  Fader* fader = MakeFader("Fader");
  Frames(1);
  fader->Fade(0.5f);
  Frames(15);  // half the time, three quarters of the way (out-quad)
  EXPECT_NEAR(Alpha(fader), 0.75f, 1e-5f);
  Frames(14);
  EXPECT_LT(Alpha(fader), 1.0f);
  Frames(1);  // frame 30: dark
  EXPECT_EQ(Alpha(fader), 1.0f);
  Frames(15);
  EXPECT_NEAR(Alpha(fader), 0.25f, 1e-5f);
  Frames(14);
  EXPECT_GT(Alpha(fader), 0.0f);
  Frames(1);  // frame 60: clear
  EXPECT_EQ(Alpha(fader), 0.0f);
  EXPECT_EQ(engine::tween::ActiveCount(), 0);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(FaderTest, TheInstanceIsTheLastFaderCreatedUntilItIsDestroyed) {
  EXPECT_EQ(Fader::Instance(), nullptr);
  Fader* first = MakeFader("First");
  EXPECT_EQ(Fader::Instance(), first);
  Fader* second = MakeFader("Second");
  EXPECT_EQ(Fader::Instance(), second);

  // Destroying another fader leaves the instance alone.
  engine::DestroyImmediate(&first->gameObject());
  EXPECT_EQ(Fader::Instance(), second);
  // A deferred destruction clears it at the end of that frame.
  engine::Destroy(&second->gameObject());
  Frames(1);
  EXPECT_EQ(Fader::Instance(), nullptr);

  Fader* third = MakeFader("Third");
  EXPECT_EQ(Fader::Instance(), third);
  engine::DestroyImmediate(third);
  EXPECT_EQ(Fader::Instance(), nullptr);
}

TEST_F(FaderTest, ADipDiesWithItsFaderAtEitherHalf) {
  for (int frames : {10, 40}) {
    Fader* fader = MakeFader("Fader");
    engine::SpriteRenderer* sprite = fader->GetComponent<engine::SpriteRenderer>();
    Frames(1);
    fader->Fade(0.5f);
    Frames(frames);
    ASSERT_EQ(engine::tween::ActiveCount(), 1) << frames;
    // Only the component goes: the sprite stays and no longer changes.
    const float alpha = sprite->color().a;
    engine::DestroyImmediate(fader);
    Frames(60);
    EXPECT_EQ(sprite->color().a, alpha) << frames;
    EXPECT_EQ(engine::tween::ActiveCount(), 0) << frames;
    engine::DestroyImmediate(&sprite->gameObject());
  }
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(FaderTest, AFaderWithoutASpriteSaysSo) {
  Fader* fader = Make("Bare")->AddComponent<Fader>();
  Frames(1);
  fader->Fade(0.5f);
  EXPECT_TRUE(log.Contains("Fader: no sprite renderer on \"Bare\""));
  EXPECT_EQ(engine::tween::ActiveCount(), 0);
}

}  // namespace
}  // namespace piecestest
