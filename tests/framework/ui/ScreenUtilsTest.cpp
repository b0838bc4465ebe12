/*
 * Checks the helpers that fit content to the screen: finding a camera and its edges, aligning
 * objects to those edges, fitting the camera size to the aspect ratio, and centring a rectangle's
 * pivot. Most of the geometry uses a 1920 × 1080 screen and a camera at (1, 2, -10), so expected
 * positions can be worked out from kHalfWidth and a half height of 5. The resolution is static
 * state and has to be set before a camera is measured or a component is added. Where no camera
 * exists, the tests expect a logged error and a harmless result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/render/Camera.h"
#include "framework/ui/Alignment.h"
#include "framework/ui/GetScreen.h"
#include "framework/ui/RectTransformUtils.h"
#include "framework/ui/SmartAspectRatio.h"

using engine::Camera;
using engine::SceneObject;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;
using QEV::Alignment;
using QEV::GetScreen;
using H = QEV::Alignment::hAlignment;
using V = QEV::Alignment::vAlignment;

namespace {

// FindCamera picks by tag and by name, so both can be set here. They are spelt differently: the
// tag is "MainCamera", the name "Main Camera".
Camera* MakeCamera(const std::string& name, Vector3 position = {}, const std::string& tag = "Untagged") {
  SceneObject* object = SceneObject::Create(name);
  object->SetTag(tag);
  object->transform().SetPosition(position);
  return object->AddComponent<Camera>();
}

// The tolerance absorbs float rounding, since a half width of 80/9 has no exact float value.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// 1920 × 1080 and a camera of size 5 at (1, 2): it sees x from 1 - 80/9 to
// 1 + 80/9 and y from -3 to 7.
constexpr float kHalfWidth = 5 * 16.0f / 9.0f;

class ScreenFixture : public testing::Test {
 protected:
  // Set anew for each test because the resolution is static and other tests here change it. 1920 /
  // 1080 is 16/9, the ratio kHalfWidth is built on.
  void SetUp() override { Screen::SetResolution(1920, 1080); }
};

using GetScreenTest = ScreenFixture;

// Each step adds a better candidate while the earlier ones remain, so the order of preference is
// tested and not just that some camera is found.
TEST_F(GetScreenTest, FindCameraPrefersTheMainThenTheOneNamedMainCameraThenTheFirst) {
  EXPECT_EQ(GetScreen::FindCamera(), nullptr);
  Camera* first = MakeCamera("Side");
  EXPECT_EQ(GetScreen::FindCamera(), first);
  Camera* named = MakeCamera("Main Camera");
  EXPECT_EQ(GetScreen::FindCamera(), named);
  Camera* main = MakeCamera("Game view", {}, "MainCamera");
  EXPECT_EQ(GetScreen::FindCamera(), main);
  // A disabled camera is passed over even with the main tag, so the choice falls back to the named
  // one.
  main->SetEnabled(false);
  EXPECT_EQ(GetScreen::FindCamera(), named);
}

TEST_F(GetScreenTest, EdgesAndPointsComeFromTheFoundCamera) {
  MakeCamera("Main Camera", {1, 2, -10});
  EXPECT_NEAR(GetScreen::left(), 1 - kHalfWidth, 1e-4f);
  EXPECT_NEAR(GetScreen::right(), 1 + kHalfWidth, 1e-4f);
  EXPECT_NEAR(GetScreen::bottom(), -3, 1e-4f);
  EXPECT_NEAR(GetScreen::top(), 7, 1e-4f);
  EXPECT_NEAR(GetScreen::width(), 2 * kHalfWidth, 1e-4f);
  EXPECT_NEAR(GetScreen::height(), 10, 1e-4f);
  // The corners keep the camera's own z of -10; only x and y come from the view.
  ExpectNear(GetScreen::MinWorld(GetScreen::FindCamera()), {1 - kHalfWidth, -3, -10});
  ExpectNear(GetScreen::MaxWorld(GetScreen::FindCamera()), {1 + kHalfWidth, 7, -10});
  // The z of a screen point is its distance from the camera, so 10 lands on -10 + 10 = 0. Pixel
  // (1920, 0) is the lower right corner: the right edge and y = -3.
  ExpectNear(GetScreen::ScreenToWorldPoint({1920, 0, 10}), {1 + kHalfWidth, -3, 0});
  // x = 1 is the middle of the view and y = 7 its top edge, hence pixel (960, 1080).
  const Vector2 screen = GetScreen::WorldToScreenPoint({1, 7, 0});
  EXPECT_NEAR(screen.x, 960, 1e-3f);
  EXPECT_NEAR(screen.y, 1080, 1e-3f);
}

TEST_F(GetScreenTest, WithoutACameraEveryAnswerIsZeroWithAnError) {
  // No camera is created in this test. Vector answers are reduced to their magnitude, which is
  // zero only when each component is, so one comparison serves all the calls.
  const std::vector<std::pair<std::string, std::function<float()>>> calls{
      {"left", [] { return GetScreen::left(); }},
      {"right", [] { return GetScreen::right(); }},
      {"bottom", [] { return GetScreen::bottom(); }},
      {"top", [] { return GetScreen::top(); }},
      {"width", [] { return GetScreen::width(); }},
      {"height", [] { return GetScreen::height(); }},
      {"MinWorld", [] { return GetScreen::MinWorld(nullptr).magnitude(); }},
      {"MaxWorld", [] { return GetScreen::MaxWorld(nullptr).magnitude(); }},
      {"ScreenToWorldPoint", [] { return GetScreen::ScreenToWorldPoint({100, 100, 10}).magnitude(); }},
      {"WorldToScreenPoint", [] { return GetScreen::WorldToScreenPoint({3, 4, 0}).magnitude(); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    // A new capture for each call keeps the counts apart. Width and height span two edges, yet
    // they too may log the error only once.
    engine::LogCapture log;
    EXPECT_EQ(call(), 0.0f);
    ASSERT_EQ(log.OfType(engine::LogType::Error).size(), 1u);
    EXPECT_EQ(log.Entries().front().message, "GetScreen: no camera was found");
  }
}

using AlignmentTest = ScreenFixture;

TEST_F(AlignmentTest, PositionsAndTheirOffsetsPerAlignment) {
  const Camera* camera = MakeCamera("Main Camera", {1, 2, -10});
  struct Row {
    H h;
    V v;
    float xOffset, yOffset;
    float x, y;  // expected; the current position is (0.5, 0.25, 3)
  };
  // The camera's centre is (1, 2), its half size (80/9, 5). Edge and center rows add the offset in
  // world units: top gives 7 - 1 = 6, center gives 1 + 2 = 3 and 2 - 3 = -1. For centerRelative
  // the offset is a fraction of the half size: y is 2 - 0.5 × 5 = -0.5. An axis set to none keeps
  // its current value and ignores its offset, as the 9s show.
  const std::vector<Row> rows{
      {H::left, V::top, 0.5f, -1, 1 - kHalfWidth + 0.5f, 6},
      {H::right, V::bottom, -0.5f, 1, 1 + kHalfWidth - 0.5f, -2},
      {H::center, V::center, 2, -3, 3, -1},
      {H::centerRelative, V::centerRelative, 1, -0.5f, 1 + kHalfWidth, -0.5f},
      {H::centerRelative, V::none, -0.25f, 9, 1 - kHalfWidth / 4, 0.25f},
      {H::none, V::top, 9, 0, 0.5f, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "h " << static_cast<int>(row.h) << " v " << static_cast<int>(row.v));
    const Vector3 placed = Alignment::CalculatePosition({0.5f, 0.25f, 3}, camera, row.h, row.v, row.xOffset, row.yOffset);
    ExpectNear(placed, {row.x, row.y, 3});
    // The way back from the placed position must give the same offsets. An axis set to none took
    // no part in the placing, so it yields 0.
    const Vector2 back = Alignment::CalculateOffsetForPosition(placed, camera, row.h, row.v);
    EXPECT_NEAR(back.x, row.h == H::none ? 0 : row.xOffset, 1e-4f);
    EXPECT_NEAR(back.y, row.v == V::none ? 0 : row.yOffset, 1e-4f);
  }
  // A camera that sees no width has no relative offset.
  Camera* flat = MakeCamera("Flat", {1, 2, -10});
  // Size 0 makes both half sizes 0, and a relative offset is a distance divided by the half size.
  // The result has to be 0 and not infinity.
  flat->SetOrthographicSize(0);
  const Vector2 none = Alignment::CalculateOffsetForPosition({4, 4, 0}, flat, H::centerRelative, V::centerRelative);
  EXPECT_EQ(none.x, 0.0f);
  EXPECT_EQ(none.y, 0.0f);
}

// An object with an Alignment whose fields are set before it is first active.
Alignment* MakeAligned(Vector3 position, const std::function<void(Alignment&)>& setup) {
  SceneObject* object = SceneObject::Create("Aligned");
  // An alignment with awakeApply places its object on activation, so setup has to run before that.
  object->SetActive(false);
  object->transform().SetPosition(position);
  Alignment* alignment = object->AddComponent<Alignment>();
  setup(*alignment);
  object->SetActive(true);
  return alignment;
}

TEST_F(AlignmentTest, TheComponentPlacesItsObjectWhenCreatedOrOnItsFirstFrame) {
  MakeCamera("Main Camera", {1, 2, -10});
  // vAlign is left at its default, so y stays 0, and z stays 4 because alignment works on x and y
  // only.
  Alignment* right = MakeAligned({0, 0, 4}, [](Alignment& a) {
    a.hAlign = H::right;
    a.xOffset = -0.5f;
  });
  ExpectNear(right->transform().position(), {1 + kHalfWidth - 0.5f, 0, 4});  // half a unit inside the edge

  // With awakeApply off, activation leaves the object alone and the first frame places it: y = -3
  // + 1 = -2.
  Alignment* late = MakeAligned({0, 0, 0}, [](Alignment& a) {
    a.awakeApply = false;
    a.vAlign = V::bottom;
    a.yOffset = 1;
  });
  ExpectNear(late->transform().position(), {0, 0, 0});
  engine::World::Step(0.016f);
  ExpectNear(late->transform().position(), {0, -2, 0});

  Alignment* relative = MakeAligned({0, 0, 0}, [](Alignment& a) {
    a.relative = true;  // both axes as centerRelative, whatever they say
    a.hAlign = H::left;
    a.vAlign = V::none;
    a.xOffset = 0.5f;
    a.yOffset = -1;
  });
  // The half width times 0.5 is added to the centre's x, and y is 2 - 1 × 5 = -3. Left as H::left,
  // x would have been measured from the edge.
  ExpectNear(relative->transform().position(), {1 + kHalfWidth / 2, -3, 0});
}

TEST_F(AlignmentTest, WithoutACameraItLogsAnErrorAndLeavesTheObjectInPlace) {
  // The capture starts before MakeAligned because activating the object already logs the first
  // error.
  engine::LogCapture log;
  Alignment* alignment = MakeAligned({3, 4, 5}, [](Alignment& a) {
    a.hAlign = H::right;
    a.vAlign = V::top;
  });
  ExpectNear(alignment->transform().position(), {3, 4, 5});
  ExpectNear(Alignment::CalculatePosition({3, 4, 5}, nullptr, H::left, V::bottom, 1, 1), {3, 4, 5});
  alignment->GetRelativePosition();
  EXPECT_EQ(alignment->hAlign, H::right);
  // One error each comes from the activation, from CalculatePosition with a null camera and from
  // GetRelativePosition, which also leaves hAlign as it was.
  EXPECT_EQ(log.Count("Alignment: no camera was found"), 3);
}

TEST_F(AlignmentTest, GetRelativePositionKeepsTheObjectWhereItIs) {
  MakeCamera("Main Camera", {1, 2, -10});
  Alignment* alignment = MakeAligned({0, 0, 0}, [](Alignment& a) {
    a.hAlign = H::left;
    a.vAlign = V::top;
    a.xOffset = 2;
    a.yOffset = -4;
  });
  const Vector3 placed = alignment->transform().position();
  // Left edge plus 2, and top edge minus 4: 7 - 4 = 3.
  ExpectNear(placed, {1 - kHalfWidth + 2, 3, 0});

  alignment->GetRelativePosition();
  EXPECT_EQ(alignment->hAlign, H::centerRelative);
  EXPECT_EQ(alignment->vAlign, V::centerRelative);
  // Offsets become fractions of the half size from the centre: x is (2 - 80/9) / (80/9), about
  // -0.775, and y is (3 - 2) / 5 = 0.2.
  EXPECT_NEAR(alignment->xOffset, (placed.x - 1) / kHalfWidth, 1e-5f);
  EXPECT_NEAR(alignment->yOffset, 0.2f, 1e-5f);
  // Placing again from the converted values must not move the object, which shows that modes and
  // offsets were changed together.
  alignment->SetAlignment();
  ExpectNear(alignment->transform().position(), placed);
}

TEST(SmartAspectRatio, FitsTheCameraSizeToTheFirstAspectNotWiderThanTheScreen) {
  // The size that the Part's formula gives for compensation `fraction`.
  auto fitted = [](int w, int h, double fraction) {
    const bool landscape = h < w;
    // The design aspect turns with the screen, so a portrait screen is compared with 9:16.
    const double design = landscape ? 16.0 / 9.0 : 9.0 / 16.0;
    const double aspect = static_cast<double>(w) / h;
    // The divisor runs from the design aspect at fraction 0, which keeps size 5, to the real
    // aspect at 2, which keeps the design width. At 16:10 and fraction 2 the size is 5 × (16/9) /
    // 1.6 = 5.556, and 5.556 × 1.6 is again 80/9. Fraction 1 takes the mean of the two aspects.
    return static_cast<float>(5 * design / ((design - aspect) * (1 - fraction / 2) + aspect));
  };
  struct Row {
    int w, h;
    float size;
    // Whether GetComponent still finds the component right after it was added. It remains only at
    // the design aspect; otherwise it removes itself once its work is done, even when the size
    // stays 5.
    bool stays;
  };
  // For 4:3 the mean of 16/9 and 4/3 is 14/9, so the size is 5 × (16/9) / (14/9) = 5.714: a
  // narrower screen needs a larger camera.
  const std::vector<Row> rows{
      {1920, 1080, 5, true},                    // the design aspect: nothing at all
      {2960, 1440, fitted(2960, 1440, 1), false},  // 2.06: 37:18, half way
      {2048, 1536, fitted(2048, 1536, 1), false},  // 1.33: 4:3
      {1280, 1024, 5, false},                   // 1.25: no entry
      {1920, 1200, fitted(1920, 1200, 2), false},  // 1.6: 16:10, the design width kept
      {1792, 828, fitted(1792, 828, 1), false},    // 2.16 equals 13:6 cut to 2.16
      {2400, 1080, fitted(2400, 1080, 1), false},  // wider than every entry: the first
      {1080, 1920, 5, false},                   // portrait 16:9: type 0
      {1440, 2960, fitted(1440, 2960, 1), false},  // portrait 37:18
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.w << " x " << row.h);
    // The resolution comes first because the component fits the camera as soon as it is added; no
    // frame is stepped here.
    Screen::SetResolution(row.w, row.h);
    Camera* camera = MakeCamera("Main Camera");
    camera->gameObject().AddComponent<QEV::SmartAspectRatio>();
    EXPECT_NEAR(camera->orthographicSize(), row.size, 1e-4f);
    EXPECT_EQ(camera->GetComponent<QEV::SmartAspectRatio>() != nullptr, row.stays);
  }
  // Checks the helper itself against the halfway formula written out separately: 1.778 / 1.917 × 5
  // is about 4.638.
  EXPECT_NEAR(fitted(2960, 1440, 1), 5 * (16.0f / 9) / (2960.0f / 1440 + (16.0f / 9 - 2960.0f / 1440) / 2), 1e-5f);
}

TEST(SmartAspectRatio, WithoutACameraItLogsAnErrorAndGoes) {
  // A 4:3 screen is used because at the design aspect the component would stay and change nothing.
  Screen::SetResolution(2048, 1536);
  engine::LogCapture log;
  SceneObject* object = SceneObject::Create("No camera");
  object->AddComponent<QEV::SmartAspectRatio>();
  EXPECT_EQ(log.Count("SmartAspectRatio: no camera on \"No camera\""), 1);
  engine::World::Step(0.016f);
  EXPECT_EQ(object->GetComponent<QEV::SmartAspectRatio>(), nullptr);
}

TEST(RectTransformUtils, CenterPivotMovesThePivotButNotTheRectangle) {
  SceneObject* root = SceneObject::CreateUI("Root");
  root->rectTransform()->SetSizeDelta({800, 600});
  struct Row {
    Vector2 anchorMin, anchorMax, pivot;
  };
  const std::vector<Row> rows{
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}},
      {{0, 0}, {1, 1}, {1, 0}},  // stretched on both axes
      {{0.2f, 0}, {0.6f, 0}, {0.25f, 0.75f}},
  };
  for (const Row& row : rows) {
    SceneObject* child = SceneObject::CreateUI("Child");
    engine::RectTransform& rect = *child->rectTransform();
    rect.SetParent(root->rectTransform(), false);
    rect.SetAnchorMin(row.anchorMin);
    rect.SetAnchorMax(row.anchorMax);
    rect.SetPivot(row.pivot);
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({10, 20});
    // Moving the pivot alone would shift the rectangle, so CenterPivot has to correct the anchored
    // position as well. The rows try this with different anchors and starting pivots.
    const engine::Rect before = rect.worldRect();
    QEV::RectTransformUtils::CenterPivot(rect);
    EXPECT_EQ(rect.pivot(), (Vector2{0.5f, 0.5f}));
    const engine::Rect after = rect.worldRect();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(after.width, before.width, 1e-3f);
  }

  // The shift is in the parent's units: scaled by the rectangle's own scale.
  SceneObject* scaled = SceneObject::CreateUI("Scaled");
  engine::RectTransform& rect = *scaled->rectTransform();
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({200, 100});
  rect.SetLocalScale({2, 3, 1});
  rect.SetAnchoredPosition({10, 20});
  QEV::RectTransformUtils::CenterPivot(rect);
  // The pivot moves by (0.5, -0.5); times the size this is (100, -50), times the scale (200,
  // -150). Added to (10, 20), that gives (210, -130).
  EXPECT_EQ(rect.anchoredPosition(), (Vector2{210, -130}));
}

TEST(RectTransformUtils, MultiplyV2IsTheComponentWiseProduct) {
  using QEV::RectTransformUtils;
  // With no factors the product is the neutral (1, 1).
  EXPECT_EQ(RectTransformUtils::MultiplyV2(), (Vector2{1, 1}));
  EXPECT_EQ(RectTransformUtils::MultiplyV2(Vector2{3, -2}), (Vector2{3, -2}));
  // The last two factors cancel out: 0.5 × 2 = 1 and 4 × 0.25 = 1, so the first vector comes back.
  EXPECT_EQ(RectTransformUtils::MultiplyV2(Vector2{3, -2}, Vector2{0.5f, 4}, Vector2{2, 0.25f}), (Vector2{3, -2}));
  EXPECT_EQ(RectTransformUtils::MultiplyV2({{2, 3}, {5, 7}}), (Vector2{10, 21}));
}

}  // namespace
