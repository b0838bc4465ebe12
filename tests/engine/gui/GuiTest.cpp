#include "engine/gui/Gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/LogMessages.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"

namespace engine {
namespace {

// A component whose GUI part is whatever the test gives it.
class GuiProbe : public Component, public GuiClient {
 public:
  std::function<void()> draw;
  int calls = 0;

 protected:
  void OnGUI() override {
    ++calls;
    if (draw) draw();
  }
};

// A 400 x 300 screen. GUI rectangles are from the top left; pointer points
// from the bottom left, so the GUI point (x, y) is the pointer point (x, 300 - y).
class GuiTest : public ::testing::Test {
 protected:
  GuiTest() {
    Screen::SetResolution(400, 300);
    probe_ = SceneObject::Create("Probe")->AddComponent<GuiProbe>();
    World::RunFrames(1);  // started
  }
  static Vector2 At(float guiX, float guiY) { return {guiX, 300 - guiY}; }
  const GuiControl* Find(GuiControlKind kind) const {
    for (const GuiControl& c : Gui::lastControls())
      if (c.kind == kind) return &c;
    return nullptr;
  }
  GuiProbe* probe_ = nullptr;
};

TEST_F(GuiTest, ButtonClicksOnlyWhenThePressIsReleasedOverIt) {
  int clicks = 0;
  probe_->draw = [&] {
    if (Gui::Button({100, 100, 80, 40}, "Go")) ++clicks;
  };
  struct Case {
    const char* what;
    Vector2 press, release;
    int clicks;
  };
  const Case cases[] = {
      {"tap inside", At(110, 110), At(110, 110), 1},
      {"pressed inside, released outside", At(110, 110), At(300, 250), 0},
      {"pressed outside, released inside", At(300, 250), At(110, 110), 0},
      {"pressed and released outside", At(20, 20), At(20, 20), 0},
      {"edge: left top corner is inside", At(100, 100), At(100, 100), 1},
      {"edge: right bottom edge is outside", At(180, 140), At(180, 140), 0},
  };
  World::RunFrames(1);  // shown before anyone presses it
  for (const Case& c : cases) {
    clicks = 0;
    Pointer::Press(c.press);
    World::RunFrames(1);
    EXPECT_EQ(clicks, 0) << c.what;  // nothing while held
    Pointer::Move(c.release);
    Pointer::Release();
    World::RunFrames(3);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
  // A tap of one frame clicks in that frame.
  clicks = 0;
  Pointer::Tap(At(150, 120));
  World::RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, ThePressBelongsToTheFirstControlDrawnOverItAndDisabledControlsDoNotAnswer) {
  int first = 0, second = 0, disabled = 0;
  probe_->draw = [&] {
    if (Gui::Button({0, 0, 200, 200}, "Under")) ++first;
    if (Gui::Button({50, 50, 50, 50}, "Over")) ++second;
    Gui::SetEnabled(false);
    if (Gui::Button({300, 0, 50, 50}, "Off")) ++disabled;
    Gui::SetEnabled(true);
  };
  World::RunFrames(1);
  Pointer::Tap(At(60, 60));
  Pointer::Tap(At(310, 10));
  World::RunFrames(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(disabled, 0);
  const auto& controls = Gui::lastControls();
  ASSERT_EQ(controls.size(), 3u);
  EXPECT_TRUE(controls[0].interactable);
  EXPECT_FALSE(controls[2].interactable);
}

TEST_F(GuiTest, ToggleFlipsOnEachClickAndListsItsState) {
  bool on = false;
  probe_->draw = [&] { on = Gui::Toggle({10, 10, 100, 30}, on, "Music"); };
  World::RunFrames(1);
  EXPECT_EQ(Find(GuiControlKind::Toggle)->value, 0);
  Pointer::Tap(At(20, 20));
  World::RunFrames(1);
  EXPECT_TRUE(on);
  EXPECT_EQ(Find(GuiControlKind::Toggle)->value, 1);
  World::RunFrames(2);
  EXPECT_TRUE(on);  // stays until the next click
  Pointer::Tap(At(20, 20));
  World::RunFrames(1);
  EXPECT_FALSE(on);
}

TEST_F(GuiTest, SliderFollowsItsOwnPressAcrossItsWidthAndClampsAtTheEnds) {
  float value = 2;
  probe_->draw = [&] { value = Gui::HorizontalSlider({100, 50, 200, 20}, value, 0, 6); };
  World::RunFrames(1);
  // A press on the slider takes the value under it; moving on follows, past
  // the ends the value stays at them.
  Pointer::Press(At(150, 60));
  World::RunFrames(1);
  EXPECT_FLOAT_EQ(value, 1.5f);
  Pointer::Move(At(250, 200));  // off the slider vertically: still held by it
  World::RunFrames(1);
  EXPECT_FLOAT_EQ(value, 4.5f);
  Pointer::Move(At(390, 60));
  World::RunFrames(1);
  EXPECT_FLOAT_EQ(value, 6);
  Pointer::Move(At(0, 60));
  Pointer::Release();
  World::RunFrames(1);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_FLOAT_EQ(Find(GuiControlKind::Slider)->value, 0);
  // A press that began elsewhere does not move it.
  Pointer::Press(At(150, 200));
  World::RunFrames(1);
  Pointer::Move(At(250, 60));
  World::RunFrames(1);
  Pointer::Release();
  World::RunFrames(1);
  EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(GuiTest, ScrollViewPlacesClipsAndScrollsItsContentByDragAndBar) {
  Vector2 scroll;
  int clicks = 0;
  // A 200 x 100 window on content 200 - 12 wide and 400 high; a button 300
  // down in the content starts out of sight.
  probe_->draw = [&] {
    scroll = Gui::BeginScrollView({50, 100, 200, 100}, scroll, {0, 0, 188, 400});
    Gui::Label({0, 0, 188, 20}, "Top line");
    if (Gui::Button({10, 300, 100, 30}, "Deep")) ++clicks;
    Gui::EndScrollView();
  };
  World::RunFrames(1);
  auto listed = [&](const std::string& text) -> const GuiControl* {
    for (const GuiControl& c : Gui::lastControls())
      if (c.text == text) return &c;
    return nullptr;
  };
  ASSERT_NE(listed("Top line"), nullptr);
  EXPECT_EQ(listed("Top line")->screenRect, (Rect{50, 180, 188, 20}));
  EXPECT_EQ(listed("Deep"), nullptr);
  EXPECT_EQ(Find(GuiControlKind::ScrollView)->screenRect, (Rect{50, 100, 200, 100}));

  // Dragging the content up by 250 pixels scrolls 250 down.
  Pointer::Drag(At(100, 190), At(100, -60), 5);
  World::RunFrames(8);
  EXPECT_EQ(scroll, (Vector2{0, 250}));
  const GuiControl* deep = listed("Deep");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->screenRect, (Rect{60, 120, 100, 30}));  // GUI y 100 + 300 - 250 = 150
  Pointer::Tap(At(70, 160));
  World::RunFrames(1);
  EXPECT_EQ(clicks, 1);

  // Dragging further stops at the end; the bar drags the other way, by the
  // content's height per pixel of the bar (4 here).
  Pointer::Drag(At(100, 190), At(100, -200), 3);
  World::RunFrames(6);
  EXPECT_EQ(scroll.y, 300);
  Pointer::Drag(At(245, 190), At(245, 140), 2);
  World::RunFrames(5);
  EXPECT_EQ(scroll.y, 100);
}

TEST_F(GuiTest, ControlsListHoldsKindTextBottomLeftRectanglesAndWhoAnswers) {
  probe_->draw = [&] {
    Gui::Box({0, 0, 400, 50}, "Header");
    Gui::Label({10, 60, 100, 20}, "Scale x1");
    Gui::Button({10, 250, 60, 50}, "Hide");
  };
  World::RunFrames(1);
  const auto& c = Gui::lastControls();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].kind, GuiControlKind::Box);
  EXPECT_EQ(c[0].screenRect, (Rect{0, 250, 400, 50}));
  EXPECT_FALSE(c[0].interactable);
  EXPECT_EQ(c[1].text, "Scale x1");
  EXPECT_EQ(c[1].screenRect, (Rect{10, 220, 100, 20}));
  EXPECT_EQ(c[2].kind, GuiControlKind::Button);
  EXPECT_EQ(c[2].screenRect, (Rect{10, 0, 60, 50}));
  EXPECT_TRUE(c[2].interactable);
  EXPECT_STREQ(ToString(c[2].kind), "Button");

  // An inactive client draws nothing; the list follows the next pass.
  probe_->gameObject().SetActive(false);
  const int calls = probe_->calls;
  World::RunFrames(1);
  EXPECT_EQ(probe_->calls, calls);
  EXPECT_TRUE(Gui::lastControls().empty());
}

TEST_F(GuiTest, AThrowingClientIsLoggedAndTheOthersStillDraw) {
  auto* second = SceneObject::Create("Second")->AddComponent<GuiProbe>();
  probe_->draw = [] {
    Gui::BeginScrollView({0, 0, 10, 10}, {}, {0, 0, 10, 10});
    throw std::runtime_error("broken panel");
  };
  second->draw = [] { Gui::Label({0, 0, 10, 10}, "still here"); };
  LogCapture log;
  World::RunFrames(2);
  EXPECT_EQ(log.Count("broken panel"), 2);
  ASSERT_EQ(Gui::lastControls().size(), 2u);
  EXPECT_EQ(Gui::lastControls()[1].text, "still here");
  EXPECT_THROW(Gui::Label({0, 0, 1, 1}, "outside a pass"), std::logic_error);
}

TEST_F(GuiTest, TheFrameRendererPaintsThePassOnTopWithTopLeftRectangles) {
  Camera* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
  camera->SetBackgroundColor(Color32{0, 0, 255, 255});
  GuiStyle red = Gui::skin().box;
  red.backgroundColor = Color32{255, 0, 0, 255};
  red.textColor = Color::white();
  red.fontSize = 30;
  probe_->draw = [&] { Gui::Box({0, 0, 200, 100}, "WWWW", red); };
  World::RunFrames(1);
  const image::Pixels frame = FrameRenderer::Draw();
  EXPECT_EQ(FrameRenderer::PixelAt(frame, 195, 205), (Color32{255, 0, 0, 255}));  // top left box
  EXPECT_EQ(FrameRenderer::PixelAt(frame, 195, 195), (Color32{0, 0, 255, 255}));  // below it
  int white = 0;
  for (int x = 0; x < 200; ++x)
    for (int y = 200; y < 300; ++y)
      if (FrameRenderer::PixelAt(frame, x, y).g > 200) ++white;
  EXPECT_GT(white, 50);  // the label's glyphs
}

TEST(LogMessages, OtherThreadsEntriesArriveOnTheMainThreadAtTheNextFrame) {
  std::vector<std::pair<std::string, bool>> seen;  // message, on the main thread
  const std::thread::id main = std::this_thread::get_id();
  LogMessages::Add([&](const std::string& condition, const std::string& trace, LogType type) {
    seen.emplace_back(condition + "|" + trace + "|" + ToString(type), std::this_thread::get_id() == main);
  });
  Log::Error("on main");
  ASSERT_EQ(seen.size(), 1u);
  std::thread([] {
    Log::Write({LogType::Exception, "from worker", "at A\nat B"});
    Log::Warning("second from worker");
  }).join();
  EXPECT_EQ(seen.size(), 1u);
  World::RunFrames(1);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, "on main||error");
  EXPECT_EQ(seen[1].first, "from worker|at A\nat B|exception");
  EXPECT_EQ(seen[2].first, "second from worker||warning");
  for (auto& s : seen) EXPECT_TRUE(s.second);
}

// A control that comes up in the frame of a tap (a test ad opened by the
// tapped button) does not take that tap: it was not there when pressed.
TEST_F(GuiTest, AControlDrawnFirstInTheFrameOfATapDoesNotTakeIt) {
  int clicks = 0;
  bool shown = false;
  probe_->draw = [&] {
    if (shown && Gui::Button({0, 0, 400, 300}, "Close")) ++clicks;
  };
  World::RunFrames(1);
  shown = true;
  Pointer::Tap(At(200, 150));
  World::RunFrames(2);
  EXPECT_EQ(clicks, 0);
  Pointer::Tap(At(200, 150));
  World::RunFrames(1);
  EXPECT_EQ(clicks, 1);
}


}  // namespace
}  // namespace engine
