// The throbbing button and the hurt flash, to the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "game/pieces/HurtFlashEffect.h"
#include "game/pieces/PiecesTestSupport.h"
#include "game/pieces/ThrobbingButton.h"

namespace piecestest {
namespace {

using QEV::HurtFlashEffect;

TEST_F(PiecesTest, TheButtonPunchesItsScaleEveryThreeSecondsWhileEnabled) {
  engine::SceneObject* button = Make("Play");
  auto* throb = button->AddComponent<QEV::ThrobbingButton>();
  auto scale = [&] { return button->transform().localScale(); };
  Frames(180);  // the punch is made on frame 180 and moves from the next one
  EXPECT_EQ(scale(), engine::Vector3::one());
  Frames(1);
  EXPECT_NE(scale(), engine::Vector3::one());
  // From here the loop samples frames 182 to 269, and the next single frame is 270, which is 180 +
  // 90, where the scale must be exactly one again.
  float largest = 0;
  for (int i = 0; i < 88; ++i) {
    Frames(1);
    largest = std::max(largest, scale().x);
    ASSERT_EQ(scale().x, scale().y);
  }
  EXPECT_GT(largest, 1.0f);
  EXPECT_LE(largest, 1.05f + 1e-5f);
  Frames(1);  // 1.5 s after it began
  EXPECT_EQ(scale(), engine::Vector3::one());
  Frames(90);
  EXPECT_EQ(scale(), engine::Vector3::one());
  Frames(1);  // the second punch moves on frame 361
  EXPECT_NE(scale(), engine::Vector3::one());

  // Disabled, it throbs no more (the punch under way runs out).
  throb->SetEnabled(false);
  // Unstopped, punches would come every 180 frames, on 540, 720 and 900. This wait ends on frame
  // 961, when the punch from 900 would still be running until 990, so a scale of one shows that
  // none was made.
  Frames(600);
  EXPECT_EQ(scale(), engine::Vector3::one());
  // Enabled again, the wait starts afresh.
  throb->SetEnabled(true);
  Frames(180);
  EXPECT_EQ(scale(), engine::Vector3::one());
  Frames(1);
  EXPECT_NE(scale(), engine::Vector3::one());
}

class HurtFlashTest : public PiecesTest {
 protected:
  void SetUp() override {
    PiecesTest::SetUp();
    engine::SceneObject* object = Make("Dad");
    mesh = object->AddComponent<engine::MeshRenderer>();
    flash = object->AddComponent<HurtFlashEffect>();
    Frames(1);
  }
  // Reads what the renderer holds rather than the effect's own state, under whatever property name
  // the effect has at that moment, so it still works after a test renames the property.
  float Phase() const {
    engine::MaterialPropertyBlock block;
    mesh->GetPropertyBlock(block);
    return block.GetFloat(flash->fillPhaseProperty);
  }
  // The fill phase at the call and after each of the next frames.
  std::vector<float> Phases(int frames) {
    // The first entry is taken before any frame runs, so the result has frames + 1 values and
    // shows that Flash acts at once.
    std::vector<float> phases{Phase()};
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      phases.push_back(Phase());
    }
    return phases;
  }

  engine::MeshRenderer* mesh = nullptr;
  HurtFlashEffect* flash = nullptr;
};

struct FlashCase {
  int flashCount;
  std::vector<float> phases;
};

TEST_F(HurtFlashTest, EachFlashIsOneIntervalOnAndOneOff) {
  const std::vector<FlashCase> cases = {
      {3, {1, 0, 1, 0, 1, 0, 0, 0}},
      {-1, {1, 0, 1, 0, 1, 0, 0, 0}},  // negative: the default three
      {1, {1, 0, 0, 0, 0, 0, 0, 0}},
      {0, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  // All rows share one effect. The longest flash is back at 0 by the sixth frame, so seven frames
  // let each row finish before the next begins.
  for (const FlashCase& c : cases) {
    flash->flashCount = c.flashCount;
    flash->Flash();
    EXPECT_EQ(Phases(7), c.phases) << "flashCount " << c.flashCount;
  }
  engine::MaterialPropertyBlock block;
  mesh->GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor("_FillColor"), engine::Color::white());
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(HurtFlashTest, TheIntervalColourAndPropertyNamesAreTheFields) {
  flash->interval = 0.05f;  // three frames
  flash->flashColor = {1, 0, 0, 1};
  flash->fillPhaseProperty = "_Phase";
  flash->fillColorProperty = "_Tint";
  flash->flashCount = 2;
  flash->Flash();
  // Two flashes of three frames on and three off give 12 values; the last two show that it stays
  // off.
  EXPECT_EQ(Phases(13), (std::vector<float>{1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0}));
  engine::MaterialPropertyBlock block;
  mesh->GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor("_Tint"), (engine::Color{1, 0, 0, 1}));
  // The names were changed before the first Flash, so nothing may have been written under the
  // earlier one.
  EXPECT_FALSE(block.HasFloat(engine::Shader::PropertyToID("_FillPhase")));
}

TEST_F(HurtFlashTest, AFlashDuringAFlashStartsOver) {
  flash->Flash();
  Frames(3);
  flash->Flash();
  // Three frames in, the first flash was due to light again on the next frame. The 0 in second
  // place shows that it no longer runs, and the three full pulses that the count began anew.
  EXPECT_EQ(Phases(7), (std::vector<float>{1, 0, 1, 0, 1, 0, 0, 0}));
}

// Uses the plain fixture because HurtFlashTest would add a mesh renderer.
TEST_F(PiecesTest, AFlashWithoutAMeshRendererSaysSo) {
  auto* flash = Make("Ghost")->AddComponent<HurtFlashEffect>();
  Frames(1);
  flash->Flash();
  Frames(10);
  EXPECT_TRUE(log.Contains("HurtFlashEffect: no mesh renderer on \"Ghost\""));
}

}  // namespace
}  // namespace piecestest
