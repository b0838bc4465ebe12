// The panel's scroll view as a tester uses it: the bar at the right edge,
// dragged by its handle or by the content, down to the info text's last
// line; and the outline round the info text's glyphs in a captured frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "devpanel/HiddenWindow.h"
#include "engine/core/Log.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/android/FakePlugin.h"
#include "foundation/android/NativeNotifications.h"
#include "support/TempDataDir.h"
#include "DevPanelTestSupport.h"

namespace devpaneltest {
namespace {

using Window = QEV::HiddenInformation::HiddenWindow;
using engine::Rect;
using engine::Vector2;

// The rows (screen pixels, from the bottom) that show magenta.
struct Rows {
  int lowest, highest;
};

bool Magenta(engine::Color32 c) { return c.r > 200 && c.g < 60 && c.b > 200; }

std::optional<Rows> MagentaRows(const engine::image::Pixels& frame) {
  std::optional<Rows> rows;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      if (!Magenta(engine::FrameRenderer::PixelAt(frame, x, y))) continue;
      if (!rows) rows = Rows{y, y};
      rows->lowest = std::min(rows->lowest, y);
      rows->highest = std::max(rows->highest, y);
    }
  return rows;
}

// The frame as the screen capture writes it.
engine::image::Pixels Captured() {
  auto frame = engine::image::Decode(engine::ScreenCapture::CaptureScreenshotAsPNG());
  EXPECT_TRUE(frame);
  return frame ? *frame : engine::image::Pixels{};
}

// On Android, with the notification plugin listing `saved` as its saved
// notifications (the info text's last lines), the panel built over the game
// scene at 800 x 600.
class PanelScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(LoadGameScene(), nullptr);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  }

  Window* OpenWith(const std::string& saved) {
    plugin_.Answer("getAllSavedNotificationsString", fakes::Value(saved));
    Window* window = QEV::HiddenInformation::WindowHolder::Hold<Window>("Game");
    engine::World::RunFrames(4);  // built, and the view in step at a late phase
    EXPECT_TRUE(window->built());
    return window;
  }

  // Saved notifications that make the info text 20 lines long, the last one
  // in magenta.
  static std::string LongList() {
    std::string saved;
    for (int i = 1; i <= 13; ++i) saved += "Saved notification " + std::to_string(i) + "\n";
    return saved + "<color=#ff00ffff>Last saved notification</color>";
  }

  static Rect View(Window* window) {
    return dynamic_cast<engine::RectTransform*>(window->mainContentTran->parent())->worldRect();
  }
  static engine::Scrollbar* Bar(Window* window) { return window->mainScrollRect->verticalScrollbar().get(); }
  static Rect Handle(Window* window) { return Bar(window)->handleRect()->worldRect(); }
  static float ContentY(Window* window) { return window->mainContentTran->anchoredPosition().y; }

  static void Drag(Vector2 from, Vector2 by) {
    engine::Pointer::Drag(from, from + by, 6);
    engine::World::RunFrames(9);
  }

  // Where the last line shows with the content placed by code at `y`, for
  // the drags to match: its rows and the info text's bottom edge.
  struct Reference {
    Rows rows;
    float textBottom;
  };
  static Reference LastLineAt(Window* window, float y) {
    window->mainContentTran->SetAnchoredPosition({window->mainContentTran->anchoredPosition().x, y});
    const std::optional<Rows> rows = MagentaRows(engine::FrameRenderer::Draw());
    EXPECT_TRUE(rows) << "the last line shows at content y " << y;
    const float bottom = window->infoText->gameObject().rectTransform()->worldRect().y;
    window->OnSwapUp();
    EXPECT_FALSE(MagentaRows(engine::FrameRenderer::Draw())) << "hidden below the view at the top";
    return {rows.value_or(Rows{-1, -1}), bottom};
  }

  // The content y at which the info text's bottom edge stands 40 above the
  // view's bottom, in whole units.
  static float LastLineInView(Window* window) {
    const float textBottomInContent = -window->infoText->gameObject().rectTransform()->anchoredPosition().y +
                                      window->infoText->gameObject().rectTransform()->sizeDelta().y;
    return std::round(textBottomInContent - View(window).height + 40);
  }

  testsupport::TempDataDir dir_;
  engine::LogCapture log_;
  fakes::FakePlugin plugin_{QEV::NativeNotifications::kNativeClass};
};

TEST_F(PanelScrollTest, ALongInfoTextScrollsToItsLastLineByADragOnTheHandle) {
  Window* window = OpenWith(LongList());
  const Rect view = View(window);
  const float content = window->mainContentTran->rect().height;
  ASSERT_GT(window->infoText->gameObject().rectTransform()->rect().height, view.height);
  engine::Scrollbar* bar = Bar(window);
  ASSERT_TRUE(bar->gameObject().activeInHierarchy());

  // "Scroll" along the view's right edge, 25 wide; its handle the visible
  // share of the content, at the top.
  const Rect track = bar->gameObject().rectTransform()->worldRect();
  EXPECT_NEAR(track.xMax(), view.xMax(), 1e-3);
  EXPECT_EQ(track.width, Window::rightScrollOffset);
  EXPECT_EQ(track.height, view.height);
  EXPECT_NEAR(Handle(window).height, view.height * view.height / content, 1e-3);
  EXPECT_NEAR(Handle(window).yMax(), view.yMax(), 1e-3);

  const float target = LastLineInView(window);
  const Reference reference = LastLineAt(window, target);

  // The handle dragged down its share of the way: the content follows it,
  // and the last line shows at the rows its place gives.
  const float overhang = content - view.height;
  const float travel = view.height - Handle(window).height;
  const Rect before = Handle(window);
  const float down = std::round(target / overhang * travel);
  Drag({before.x + before.width / 2, before.y + before.height / 2}, {0, -down});
  EXPECT_NEAR(Handle(window).y, before.y - down, 1e-3) << "the handle stays under the pointer";
  EXPECT_NEAR(ContentY(window), overhang * down / travel, 1e-2);
  const float bottom = window->infoText->gameObject().rectTransform()->worldRect().y;
  const int shift = static_cast<int>(std::lround(bottom) - std::lround(reference.textBottom));
  const std::optional<Rows> rows = MagentaRows(Captured());
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->lowest, reference.rows.lowest + shift);
  EXPECT_EQ(rows->highest, reference.rows.highest + shift);
  EXPECT_GT(rows->lowest, static_cast<int>(view.y)) << "inside the view";
}

TEST_F(PanelScrollTest, ALongInfoTextScrollsToItsLastLineByADragOnTheContent) {
  Window* window = OpenWith(LongList());
  const Rect view = View(window);
  const float target = LastLineInView(window);
  const Reference reference = LastLineAt(window, target);
  const Rect handleAtTop = Handle(window);

  // Up by exactly that much from a press on the info text: the last line
  // lands on the same rows, and the handle went down by its share.
  Drag({view.x + view.width / 3, view.y + 150}, {0, target});
  EXPECT_EQ(ContentY(window), target);
  const std::optional<Rows> rows = MagentaRows(Captured());
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->lowest, reference.rows.lowest);
  EXPECT_EQ(rows->highest, reference.rows.highest);
  const float overhang = window->mainContentTran->rect().height - view.height;
  const float travel = view.height - handleAtTop.height;
  EXPECT_NEAR(Handle(window).y, handleAtTop.y - travel * target / overhang, 1e-2);
  EXPECT_NEAR(Bar(window)->value(), 1 - target / overhang, 1e-5);
}

TEST_F(PanelScrollTest, SwappingDownAndUpMovesTheContentToItsEndsAndTheBarWithIt) {
  Window* window = OpenWith(LongList());
  const Rect view = View(window);
  const float overhang = window->mainContentTran->rect().height - view.height;
  window->OnSwapDown();
  EXPECT_NEAR(ContentY(window), overhang, 1e-2);
  EXPECT_NEAR(Bar(window)->value(), 0, 1e-5);
  EXPECT_NEAR(Handle(window).y, view.y, 1e-3);
  window->OnSwapUp();
  EXPECT_EQ(ContentY(window), 0);
  EXPECT_EQ(Bar(window)->value(), 1);
  EXPECT_NEAR(Handle(window).yMax(), view.yMax(), 1e-3);
}

TEST_F(PanelScrollTest, TheBarIsHiddenWhenAShortTextLetsEverythingFit) {
  engine::Screen::SetResolution(800, 1200);
  Window* window = OpenWith("");
  ASSERT_LT(window->mainContentTran->rect().height, View(window).height);
  EXPECT_FALSE(Bar(window)->gameObject().activeSelf());
  const Rect view = View(window);
  Drag({view.x + view.width / 3, view.y + 150}, {0, 200});
  EXPECT_EQ(ContentY(window), 0) << "nothing to scroll";
}

// The info text's outline in a frame as the capture writes it: the pixels
// diagonally next to the glyphs' solid white are darker than the same pixels
// with the outline off.
TEST_F(PanelScrollTest, ACapturedFrameShowsTheOutlineAroundTheInfoTextsGlyphs) {
  Window* window = OpenWith("");
  engine::Outline* outline = window->infoText->gameObject().GetComponent<engine::Outline>();
  ASSERT_NE(outline, nullptr);
  outline->SetEnabled(false);
  const engine::image::Pixels plain = Captured();
  outline->SetEnabled(true);
  const engine::image::Pixels outlined = Captured();

  const Rect text = window->infoText->gameObject().rectTransform()->worldRect();
  const Rect view = View(window);
  const auto at = [](const engine::image::Pixels& f, int x, int y) { return engine::FrameRenderer::PixelAt(f, x, y); };
  const auto sum = [](engine::Color32 c) { return c.r + c.g + c.b; };
  const engine::Color32 white{255, 255, 255, 255};
  int darkened = 0, glyphs = 0;
  for (int y = static_cast<int>(std::max(text.y, view.y)) + 1; y < static_cast<int>(text.yMax()) - 1; ++y)
    for (int x = static_cast<int>(text.x) + 1; x < static_cast<int>(text.xMax()) - 1; ++x) {
      if (at(plain, x, y) != white) continue;
      ++glyphs;
      EXPECT_EQ(at(outlined, x, y), white) << "the glyph itself at " << x << ", " << y;
      for (const int dx : {-1, 1})
        for (const int dy : {-1, 1}) {
          const engine::Color32 bare = at(plain, x + dx, y + dy);
          if (sum(bare) > 400) continue;  // ink of the glyph there
          EXPECT_LT(sum(at(outlined, x + dx, y + dy)), sum(bare)) << x + dx << ", " << y + dy;
          ++darkened;
        }
    }
  EXPECT_GT(glyphs, 200);
  EXPECT_GT(darkened, 200);
}

}  // namespace
}  // namespace devpaneltest
