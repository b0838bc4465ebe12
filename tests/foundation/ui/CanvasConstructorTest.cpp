/*
 * Builds UI object trees through the static factory functions and checks the resulting components,
 * parents, default looks and final rectangles. The fixture sets an 800x600 screen and a canvas,
 * which the tests use as the parent for what they create. Geometry is compared after layout in
 * canvas units with y growing upwards, so the expected numbers can be worked out by hand from
 * anchors, pivot, position and size. Toggles and buttons are pressed from code to see when their
 * callbacks run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/ui/CanvasConstructor.h"

using namespace engine;
using QEV::CanvasConstructor;

namespace {

class CanvasConstructorTest : public testing::Test {
 protected:
  void SetUp() override {
    // The resolution comes before the canvas, and expected rectangles such as the 800x600 base
    // panel and the 800-wide text depend on it.
    Screen::SetResolution(800, 600);
    canvasRect = CanvasConstructor::CreateCanvas("Canvas", RenderMode::ScreenSpaceOverlay, 3);
  }
  // Borrowed from the canvas object; the fixture does not delete it.
  RectTransform* canvasRect = nullptr;
};

// The toggle's flag colours: green while on, red while off.
constexpr Color kGreen = Color32{150, 220, 160, 255};
constexpr Color kRed = Color32{215, 160, 160, 255};

}  // namespace

TEST_F(CanvasConstructorTest, CreateCanvasGivesAScaledRaycastCanvas) {
  struct Case {
    RenderMode mode;
    int order;
    int keptOrder;
  };
  // An order within range is kept, negative ones included, while 40000 is cut to 32767, the
  // largest signed 16-bit value.
  const Case cases[] = {{RenderMode::ScreenSpaceOverlay, 10, 10},
                        {RenderMode::WorldSpace, -4, -4},
                        {RenderMode::ScreenSpaceCamera, 40000, 32767}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    RectTransform* rect = CanvasConstructor::CreateCanvas("Menu", c.mode, c.order);
    ASSERT_NE(rect, nullptr);
    SceneObject& object = rect->gameObject();
    EXPECT_EQ(object.name(), "Menu");
    EXPECT_EQ(object.rectTransform(), rect);
    auto* canvas = object.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), c.mode);
    EXPECT_EQ(canvas->sortingOrder(), c.keptOrder);
    auto* scaler = object.GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->screenMatchMode(), CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NE(object.GetComponent<GraphicRaycaster>(), nullptr);
  }
}

// Constructing the object, unlike calling the static functions, creates a named child and exposes
// it as baseObject and baseTran. The panel fills its parent, hence the canvas's full 800x600.
TEST_F(CanvasConstructorTest, BasePanelStretchesOverTheCanvas) {
  CanvasConstructor window("Window", canvasRect);
  ASSERT_TRUE(window.baseObject);
  ASSERT_TRUE(window.baseTran);
  EXPECT_EQ(window.baseObject->name(), "Window");
  EXPECT_EQ(window.baseObject->rectTransform(), window.baseTran.get());
  EXPECT_EQ(window.baseTran->parent(), canvasRect);
  EXPECT_EQ(window.baseTran->worldRect(), (Rect{0, 0, 800, 600}));
}

TEST_F(CanvasConstructorTest, AddObjectPlacesByPivotAnchorsPositionAndSize) {
  // With the anchors and the pivot at the parent's lower left corner, the Rect reads directly as
  // position and size. The off-centre parent makes errors in the offset visible in the cases
  // below.
  SceneObject* panel = CanvasConstructor::AddObject("Panel", canvasRect, Vector4{0, 0, 0, 0}, Rect{100, 50, 400, 200},
                                                    0, 0);
  RectTransform* parent = panel->rectTransform();
  ASSERT_EQ(parent->worldRect(), (Rect{100, 50, 400, 200}));
  parent->SetLocalPosition({100, 50, 0});  // so that keeping the world position would show

  using Place = std::function<SceneObject*(RectTransform*&)>;
  // One shape for three AddObject overloads. The reference given to `place` receives the child's
  // transform, either from the overload's own out parameter or looked up on the returned object.
  struct Case {
    const char* name;
    Place place;
    Vector2 pivot;
    Rect expected;  // in the canvas's space
  };
  // The Vector4 holds the anchors as min x, min y, max x, max y, in fractions of the parent. The
  // Rect holds the pivot's offset from its anchor point, then the size added to what the anchors
  // span. The first case therefore ends up at x 250 - 46 = 204 and y 210 - 112 = 98.
  const Case cases[] = {
      {"with pivot",
       [&](RectTransform*& r) {
         return CanvasConstructor::AddObject("Item", parent, r, Vector4{0.25f, 0.5f, 0.75f, 1}, Rect{10, -20, 30, 40},
                                             0.2f, 0.8f);
       },
       {0.2f, 0.8f},
       // anchors span x 200..400 and y 150..250; size 230 x 140; pivot point
       // at (200 + 0.2 * 200 + 10, 150 + 0.8 * 100 - 20)
       {250 - 0.2f * 230, 210 - 0.8f * 140, 230, 140}},
      {"centred pivot",
       [&](RectTransform*& r) {
         // No pivot is passed, so the centre is used. The anchors meet at the parent's centre
         // (300, 150) and span nothing, which makes 60x80 the full size; the lower left corner is
         // (275, 116).
         return CanvasConstructor::AddObject("Item", parent, r, Vector4{0.5f, 0.5f, 0.5f, 0.5f}, Rect{5, 6, 60, 80});
       },
       {0.5f, 0.5f},
       {300 + 5 - 30, 150 + 6 - 40, 60, 80}},
      {"no handle back",
       [&](RectTransform*& r) {
         // Stretched anchors with a negative size shrink the child: 400 - 10 = 390 by 200 - 20 =
         // 180. The pivot at the upper left stays on the parent's corner (100, 250), so the bottom
         // edge is at 250 - 180 = 70.
         SceneObject* o = CanvasConstructor::AddObject("Item", parent, Vector4{0, 0, 1, 1}, Rect{0, 0, -10, -20}, 0, 1);
         r = o->rectTransform();
         return o;
       },
       {0, 1},
       {100, 50 + 200 - 180, 390, 180}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so an overload that does not fill in its handle fails the null check.
    RectTransform* rect = nullptr;
    SceneObject* object = c.place(rect);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(object->rectTransform(), rect);
    EXPECT_EQ(object->name(), "Item");
    EXPECT_EQ(rect->parent(), parent);
    EXPECT_EQ(rect->localPosition(), Vector3{});  // local values kept
    EXPECT_EQ(rect->pivot(), c.pivot);
    // Compared with a float tolerance, since pivots such as 0.2f have no exact binary form.
    const Rect got = rect->worldRect();
    EXPECT_FLOAT_EQ(got.x, c.expected.x);
    EXPECT_FLOAT_EQ(got.y, c.expected.y);
    EXPECT_FLOAT_EQ(got.width, c.expected.width);
    EXPECT_FLOAT_EQ(got.height, c.expected.height);
  }
}

TEST_F(CanvasConstructorTest, LayoutRowsAndColumns) {
  struct Case {
    const char* name;
    RectTransform* (*add)(Transform*);
    bool horizontal;
  };
  // The case name is also the object name the factory is expected to give.
  const Case cases[] = {{"Horizontal", &CanvasConstructor::AddHorizontal, true},
                        {"Vertical", &CanvasConstructor::AddVertical, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rect = c.add(canvasRect);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->gameObject().name(), c.name);
    EXPECT_EQ(rect->parent(), canvasRect);
    // Looking up the base class finds either kind of group; the two casts below then show that it
    // is the right kind and not the other. Spacing and padding are the same for both.
    auto* group = rect->gameObject().GetComponent<LayoutGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(dynamic_cast<HorizontalLayoutGroup*>(group) != nullptr, c.horizontal);
    EXPECT_EQ(dynamic_cast<VerticalLayoutGroup*>(group) != nullptr, !c.horizontal);
    EXPECT_EQ(group->spacing(), 7);
    EXPECT_EQ(group->padding(), (RectOffset{3, 3, 3, 3}));
  }
}

TEST_F(CanvasConstructorTest, TextsShareTheBuiltinFontAndAreCentredBlackBestFit) {
  // This overload takes the two anchor corners and a height. The anchors span y 300 to 600, and
  // the extra 12 is split evenly around the centre: the text starts at 294 and is 312 high.
  Text* first = CanvasConstructor::AddText(canvasRect, Vector2{0, 0.5f}, Vector2{1, 1}, 12);
  Text* second = CanvasConstructor::AddText(canvasRect, Vector4{0, 0, 1, 1}, Rect{0, 0, 0, 0});
  ASSERT_TRUE(first->font());
  EXPECT_EQ(first->font(), second->font());
  // Equal handles mean that both texts refer to one font and do not load their own copies.
  EXPECT_EQ(first->font(), Font::Builtin("Arial.ttf"));
  for (Text* text : {first, second}) {
    EXPECT_EQ(text->gameObject().name(), "Text");
    EXPECT_TRUE(text->resizeTextForBestFit());
    EXPECT_EQ(text->color(), Color::black());
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
  }
  // Between the anchors, `height` taller than they span.
  EXPECT_EQ(first->gameObject().rectTransform()->worldRect(), (Rect{0, 300 - 6, 800, 312}));
}

TEST_F(CanvasConstructorTest, ToggleShowsItsValueAndTellsOnlyLaterChanges) {
  // A copy of the flag's look taken during the callback. Reading the widget after Press would not
  // show whether the look had changed before the listener was told.
  struct Seen {
    CanvasConstructor::ChangeToggle* state;
    bool isOn;
    Vector2 anchorMin, anchorMax;
    Color color;
  };
  struct Look {
    Vector2 anchorMin, anchorMax;
    Color color;
  };
  // The flag covers the left half in green when on and the right half in red when off.
  const Look on{{0, 0}, {0.5f, 1}, kGreen};
  const Look off{{0.5f, 0}, {1, 1}, kRed};

  for (bool startOn : {true, false}) {
    SCOPED_TRACE(startOn);
    std::vector<Seen> seen;
    // The callback writes to `seen` by reference, so presses belong inside this loop iteration.
    Toggle* toggle =
        CanvasConstructor::AddToggle(canvasRect, "Music", startOn, [&seen](CanvasConstructor::ChangeToggle* s, bool v) {
          RectTransform* flag = s->background->gameObject().rectTransform();
          seen.push_back({s, v, flag->anchorMin(), flag->anchorMax(), s->background->color()});
        });
    ASSERT_NE(toggle, nullptr);
    // Setting the initial value tells nobody, whichever value it is.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(toggle->isOn(), startOn);
    EXPECT_EQ(toggle->gameObject().name(), "Toggle");
    EXPECT_EQ(toggle->transition(), Selectable::Transition::None);

    auto flag = toggle->targetGraphic().As<Image>();
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->gameObject().name(), "Flag");
    RectTransform* flagRect = flag->gameObject().rectTransform();
    EXPECT_EQ(flagRect->parent(), &toggle->transform());
    const Look& first = startOn ? on : off;
    EXPECT_EQ(flagRect->anchorMin(), first.anchorMin);
    EXPECT_EQ(flagRect->anchorMax(), first.anchorMax);
    EXPECT_EQ(flag->color(), first.color);

    toggle->Press();
    ASSERT_EQ(seen.size(), 1u);
    // One press flips the value once, so the snapshot must already show the opposite look.
    const Look& then = startOn ? off : on;
    EXPECT_EQ(seen[0].isOn, !startOn);
    EXPECT_EQ(seen[0].state->background, flag);
    EXPECT_EQ(seen[0].state->label->text(), "Music");
    EXPECT_EQ(seen[0].anchorMin, then.anchorMin);
    EXPECT_EQ(seen[0].anchorMax, then.anchorMax);
    EXPECT_EQ(seen[0].color, then.color);
  }
}

TEST_F(CanvasConstructorTest, ButtonShowsItsLabelAndCallsBack) {
  int clicks = 0;
  Button* button = CanvasConstructor::AddButton(canvasRect, "Play", [&clicks] { ++clicks; });
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetComponent<Image>()->color(), (Color32{255, 255, 255, 175}));
  Text* label = button->gameObject().GetComponentInChildren<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Play");
  // Equal local rectangles mean the label covers the whole button, with no margin.
  EXPECT_EQ(label->gameObject().rectTransform()->rect(), button->gameObject().rectTransform()->rect());
  button->Press();
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasConstructorTest, RectViewContentHangsFromTheViewTop) {
  RectTransform* view = nullptr;
  // The content is 400 high whatever the view's height. Its top edge and width match the view's,
  // so any surplus height extends downwards, where vertical scrolling reaches it.
  RectTransform* content = CanvasConstructor::AddRectView(canvasRect, 400, view);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(view->gameObject().name(), "RectView");
  EXPECT_EQ(content->gameObject().name(), "Content");
  EXPECT_EQ(content->parent(), view);

  const Rect viewRect = view->worldRect();
  const Rect contentRect = content->worldRect();
  EXPECT_EQ(contentRect.height, 400);
  EXPECT_EQ(contentRect.yMax(), viewRect.yMax());
  EXPECT_EQ(contentRect.xMin(), viewRect.xMin());
  EXPECT_EQ(contentRect.width, viewRect.width);

  auto* scroll = view->gameObject().GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_FALSE(scroll->horizontal());
  EXPECT_TRUE(scroll->vertical());
  EXPECT_EQ(scroll->viewport(), Ref<RectTransform>(view));
  EXPECT_EQ(scroll->content(), Ref<RectTransform>(content));
  // The mask clips the part of the content that lies outside the view.
  EXPECT_NE(view->gameObject().GetComponent<Mask>(), nullptr);
}

TEST_F(CanvasConstructorTest, InputFieldShowsItsTextThroughAPlainLabel) {
  InputField* field = CanvasConstructor::AddInputField(canvasRect);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->gameObject().name(), "InputField");
  EXPECT_EQ(field->transition(), Selectable::Transition::None);
  EXPECT_NE(field->GetComponent<Image>(), nullptr);
  ASSERT_TRUE(field->textComponent());
  EXPECT_EQ(field->textComponent()->transform().parent(), &field->transform());
  // With rich text off, markup typed by the user is shown as plain characters and not applied as
  // formatting.
  EXPECT_FALSE(field->textComponent()->supportRichText());
}
