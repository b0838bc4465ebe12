/*
 * Checks how nested layout groups divide a 400 x 300 screen: a column shares its height between
 * its children, and a row inside it shares its width in turn.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

SceneObject* Child(SceneObject* parent, const char* name) {
  SceneObject* o = SceneObject::CreateUI(name);
  o->transform().SetParent(&parent->transform(), false);
  return o;
}

TEST(LayoutGroup, ChildrenShareTheLengthInsideTheMarginAndFillAcross) {
  Screen::SetResolution(400, 300);
  SceneObject* canvas = SceneObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* column = Child(canvas, "Column");
  column->rectTransform()->SetAnchorMin({0, 0});
  column->rectTransform()->SetAnchorMax({1, 1});
  column->rectTransform()->SetSizeDelta({0, 0});
  auto* vertical = column->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: 10 off each side leaves 380 of the 400 width.
  vertical->SetPadding({10, 10, 20, 0});
  vertical->SetSpacing(10);
  SceneObject* top = Child(column, "Top");
  SceneObject* hidden = Child(column, "Hidden");
  // An inactive child takes neither a share nor a gap. Counted, it would leave (280 - 20) / 3 for
  // each child instead of 135.
  hidden->SetActive(false);
  SceneObject* row = Child(column, "Row");
  auto* horizontal = row->AddComponent<HorizontalLayoutGroup>();
  horizontal->SetSpacing(20);
  SceneObject* a = Child(row, "A");
  SceneObject* b = Child(row, "B");
  World::RunFrames(2);  // started, then laid out parent first

  // 300 high less 20 at the top and one gap of 10: two rows of 135.
  EXPECT_EQ(top->rectTransform()->worldRect(), (Rect{10, 145, 380, 135}));
  // y grows upwards, so the last child sits at 0 and the first starts at 135 + 10 = 145.
  EXPECT_EQ(row->rectTransform()->worldRect(), (Rect{10, 0, 380, 135}));
  EXPECT_EQ(a->rectTransform()->worldRect(), (Rect{10, 0, 180, 135}));
  // The row's 380 less a gap of 20 gives 180 each, so B starts at 10 + 180 + 20 = 210.
  EXPECT_EQ(b->rectTransform()->worldRect(), (Rect{210, 0, 180, 135}));
}

}  // namespace
}  // namespace engine
