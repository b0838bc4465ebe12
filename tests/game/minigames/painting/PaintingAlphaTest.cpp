// The scratch-to-reveal picture: what a press, a hold and a stroke uncover,
// texel by texel; when it finishes; its edges; and that the asset it copies
// stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/painting/PaintingAlpha.h"

namespace gametest {
namespace {

using engine::Pointer;
using engine::Vector2;
using engine::World;
using QEV::PaintingAlpha;

// Checks the scratch-off picture from outside: a test injects one pointer event, steps the world
// by this fixed frame so that the picture handles it, then compares the texels whose alpha is 255
// with a set worked out independently here. Other tests call the walk, outline or fill methods
// directly, which leaves the pointer and the camera out of the result. The fixture holds the
// current picture and its parts, so Picture() has to run before any helper that presses, moves or
// reads texels.
constexpr float kFrame = 1.0f / 60.0f;
using Texel = std::pair<int, int>;
using Texels = std::set<Texel>;

// The colour of the source picture at a texel: every texel differs.
engine::Color32 SourceColour(int x, int y) {
  // 7 and 5 share no factor with 256, so neither channel repeats within 256 columns or rows; the
  // largest picture here is 200 x 120. Column 39 gives 273 % 256 = 17. A texel copied from the
  // wrong place would therefore show in its colour.
  return {static_cast<uint8_t>(x * 7 % 256), static_cast<uint8_t>(y * 5 % 256), 90, 255};
}

// The texels of a disc as the stroke draws it: columns and rows from the
// centre less the radius up to (not including) the centre plus the radius.
Texels Disc(Texel c, int r, int width, int height) {
  // The half-open range makes discs lopsided. Radius 1 gives three texels: the centre, its left
  // neighbour and the one below; the right and upper ones fall outside the range. Radius 0 gives
  // an empty set.
  Texels out;
  for (int i = c.first - r; i < c.first + r; ++i)
    for (int j = c.second - r; j < c.second + r; ++j) {
      // The distance test includes the rim, so the column at centre less radius holds exactly one
      // texel, in the centre's row.
      const int di = i - c.first, dj = j - c.second;
      if (i >= 0 && i < width && j >= 0 && j < height && di * di + dj * dj <= r * r) out.insert({i, j});
    }
  return out;
}

// Sets up a camera and builds one picture at a time, with helpers that speak in texels instead of
// screen pixels. A test that needs several pictures destroys each one and steps the world before
// building the next, since all of them sit at the origin.
class PaintingAlphaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 100 screen pixels to the world unit, the picture's own density.
    engine::Screen::SetResolution(800, 600);
    engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetLocalPosition({0, 0, -10});
    // Half the view height in world units: 600 pixels over 6 units gives the 100 pixels per unit
    // that the texel arithmetic below relies on.
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(3);
  }

  // A picture of width x height texels centred at the origin, started.
  PaintingAlpha* Picture(int width, int height, int radius = 30, float share = 0.2f, float startAlpha = 0) {
    // Points the fixture's members at the new picture. The share is the part of all texels that
    // must be exceeded to finish, so tests pass 1.0 where finishing would disturb them: the count
    // cannot exceed the total, and the collider stays on.
    original = engine::Texture2D::Create(width, height);
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y) original->SetPixel32(x, y, SourceColour(x, y));
    original->Apply();
    object = engine::SceneObject::Create("Picture");
    object->AddComponent<engine::SpriteRenderer>()->SetSprite(
        engine::Sprite::Create(original, {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f}));
    collider = object->AddComponent<engine::BoxCollider2D>();
    // In world units at 100 texels to the unit, so the collider covers the picture exactly.
    collider->SetSize({width / 100.0f, height / 100.0f});
    painting = object->AddComponent<PaintingAlpha>(radius, share, startAlpha);
    // Added before the first step, so no finish can be missed.
    painting->OnPaintingFinishedEvent.Add(PaintingAlpha::OnElementsFound([this] { ++finishedEvents; }));
    // The first step starts the component; until then there is no private texture for the tests to
    // read.
    World::Step(kFrame);
    return painting;
  }

  // The screen point the picture reads as the texel (centred, unrotated).
  Vector2 ScreenOf(Texel t) const {
    // The extra 1 places the point on the texel's far edge, matching how the picture turns a
    // position into an index. In a picture 100 wide, texel 79 gives -0.5 + 0.80 = 0.30 units.
    // Texels outside the picture, negative ones included, work too and give points beside it.
    const float x = -original->width() / 200.0f + (t.first + 1) / 100.0f;
    const float y = -original->height() / 200.0f + (t.second + 1) / 100.0f;
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({x, y, 0});
    return {screen.x, screen.y};
  }

  // Uncovered means exactly 255. A picture that starts at alpha 0 or 0.5 (stored as 128) therefore
  // has no texel counted before the first stroke.
  bool Opaque(int x, int y) const { return painting->texture()->GetPixel32(x, y).a == 255; }
  Texels Uncovered() const {
    Texels out;
    for (int x = 0; x < original->width(); ++x)
      for (int y = 0; y < original->height(); ++y)
        if (Opaque(x, y)) out.insert({x, y});
    return out;
  }

  // Leaves the pointer down, so later MoveTo calls continue the same stroke until Release.
  void Press(Texel t) {
    Pointer::Press(ScreenOf(t));
    World::Step(kFrame);
  }
  void MoveTo(Texel t) {
    Pointer::Move(ScreenOf(t));
    World::Step(kFrame);
  }
  void Release() {
    Pointer::Release();
    World::Step(kFrame);
  }

  // Kept so that tests can compare the asset with the copy the component paints on.
  engine::Ref<engine::Texture2D> original;
  engine::SceneObject* object = nullptr;
  engine::BoxCollider2D* collider = nullptr;
  PaintingAlpha* painting = nullptr;
  // Adds up over every picture a test builds; Picture() does not reset it.
  int finishedEvents = 0;
};

TEST_F(PaintingAlphaTest, PaintsAPrivateCopyAndLeavesThePictureAssetAsItWas) {
  Picture(40, 30, 6, 0.2f, 0.5f);
  // Copied by value, since the comparison at the end needs the bytes as they were before any
  // painting.
  const std::vector<uint8_t> before(original->GetRawTextureData().begin(), original->GetRawTextureData().end());
  engine::Sprite* shown = object->GetComponent<engine::SpriteRenderer>()->sprite().get();
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->texture() == original);
  EXPECT_TRUE(shown->texture() == painting->texture());
  EXPECT_EQ(shown->pivot(), (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(shown->rect(), (engine::Rect{0, 0, 40, 30}));
  EXPECT_EQ(painting->countPixels(), 40 * 30);
  EXPECT_GE(painting->texture()->updateCount(), 1);
  // Colours stay; every alpha starts at the start value.
  for (Texel t : {Texel{0, 0}, Texel{39, 29}, Texel{17, 4}}) {
    const engine::Color32 c = painting->texture()->GetPixel32(t.first, t.second);
    const engine::Color32 source = SourceColour(t.first, t.second);
    // The source is opaque, so alpha is set to 255 here to compare the colour channels alone; the
    // start alpha is checked on its own, 0.5 becoming 128.
    EXPECT_EQ((engine::Color32{c.r, c.g, c.b, 255}), source);
    EXPECT_EQ(c.a, 128);
  }

  Press({20, 15});
  MoveTo({30, 20});
  Release();
  // Covers the second way of writing alpha, after the stroke, so that both are held against the
  // untouched asset.
  painting->FillAllTexture();
  EXPECT_EQ(Uncovered().size(), 40u * 30u);
  EXPECT_EQ(painting->texture()->GetPixel32(5, 6), SourceColour(5, 6));
  const std::vector<uint8_t> after(original->GetRawTextureData().begin(), original->GetRawTextureData().end());
  EXPECT_EQ(before, after);
}

TEST_F(PaintingAlphaTest, APressUncoversOneDiscOfTheStrokeRadius) {
  for (int radius : {30, 7, 1}) {
    SCOPED_TRACE(radius);
    Picture(100, 100, radius, 1.0f);
    const int uploads = painting->texture()->updateCount();
    Press({50, 40});
    const Texels disc = Disc({50, 40}, radius, 100, 100);
    EXPECT_EQ(Uncovered(), disc);
    EXPECT_EQ(painting->currentCountPixels(), static_cast<int>(disc.size()));
    EXPECT_GT(painting->texture()->updateCount(), uploads);
    // Uncovering keeps the picture's colour.
    EXPECT_EQ(painting->texture()->GetPixel32(50 - radius, 40), SourceColour(50 - radius, 40));
    Release();
    engine::Destroy(object);
    World::Step(kFrame);
  }
}

TEST_F(PaintingAlphaTest, APressHeldWithoutMovingNeverFinishesHoweverLargeTheDisc) {
  Picture(100, 100);
  Press({50, 50});
  const int disc = static_cast<int>(Disc({50, 50}, 30, 100, 100).size());
  // Makes sure the case means something: 20 % of 100 x 100 is 2000, so the disc alone is already
  // past the share.
  ASSERT_GT(disc, 2000);
  for (int i = 0; i < 30; ++i) World::Step(kFrame);
  Release();
  EXPECT_EQ(painting->currentCountPixels(), disc);
  EXPECT_FALSE(painting->finished());
  EXPECT_EQ(finishedEvents, 0);
  EXPECT_TRUE(collider->enabled());
  // Release puts the previous point back to (0, 0), which stands for no previous point. Without
  // that, the next press would walk from the old stroke to the new one.
  EXPECT_EQ(painting->previousMouseClickPosition(), (Vector2{0, 0}));

  // The first step of a walk after that finishes it.
  Press({60, 50});
  EXPECT_EQ(finishedEvents, 0);
  // The share is checked on the steps of a walk, not on a press, so moving by one texel is enough
  // to finish.
  MoveTo({61, 50});
  EXPECT_EQ(finishedEvents, 1);
  EXPECT_TRUE(painting->finished());
  EXPECT_FALSE(collider->enabled());
}

TEST_F(PaintingAlphaTest, APressAtTexelZeroReadsAsNoPreviousPointAndDrawsNothing) {
  Picture(40, 30, 5);
  Press({0, 0});
  EXPECT_EQ(painting->currentMouseClickPosition(), (Vector2{0, 0}));
  EXPECT_EQ(painting->currentCountPixels(), 0);
  EXPECT_TRUE(Uncovered().empty());
  Release();
  Press({1, 0});
  // One coordinate other than zero is enough for the press to count as a point, and the disc is
  // cut off at the picture's edges.
  EXPECT_EQ(Uncovered(), Disc({1, 0}, 5, 40, 30));
}

TEST_F(PaintingAlphaTest, StrokesAtTheEdgesUncoverOnlyWhatLiesInsideThePicture) {
  struct Case {
    Texel press;
    bool draws;
  };
  // Radius 5 on 40 x 30: a press up to one radius off the picture draws the
  // part of its disc inside; further off nothing.
  const std::vector<Case> cases = {{{-3, -3}, true},  {{42, 15}, true},  {{20, 33}, true},  {{39, 29}, true},
                                   {{-5, 10}, false}, {{-6, 10}, false}, {{46, 15}, false}, {{20, 36}, false}};
  // The limits follow from the half-open disc. A press at column -5 covers columns -10 to -1 and
  // misses the picture, while one at 42 covers 37 to 46 and shows the part up to 39.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.press.first << ", " << c.press.second);
    Picture(40, 30, 5, 1.0f);
    Press(c.press);
    const Texels uncovered = Uncovered();
    EXPECT_EQ(uncovered, c.draws ? Disc(c.press, 5, 40, 30) : Texels{});
    EXPECT_EQ(!uncovered.empty(), c.draws);
    EXPECT_EQ(painting->currentCountPixels(), static_cast<int>(uncovered.size()));
    Release();
    engine::Destroy(object);
    World::Step(kFrame);
  }
}

TEST_F(PaintingAlphaTest, AWalkAcrossAndBeyondTheEdgesCountsOnlyTexelsInside) {
  Picture(40, 30, 6, 1.0f);
  // Both walks start and end off the picture and cross each other inside it. A count equal to the
  // number of distinct texels shows that nothing outside was counted and nothing was counted
  // twice.
  painting->FillCompoundPoints({-12, -9}, {52, 41});
  painting->FillCompoundPoints({45, 2}, {-8, 27});
  const Texels uncovered = Uncovered();
  EXPECT_FALSE(uncovered.empty());
  EXPECT_EQ(painting->currentCountPixels(), static_cast<int>(uncovered.size()));
  EXPECT_TRUE(uncovered.count({0, 0}) && uncovered.count({39, 29}));
}

// The outline walk alone (radius 0: a disc draws nothing and an outline its
// centre), so the texels uncovered are the walk's own.
TEST_F(PaintingAlphaTest, TheWalkStepsTexelByTexelFromOnePointToTheOtherBothIncluded) {
  struct Case {
    Texel from, to;
  };
  const std::vector<Case> cases = {{{10, 10}, {13, 10}}, {{13, 10}, {10, 10}}, {{10, 10}, {13, 12}},
                                   {{13, 12}, {10, 10}}, {{5, 20}, {5, 3}},    {{20, 5}, {2, 9}},
                                   {{3, 4}, {25, 5}},    {{25, 26}, {24, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.first << "," << c.from.second << " to " << c.to.first << ","
                                    << c.to.second);
    Picture(30, 30, 0, 1.0f);
    painting->FillCompoundPoints({static_cast<float>(c.from.first), static_cast<float>(c.from.second)},
                                 {static_cast<float>(c.to.first), static_cast<float>(c.to.second)});
    const Texels walk = Uncovered();
    const int dx = std::abs(c.to.first - c.from.first), dy = std::abs(c.to.second - c.from.second);
    // Each step changes one coordinate by one, never both. From (10, 10) to (13, 12) that is 3 + 2
    // + 1 = 6 texels, where a walk with diagonal steps would need 4.
    EXPECT_EQ(static_cast<int>(walk.size()), dx + dy + 1);
    EXPECT_TRUE(walk.count(c.from));
    EXPECT_TRUE(walk.count(c.to));
    // Never outside the box of the two points (no overshoot), and one chain.
    for (Texel t : walk) {
      EXPECT_GE(t.first, std::min(c.from.first, c.to.first));
      EXPECT_LE(t.first, std::max(c.from.first, c.to.first));
      EXPECT_GE(t.second, std::min(c.from.second, c.to.second));
      EXPECT_LE(t.second, std::max(c.from.second, c.to.second));
    }
    // Flood fill from the start through side neighbours, without diagonals. If it reaches the
    // whole walk there is no break, and together with the length above this leaves a single
    // shortest chain.
    Texels reached{c.from};
    std::queue<Texel> open;
    open.push(c.from);
    while (!open.empty()) {
      const Texel t = open.front();
      open.pop();
      for (Texel n : {Texel{t.first + 1, t.second}, Texel{t.first - 1, t.second}, Texel{t.first, t.second + 1},
                      Texel{t.first, t.second - 1}})
        if (walk.count(n) && reached.insert(n).second) open.push(n);
    }
    EXPECT_EQ(reached, walk);
    engine::Destroy(object);
    World::Step(kFrame);
  }
}

TEST_F(PaintingAlphaTest, AnOutlineOfRadiusZeroUncoversExactlyItsCentre) {
  Picture(20, 20, 0, 1.0f);
  // Fractions are cut off, not rounded: 7.8 becomes column 7.
  painting->DrawPointOutline({7.8f, 3.2f}, 0);
  EXPECT_EQ(Uncovered(), (Texels{{7, 3}}));
  EXPECT_EQ(painting->currentCountPixels(), 1);
}

// Every texel closer to the finger's path than the stroke radius shows,
// whatever the direction and however far the pointer went in one frame.
TEST_F(PaintingAlphaTest, AStrokeLeavesNoGapAlongThePointersPath) {
  struct Case {
    Texel from, to;
    int radius;
  };
  const std::vector<Case> cases = {{{30, 60}, {170, 60}, 30},  {{170, 60}, {30, 60}, 30},  {{40, 20}, {160, 100}, 30},
                                   {{160, 100}, {40, 20}, 30}, {{100, 10}, {90, 110}, 30}, {{20, 100}, {180, 30}, 9},
                                   {{150, 30}, {60, 90}, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.first << "," << c.from.second << " to " << c.to.first << ","
                                    << c.to.second << " r " << c.radius);
    Picture(200, 120, c.radius, 1.0f);
    Press(c.from);
    // The whole distance, up to about 144 texels, is covered in a single frame, so the picture has
    // to fill in the points between.
    MoveTo(c.to);
    Release();
    const float ax = c.from.first, ay = c.from.second, bx = c.to.first, by = c.to.second;
    const float length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    int gaps = 0;
    for (int x = 0; x < 200; ++x)
      for (int y = 0; y < 120; ++y) {
        // How far along the path its nearest point to the texel lies, from 0 to 1. Clamping makes
        // texels beyond either end measure to that end, which gives the stroke round caps.
        const float t = std::clamp(((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / length2, 0.0f, 1.0f);
        const float px = ax + t * (bx - ax) - x, py = ay + t * (by - ay) - y;
        // One texel of slack for rounding at the rim. With radius 30 on the path along row 60,
        // texel (100, 88) is 28 away and must show; (100, 89) is 29 away and is not checked.
        if (px * px + py * py < (c.radius - 1) * (c.radius - 1) && !Opaque(x, y)) ++gaps;
      }
    EXPECT_EQ(gaps, 0);
    engine::Destroy(object);
    World::Step(kFrame);
  }
}

TEST_F(PaintingAlphaTest, FinishesOnceAtTheFirstWalkStepPastTheShareWithItsStrokesUploaded) {
  // 10 x 10 at 20 %: more than 20 texels. Radius 0: one texel per step.
  Picture(10, 10, 0);
  int uploadsAtFinish = -1;
  bool lastStrokeShown = false;
  // Reads the state from within the event, which is how the test sees that the last stroke was
  // drawn and uploaded before listeners were told.
  painting->OnPaintingFinishedEvent.Add(PaintingAlpha::OnElementsFound([&] {
    uploadsAtFinish = painting->texture()->updateCount();
    lastStrokeShown = Opaque(3, 0);
  }));
  painting->FillCompoundPoints({1, 0}, {1, 9});
  painting->FillCompoundPoints({2, 0}, {2, 9});
  // Two full columns of ten reach the share exactly, and that does not finish yet: the count has
  // to exceed it.
  EXPECT_EQ(painting->currentCountPixels(), 20);
  EXPECT_EQ(finishedEvents, 0);
  EXPECT_TRUE(collider->enabled());

  const int uploads = painting->texture()->updateCount();
  painting->FillCompoundPoints({3, 0}, {3, 9});
  EXPECT_EQ(finishedEvents, 1);
  EXPECT_EQ(painting->currentCountPixels(), 21);
  // The walk stops at the step that finishes, so the other nine texels of this column stay
  // covered.
  EXPECT_FALSE(Opaque(3, 1));
  EXPECT_FALSE(collider->enabled());
  EXPECT_TRUE(lastStrokeShown);
  EXPECT_GT(uploadsAtFinish, uploads);

  // Called directly, so the disabled collider does not hold it back; what is checked is that the
  // event is not raised again. The count for the next check is taken after this call.
  painting->FillCompoundPoints({4, 0}, {4, 9});
  EXPECT_EQ(finishedEvents, 1);
  // With its collider off the picture no longer follows the pointer.
  const int count = painting->currentCountPixels();
  Press({6, 5});
  MoveTo({8, 5});
  EXPECT_EQ(painting->currentCountPixels(), count);
}

TEST_F(PaintingAlphaTest, AStrokeOnATurnedPictureUncoversWhereItIsTouched) {
  Picture(100, 100, 3, 1.0f);
  object->transform().SetLocalEulerAngles({0, 0, 90});
  // Texel (79, 49) lies 0.3 units right of the centre; turned a quarter
  // left, it shows 0.3 units above it.
  const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({0, 0.3f, 0});
  // ScreenOf assumes an unturned picture, so the point is worked out by hand. Locally the texel
  // lies at (-0.5 + 0.80, -0.5 + 0.50) = (0.3, 0), which a quarter turn to the left carries to (0,
  // 0.3).
  Pointer::Press({screen.x, screen.y});
  World::Step(kFrame);
  EXPECT_EQ(painting->currentMouseClickPosition(), (Vector2{79, 49}));
  EXPECT_EQ(Uncovered(), Disc({79, 49}, 3, 100, 100));
}

TEST_F(PaintingAlphaTest, APictureWithoutATextureLogsAndStops) {
  for (bool deadTexture : {false, true}) {
    SCOPED_TRACE(deadTexture);
    // A new capture in each round, so the message of the first round cannot satisfy the second.
    engine::LogCapture log;
    engine::SceneObject* picture = engine::SceneObject::Create("Broken");
    auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
    // The first round has no sprite at all; in this one there is a sprite, but its texture has
    // been destroyed.
    if (deadTexture) {
      engine::Ref<engine::Texture2D> texture = engine::Texture2D::Create(8, 8);
      renderer->SetSprite(engine::Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}));
      engine::DestroyImmediate(texture.get());
    }
    picture->AddComponent<engine::BoxCollider2D>();
    auto* broken = picture->AddComponent<PaintingAlpha>();
    World::Step(kFrame);
    EXPECT_TRUE(log.Contains("PaintingAlpha: the picture of Broken has no readable texture"));
    EXPECT_FALSE(broken->enabled());
    EXPECT_FALSE(broken->texture());
    // Starts at the centre of the screen, where the picture lies, and the frames after it let the
    // drag play out.
    Pointer::Drag({400, 300}, {420, 310}, 3);
    World::RunFrames(6, kFrame);
    // The public methods can still be called on the disabled component, and must then do nothing
    // instead of touching the texture that is not there.
    broken->FillCompoundPoints({1, 1}, {5, 5});
    broken->FillAllTexture();
    EXPECT_EQ(broken->currentCountPixels(), 0);
    EXPECT_EQ(log.OfType(engine::LogType::Exception).size(), 0u);
    engine::Destroy(picture);
    World::Step(kFrame);
  }
}

}  // namespace
}  // namespace gametest
