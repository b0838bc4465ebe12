/*
 * Checks how a canvas sizes its rectangle and how UI setters limit their values. A top canvas in a
 * screen-space mode takes the size of the screen, while a world-space or nested one keeps its own
 * layout. The sizing tests set the screen resolution first, because the expected rectangles depend
 * on it. The range tests set a value and read back what was kept.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Rectangles are given as x, y, width and height around a centred origin: half of 1024 is 512 and
// half of 768 is 384.
constexpr Rect kScreen{-512, -384, 1024, 768};
constexpr Rect kOwnSize{-50, -50, 100, 100};  // a rectangle's default size delta

struct SizingCase {
  const char* name;
  RenderMode mode;
  Rect expected;
};

}  // namespace

TEST(Canvas, TopRectangleSpansTheScreenInScreenSpaceOnly) {
  Screen::SetResolution(1024, 768);
  const SizingCase cases[] = {
      {"overlay", RenderMode::ScreenSpaceOverlay, kScreen},
      {"camera", RenderMode::ScreenSpaceCamera, kScreen},
      {"world", RenderMode::WorldSpace, kOwnSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* root = SceneObject::CreateUI("Root");
    root->AddComponent<Canvas>()->SetRenderMode(c.mode);
    EXPECT_EQ(root->rectTransform()->rect(), c.expected);

    // Under a plain transform (a holder object) it is still the top rectangle.
    SceneObject* holder = SceneObject::Create("Holder");
    // The holder has no rectangle to lay the canvas out against, so having a parent is not enough
    // to make a canvas nested. The parent is set before the canvas is added, so the canvas meets
    // its final place from the start.
    SceneObject* held = SceneObject::CreateUI("Held");
    held->transform().SetParent(&holder->transform(), false);
    held->AddComponent<Canvas>()->SetRenderMode(c.mode);
    EXPECT_EQ(held->rectTransform()->rect(), c.expected);
  }
}

TEST(Canvas, SizesItsRectangleWhenAwakeAndWhenTheModeChanges) {
  Screen::SetResolution(1024, 768);
  SceneObject* root = SceneObject::CreateUI("Root");
  root->SetActive(false);
  Canvas* canvas = root->AddComponent<Canvas>();
  // On an inactive object the canvas has not awoken yet, so the rectangle still has its default
  // size. Activation alone sizes it to the screen.
  EXPECT_EQ(root->rectTransform()->rect(), kOwnSize);
  root->SetActive(true);
  EXPECT_EQ(root->rectTransform()->rect(), kScreen);

  canvas->SetRenderMode(RenderMode::WorldSpace);
  // Filling the screen does not destroy the rectangle's own size: switching to world space brings
  // the 100 by 100 back.
  EXPECT_EQ(root->rectTransform()->rect(), kOwnSize);
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(root->rectTransform()->rect(), kScreen);
}

TEST(Canvas, NestedCanvasKeepsItsParentsLayout) {
  Screen::SetResolution(1024, 768);
  SceneObject* root = SceneObject::CreateUI("Root");
  root->AddComponent<Canvas>();
  SceneObject* child = SceneObject::CreateUI("Child");
  child->transform().SetParent(&root->transform(), false);
  // A size of 20 by 10 around the centre gives -10, -5. If the nested canvas counted as a top one,
  // the rectangle would span the screen.
  child->rectTransform()->SetSizeDelta({20, 10});
  child->AddComponent<Canvas>();
  EXPECT_EQ(child->rectTransform()->rect(), (Rect{-10, -5, 20, 10}));
}

TEST(Canvas, SortingOrderStaysInSixteenBits) {
  // Values outside the range stop at the nearest limit and do not wrap. Cut down to 16 bits, 32768
  // would turn into -32768 and 1 << 30 into 0.
  const std::pair<int, int> cases[] = {{0, 0},           {-5, -5},         {32767, 32767}, {32768, 32767},
                                       {-32768, -32768}, {-32769, -32768}, {1 << 30, 32767}};
  Canvas* canvas = SceneObject::CreateUI("Root")->AddComponent<Canvas>();
  for (auto [given, kept] : cases) {
    canvas->SetSortingOrder(given);
    EXPECT_EQ(canvas->sortingOrder(), kept) << given;
  }
}

TEST(UiRanges, AlphaAndFillStayBetweenZeroAndOne) {
  SceneObject* object = SceneObject::CreateUI("Panel");
  auto* group = object->AddComponent<CanvasGroup>();
  auto* image = object->AddComponent<Image>();
  // Both limits are themselves valid, and values beyond them are clamped on setting, so the
  // getters return 0 for -0.5 and 1 for 1.5.
  const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}};
  for (auto [given, kept] : cases) {
    group->SetAlpha(given);
    image->SetFillAmount(given);
    EXPECT_EQ(group->alpha(), kept) << given;
    EXPECT_EQ(image->fillAmount(), kept) << given;
  }
}
