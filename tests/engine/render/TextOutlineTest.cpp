#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};

// A white "H" on black on a 120 x 80 screen, and an opaque red outline 2
// units out that the test switches on.
class TextOutlineTest : public ::testing::Test {
 protected:
  TextOutlineTest() {
    Screen::SetResolution(120, 80);
    SceneObject* root = SceneObject::CreateUI("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<Image>()->SetColor({0, 0, 0, 1});
    SceneObject* label = SceneObject::CreateUI("Label");
    label->transform().SetParent(&root->transform(), false);
    label->rectTransform()->SetAnchorMin({0, 0});
    label->rectTransform()->SetAnchorMax({1, 1});
    label->rectTransform()->SetSizeDelta({0, 0});
    text_ = label->AddComponent<Text>();
    text_->SetFont(Font::Builtin("Arial.ttf"));
    text_->SetText("H");
    text_->SetFontSize(40);
    text_->SetAlignment(TextAnchor::MiddleCenter);
    outline_ = label->AddComponent<Outline>();
    outline_->SetEffectColor({1, 0, 0, 1});
    outline_->SetEffectDistance({2, 2});
    outline_->SetEnabled(false);
  }

  static Color32 At(const image::Pixels& frame, int x, int y) { return FrameRenderer::PixelAt(frame, x, y); }

  // Every pixel that the plain text covers fully and that `d` pixels
  // diagonally from it is bare in the plain frame must be outline red in the
  // outlined frame, and every fully covered pixel stays white. Gives how
  // many outline pixels were checked.
  static int ExpectOutlineAround(const image::Pixels& plain, const image::Pixels& outlined, int d) {
    int checked = 0;
    for (int y = 0; y < plain.height; ++y)
      for (int x = 0; x < plain.width; ++x) {
        if (At(plain, x, y) != kWhite) continue;
        EXPECT_EQ(At(outlined, x, y), kWhite) << "the text itself at " << x << ", " << y;
        for (const int dx : {-d, d})
          for (const int dy : {-d, d}) {
            if (At(plain, x + dx, y + dy) != kBlack) continue;
            EXPECT_EQ(At(outlined, x + dx, y + dy), kRed) << "outline at " << x + dx << ", " << y + dy;
            ++checked;
          }
      }
    return checked;
  }

  Text* text_ = nullptr;
  Outline* outline_ = nullptr;
};

TEST_F(TextOutlineTest, TheGlyphsAreDrawnAgainBehindTheTextShiftedDiagonallyEachWay) {
  const image::Pixels plain = FrameRenderer::Draw();
  int white = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) white += At(plain, x, y) == kWhite;
  ASSERT_GT(white, 50) << "the H's strokes";

  outline_->SetEnabled(true);
  const image::Pixels outlined = FrameRenderer::Draw();
  EXPECT_GT(ExpectOutlineAround(plain, outlined, 2), 40);
  // Away from the strokes the background stays bare: the left and right
  // edges of the screen.
  for (int y = 0; y < 80; ++y) {
    EXPECT_EQ(At(outlined, 0, y), kBlack);
    EXPECT_EQ(At(outlined, 119, y), kBlack);
  }

  // Drawn finer, the distance scales with the picture.
  outline_->SetEnabled(false);
  const image::Pixels plainFine = FrameRenderer::Draw(2);
  outline_->SetEnabled(true);
  const image::Pixels outlinedFine = FrameRenderer::Draw(2);
  EXPECT_GT(ExpectOutlineAround(plainFine, outlinedFine, 4), 80);
}

TEST_F(TextOutlineTest, TheOutlineFadesWithTheText) {
  outline_->SetEnabled(true);
  text_->SetColor({1, 1, 1, 0.5f});
  const image::Pixels half = FrameRenderer::Draw();
  int shaded = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) {
      // Where only the outline shows: one copy is red at half over black,
      // the four copies overlapping 1 - 1/16 of red at the most.
      const Color32 c = At(half, x, y);
      if (c.g != 0) continue;
      EXPECT_LE(c.r, 239) << x << ", " << y;
      shaded += c == Color32{128, 0, 0, 255};
    }
  EXPECT_GT(shaded, 20);
}

}  // namespace
}  // namespace engine
