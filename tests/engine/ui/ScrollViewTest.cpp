#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

using namespace engine;

namespace {

// Rectangles and shares come out of float arithmetic: equal to a thousandth
// of a unit, a millionth of the bar.
constexpr float kUnit = 1e-3f, kShare = 1e-6f;

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, kUnit);
  EXPECT_NEAR(actual.y, expected.y, kUnit);
  EXPECT_NEAR(actual.width, expected.width, kUnit);
  EXPECT_NEAR(actual.height, expected.height, kUnit);
}

RectTransform* UiChild(const std::string& name, Transform* parent) {
  SceneObject* object = SceneObject::CreateUI(name);
  object->transform().SetParent(parent, false);
  return object->rectTransform();
}

void Stretch(RectTransform* rect, Vector2 anchorMin, Vector2 anchorMax) {
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetSizeDelta({0, 0});
}

// On an 800 x 600 screen with an event system: a view from (100, 100) to
// (400, 500) with a mask, a content 1000 tall hanging from its top, and along
// its right edge a bar 20 wide whose handle fills it before it is linked.
class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(800, 600);
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    SceneObject* root = SceneObject::CreateUI("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();

    view_ = UiChild("View", &root->transform());
    view_->SetAnchorMin({0, 0});
    view_->SetAnchorMax({0, 0});
    view_->SetPivot({0, 0});
    view_->SetAnchoredPosition({100, 100});
    view_->SetSizeDelta({300, 400});
    view_->gameObject().AddComponent<Image>();
    view_->gameObject().AddComponent<Mask>();
    scroll_ = view_->gameObject().AddComponent<ScrollRect>();
    scroll_->SetHorizontal(false);
    scroll_->SetViewport(view_);

    content_ = UiChild("Content", view_);
    content_->SetAnchorMin({0, 1});
    content_->SetAnchorMax({1, 1});
    content_->SetPivot({0.5f, 1});
    content_->SetSizeDelta({-20, 1000});
    scroll_->SetContent(content_);

    RectTransform* bar = UiChild("Scroll", view_);
    Stretch(bar, {1, 0}, {1, 1});
    bar->SetPivot({1, 0.5f});
    bar->SetSizeDelta({20, 0});
    bar->gameObject().AddComponent<Image>();
    handle_ = UiChild("Handle", bar);
    Stretch(handle_, {0, 0}, {1, 1});
    handle_->gameObject().AddComponent<Image>();
    bar_ = bar->gameObject().AddComponent<Scrollbar>();
    bar_->SetDirection(Scrollbar::Direction::BottomToTop);
    bar_->SetHandleRect(handle_);
  }

  void Link(ScrollRect::ScrollbarVisibility visibility = ScrollRect::ScrollbarVisibility::AutoHide) {
    scroll_->SetVerticalScrollbar(bar_);
    scroll_->SetVerticalScrollbarVisibility(visibility);
  }

  // A drag of the pointer over the frames it takes, and one frame more.
  static void DragBy(Vector2 from, Vector2 by, int frames = 4) {
    Pointer::Drag(from, from + by, frames);
    World::RunFrames(frames + 3);
  }

  float ContentY() const { return content_->anchoredPosition().y; }
  Rect Handle() const { return handle_->worldRect(); }
  Vector2 HandleCentre() const { return {Handle().x + Handle().width / 2, Handle().y + Handle().height / 2}; }

  RectTransform* view_ = nullptr;
  RectTransform* content_ = nullptr;
  RectTransform* handle_ = nullptr;
  ScrollRect* scroll_ = nullptr;
  Scrollbar* bar_ = nullptr;
};

TEST(Scrollbar, TheHandleTakesItsShareOfTheBarFromTheEndOfItsDirection) {
  struct Case {
    Scrollbar::Direction direction;
    float value;
    Vector2 anchorMin, anchorMax;
  };
  // Size 0.2: the handle travels over 0.8 of the bar, and spans its breadth.
  const Case cases[] = {
      {Scrollbar::Direction::BottomToTop, 0.25f, {0, 0.2f}, {1, 0.4f}},
      {Scrollbar::Direction::TopToBottom, 0.25f, {0, 0.6f}, {1, 0.8f}},
      {Scrollbar::Direction::LeftToRight, 1, {0.8f, 0}, {1, 1}},
      {Scrollbar::Direction::RightToLeft, 1, {0, 0}, {0.2f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    SceneObject* bar = SceneObject::CreateUI("Bar");
    RectTransform* handle = UiChild("Handle", &bar->transform());
    auto* scrollbar = bar->AddComponent<Scrollbar>();
    scrollbar->SetHandleRect(handle);
    scrollbar->SetDirection(c.direction);
    scrollbar->SetSize(0.2f);
    scrollbar->SetValue(c.value);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, c.anchorMin.x);
    EXPECT_FLOAT_EQ(handle->anchorMin().y, c.anchorMin.y);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, c.anchorMax.x);
    EXPECT_FLOAT_EQ(handle->anchorMax().y, c.anchorMax.y);
  }
}

TEST(Scrollbar, TheValueAndSizeStayWithinZeroAndOneAndListenersHearOnlyChanges) {
  auto* bar = SceneObject::CreateUI("Bar")->AddComponent<Scrollbar>();
  std::vector<float> heard;
  bar->onValueChanged.Add([&heard](float v) { heard.push_back(v); });
  bar->SetValue(1.5f);
  bar->SetValue(1);
  bar->SetValue(-2);
  bar->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(heard, (std::vector<float>{1, 0}));
  EXPECT_EQ(bar->value(), 0.5f);
  bar->SetSize(3);
  EXPECT_EQ(bar->size(), 1);
}

TEST_F(ScrollViewTest, TheHandleShowsTheVisibleShareAtTheTopAndFollowsThePointerToTheEnd) {
  Link();
  // 400 of 1000 shown: the handle is 0.4 of the bar, at its top.
  EXPECT_FLOAT_EQ(bar_->size(), 0.4f);
  EXPECT_EQ(bar_->value(), 1);
  ExpectRect(Handle(), {380, 340, 20, 160});

  // Dragged 120 of its 240 of travel down: the view stands half-way, 300 of
  // the 600 the content overhangs, and the handle moved with the pointer.
  DragBy(HandleCentre(), {0, -120});
  EXPECT_NEAR(bar_->value(), 0.5f, kShare);
  EXPECT_NEAR(ContentY(), 300, kUnit);
  ExpectRect(Handle(), {380, 220, 20, 160});

  // Past the bar's end (and sideways) the content stops at its bottom.
  DragBy(HandleCentre(), {30, -400});
  EXPECT_NEAR(bar_->value(), 0, kShare);
  EXPECT_NEAR(ContentY(), 600, kUnit);
  ExpectRect(Handle(), {380, 100, 20, 160});
  EXPECT_EQ(content_->anchoredPosition().x, 0);

  // A drag begun on the bar beside the handle moves nothing.
  const float bottom = ContentY();
  DragBy({390, 400}, {0, 60});
  EXPECT_EQ(ContentY(), bottom);
  EXPECT_NEAR(bar_->value(), 0, kShare);
}

TEST_F(ScrollViewTest, DraggingTheContentScrollsItWithThePointerBetweenItsEndsAndMovesTheHandle) {
  Link();
  int clicks = 0;
  RectTransform* buttonRect = UiChild("Button", content_);
  buttonRect->SetAnchoredPosition({0, 300});  // centred at (250, 300)
  buttonRect->gameObject().AddComponent<Image>();
  buttonRect->gameObject().AddComponent<Button>()->onClick.Add([&clicks] { ++clicks; });

  // Up by 250 from a press on a button in the content: the content follows
  // the pointer exactly, the button is not clicked, the handle moves down.
  DragBy({250, 300}, {40, 250});
  EXPECT_EQ(ContentY(), 250);
  EXPECT_EQ(content_->anchoredPosition().x, 0) << "not scrolled sideways";
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(bar_->value(), 1 - 250.0f / 600, kShare);
  EXPECT_NEAR(Handle().y, 340 - 240 * 250.0f / 600, kUnit);

  // On past the bottom end it stops there; back down by 100 from there.
  DragBy({200, 150}, {0, 440});
  EXPECT_EQ(ContentY(), 600);
  EXPECT_EQ(bar_->value(), 0);
  DragBy({200, 450}, {0, -100});
  EXPECT_EQ(ContentY(), 500);
  // Down past the top end.
  DragBy({200, 150}, {0, -700});
  EXPECT_EQ(ContentY(), 0);
  EXPECT_EQ(bar_->value(), 1);

  // A tap on the button still clicks it.
  Pointer::Tap({250, 300});
  World::RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, TheBarHidesWhileTheContentFitsAndComesBackWhenItGrows) {
  content_->SetSizeDelta({-20, 300});
  Link();
  EXPECT_FALSE(bar_->gameObject().activeSelf());
  DragBy({200, 300}, {0, 100});
  EXPECT_EQ(ContentY(), 0) << "content that fits does not scroll";

  content_->SetSizeDelta({-20, 800});
  World::RunFrames(1);
  EXPECT_TRUE(bar_->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(bar_->size(), 0.5f);

  // Shown all the time, the bar stays while its handle fills it.
  Link(ScrollRect::ScrollbarVisibility::Permanent);
  content_->SetSizeDelta({-20, 300});
  World::RunFrames(1);
  EXPECT_TRUE(bar_->gameObject().activeSelf());
  EXPECT_EQ(bar_->size(), 1);
}

TEST_F(ScrollViewTest, ContentPlacedPastAnEndIsPulledBackAtTheLatePhaseAndTheBarFollows) {
  Link();
  content_->SetAnchoredPosition({0, 5000});
  World::RunFrames(1);
  EXPECT_EQ(ContentY(), 600);
  EXPECT_EQ(bar_->value(), 0);
  content_->SetAnchoredPosition({0, -50});
  World::RunFrames(1);
  EXPECT_EQ(ContentY(), 0);
  EXPECT_EQ(bar_->value(), 1);
}

TEST_F(ScrollViewTest, TheNormalizedPositionShowsTheEndsOfContentAnchoredAnywhere) {
  // Content centred in the view rather than hanging from its top.
  Stretch(content_, {0.5f, 0.5f}, {0.5f, 0.5f});
  content_->SetPivot({0.5f, 0.5f});
  content_->SetSizeDelta({280, 1000});
  scroll_->SetVerticalNormalizedPosition(1);
  EXPECT_EQ(content_->worldRect().yMax(), 500) << "its top at the view's top";
  scroll_->SetVerticalNormalizedPosition(0);
  EXPECT_EQ(content_->worldRect().y, 100) << "its bottom at the view's bottom";
  scroll_->SetVerticalNormalizedPosition(0.25f);
  EXPECT_EQ(scroll_->verticalNormalizedPosition(), 0.25f);
  EXPECT_EQ(content_->worldRect().y, 100 - 150);
}

}  // namespace
