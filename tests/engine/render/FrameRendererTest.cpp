/*
 * Builds small scenes of sprites, cameras and canvases, draws them with FrameRenderer::Draw and
 * compares single pixels with colours worked out by hand. The fixture fixes the screen and the
 * main camera so that world units turn into pixels by a simple factor, and its helpers place
 * sprites in world units and UI children in screen pixels. Draw shows the scene as it stands at
 * the call, so the tests change a property and draw again. Pixel y counts upwards from the bottom,
 * like screen points.
 */
#include "engine/render/FrameRenderer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The sky differs from the other constants, so finding it at a point shows that nothing was drawn
// there.
constexpr Color32 kSky{20, 40, 200, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// A 200 x 100 screen seen by a camera of size 5 at the origin: 10 pixels a
// world unit, the world origin at screen point (100, 50).
class FrameRendererTest : public ::testing::Test {
 protected:
  FrameRendererTest() {
    Screen::SetResolution(200, 100);
    // The list is in drawing order: sprites on a later layer cover those on an earlier one. Tests
    // refer to these names.
    SortingLayer::SetLayers({"Default", "Intermediate", "UI", "Foreground"});
    SceneObject* object = SceneObject::Create("Main Camera");
    object->SetTag("MainCamera");
    // Ten units in front of the z 0 plane, where most sprites are placed. A larger z is therefore
    // farther away.
    object->transform().SetPosition({0, 0, -10});
    camera_ = object->AddComponent<Camera>();
    camera_->SetBackgroundColor(kSky);
  }

  // A flat sprite of `units` world units (100 pixels a unit) at `position`.
  static SpriteRenderer* Flat(const std::string& name, Vector2 units, Vector3 position, Color32 color = kWhite) {
    Ref<Texture2D> texture =
        Texture2D::CreateFlat(static_cast<int>(units.x * 100), static_cast<int>(units.y * 100), color);
    // The pivot in the middle makes `position` the sprite's centre: {2, 1} units at {3, 1} span x
    // 2 to 4 and y 0.5 to 1.5.
    Ref<Sprite> sprite = Sprite::Create(texture, {0, 0, units.x * 100, units.y * 100}, {0.5f, 0.5f});
    SceneObject* object = SceneObject::Create(name);
    object->transform().SetPosition(position);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    return renderer;
  }

  // A screen canvas, and UI children placed by their lower left corner in screen pixels.
  static RectTransform* MakeCanvas(int sortingOrder = 0) {
    SceneObject* root = SceneObject::CreateUI("Canvas");
    root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return root->rectTransform();
  }
  static RectTransform* Child(Transform* parent, const std::string& name, Rect screen) {
    SceneObject* object = SceneObject::CreateUI(name);
    RectTransform* rect = object->rectTransform();
    rect->SetParent(parent, false);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    // The parent must be a RectTransform that has already been placed, since its world rectangle
    // is read here and the child does not correct itself to the screen later.
    const Rect parentRect = dynamic_cast<RectTransform*>(parent)->worldRect();
    // With anchors and pivot in the lower left corner, this is the offset from the parent's lower
    // left corner. Subtracting the parent's position lets callers give screen pixels at any depth:
    // a child at 130, 20 under a panel at 100, 10 gets the offset 30, 10.
    rect->SetAnchoredPosition({screen.x - parentRect.x, screen.y - parentRect.y});
    rect->SetSizeDelta({screen.width, screen.height});
    return rect;
  }
  static Image* Panel(Transform* parent, const std::string& name, Rect screen, Color color) {
    Image* image = Child(parent, name, screen)->gameObject().AddComponent<Image>();
    image->SetColor(color);
    return image;
  }

  static Color32 At(const image::Pixels& frame, int x, int y) { return FrameRenderer::PixelAt(frame, x, y); }

  // Screen points and the colour each must show.
  struct Probe {
    int x, y;
    Color32 color;
  };
  static void ExpectPixels(const image::Pixels& frame, std::initializer_list<Probe> probes) {
    // EXPECT lets the remaining probes run after a mismatch, and the message names the point.
    for (const Probe& p : probes) EXPECT_EQ(At(frame, p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
  }

  // The scene object owns the camera. A test that destroys that object must not use this pointer
  // afterwards.
  Camera* camera_ = nullptr;
};

TEST_F(FrameRendererTest, ASpriteFillsItsBoundsInItsTintAndNothingOutside) {
  SpriteRenderer* sprite = Flat("Box", {2, 1}, {3, 1, 0});
  sprite->SetColor({1, 0, 0, 1});
  const image::Pixels frame = FrameRenderer::Draw();
  ASSERT_EQ(frame.width, 200);
  ASSERT_EQ(frame.height, 100);

  // The box spans world x 2 to 4 and y 0.5 to 1.5, which at 10 pixels a unit from (100, 50) is 120
  // to 140 and 55 to 65. The upper edges are exclusive: 139 and 64 are the last filled pixels, and
  // the loops check the ring just outside.
  const Bounds bounds = sprite->bounds();
  const Vector3 low = camera_->WorldToScreenPoint(bounds.min());
  const Vector3 high = camera_->WorldToScreenPoint(bounds.max());
  EXPECT_FLOAT_EQ(low.x, 120);
  EXPECT_FLOAT_EQ(low.y, 55);
  EXPECT_FLOAT_EQ(high.x, 140);
  EXPECT_FLOAT_EQ(high.y, 65);
  for (int x = 120; x < 140; ++x) {
    EXPECT_EQ(At(frame, x, 55), kRed) << x;
    EXPECT_EQ(At(frame, x, 64), kRed) << x;
    EXPECT_EQ(At(frame, x, 54), kSky) << x;
    EXPECT_EQ(At(frame, x, 65), kSky) << x;
  }
  for (int y = 55; y < 65; ++y) {
    EXPECT_EQ(At(frame, 119, y), kSky) << y;
    EXPECT_EQ(At(frame, 140, y), kSky) << y;
  }
}

TEST_F(FrameRendererTest, TexturePixelsAreTintedFlippedAndFollowTheTransform) {
  // Two texels: white on the left, mid grey on the right, 1 unit each.
  Ref<Texture2D> texture = Texture2D::Create(2, 1);
  texture->SetPixel32(0, 0, kWhite);
  texture->SetPixel32(1, 0, {128, 128, 128, 255});
  SceneObject* object = SceneObject::Create("Pair");
  auto* renderer = object->AddComponent<SpriteRenderer>();
  // One pixel per unit and a pivot in the lower left corner: the pair covers screen x 100 to 120
  // and y 50 to 60, ten pixels for each texel.
  renderer->SetSprite(Sprite::Create(texture, {0, 0, 2, 1}, {0, 0}, 1));
  renderer->SetColor({1, 0.5f, 0, 1});

  // The tint multiplies each channel: white gives 255, 127.5 rounded to 128, and 0; grey gives
  // 128, 64 and 0.
  const Color32 bright{255, 128, 0, 255}, dim{128, 64, 0, 255};
  ExpectPixels(FrameRenderer::Draw(), {{105, 55, bright}, {115, 55, dim}, {125, 55, kSky}});

  renderer->SetFlipX(true);  // mirrored about the pivot: now left of the origin
  ExpectPixels(FrameRenderer::Draw(), {{95, 55, bright}, {85, 55, dim}, {105, 55, kSky}});

  renderer->SetFlipX(false);
  object->transform().SetLocalEulerAngles({0, 0, 90});  // now pointing up
  object->transform().SetLocalScale({2, 2, 1});
  // A quarter turn anticlockwise puts the texture's x axis upwards and its y axis to the left. At
  // double scale it covers x 80 to 100 and y 50 to 90, with the first texel in the lower half.
  ExpectPixels(FrameRenderer::Draw(), {{95, 60, bright}, {95, 80, dim}, {105, 60, kSky}, {95, 45, kSky}});
}

TEST_F(FrameRendererTest, SortingLayerThenOrderThenDepthDecideWhatIsOnTop) {
  SpriteRenderer* red = Flat("Red", {2, 2}, {0, 0, 0}, kRed);
  SpriteRenderer* green = Flat("Green", {2, 2}, {0, 0, 0}, kGreen);
  // Both sprites are centred on this pixel, so its colour tells which was drawn last. Each call
  // draws a new frame.
  const auto top = [] { return At(FrameRenderer::Draw(), 100, 50); };
  EXPECT_EQ(top(), kGreen);  // equal keys: the later one on top

  red->SetSortingOrder(1);
  EXPECT_EQ(top(), kRed);
  green->SetSortingOrder(5);
  EXPECT_EQ(top(), kGreen);
  red->SetSortingLayerName("Foreground");  // a later layer wins over any order
  EXPECT_EQ(top(), kRed);
  green->SetSortingLayerName("UI");
  EXPECT_EQ(top(), kRed);
  green->SetSortingLayerName("NoSuchLayer");  // drawn on Default
  red->SetSortingLayerName("Default");
  // Both sprites now share the layer Default and the order 5, which leaves depth to decide.
  red->SetSortingOrder(5);
  green->transform().SetPosition({0, 0, 1});  // farther: drawn first
  EXPECT_EQ(top(), kRed);
  green->transform().SetPosition({0, 0, -1});
  EXPECT_EQ(top(), kGreen);

  green->SetEnabled(false);
  EXPECT_EQ(top(), kRed);
  red->gameObject().SetActive(false);
  EXPECT_EQ(top(), kSky);
  red->gameObject().SetActive(true);
  red->SetColor({1, 0, 0, 0.5f});
  // Red at half strength over the sky: 127.5 + 10 gives 138 after rounding, and the sky's green
  // and blue are halved to 20 and 100.
  EXPECT_EQ(top(), (Color32{138, 20, 100, 255}));  // half over the sky
}

TEST_F(FrameRendererTest, CamerasClearByDepthAndBlurWhenAsked) {
  // The two sprites meet at screen x 100: Left covers 50 to 100 and Right 100 to 150. That leaves
  // a sharp edge between pixels 99 and 100 for the blur to soften, and sky at the sides.
  Flat("Left", {5, 10}, {-2.5f, 0, 0}, kBlack);
  Flat("Right", {5, 10}, {2.5f, 0, 0}, kWhite);
  image::Pixels frame = FrameRenderer::Draw();
  EXPECT_EQ(At(frame, 99, 50), kBlack);
  EXPECT_EQ(At(frame, 100, 50), kWhite);
  EXPECT_EQ(At(frame, 10, 50), kSky);

  auto* blur = camera_->gameObject().AddComponent<BlurEffect>();
  blur->SetBlurSize(4);
  frame = FrameRenderer::Draw();
  EXPECT_GT(At(frame, 99, 50).r, 0);
  EXPECT_LT(At(frame, 100, 50).r, 255);
  EXPECT_EQ(At(frame, 80, 50), kBlack);  // beyond the radius
  blur->SetEnabled(false);
  EXPECT_EQ(At(FrameRenderer::Draw(), 99, 50), kBlack);

  // A later camera that clears hides the first; one that keeps the picture draws over it.
  SceneObject* second = SceneObject::Create("Second");
  // So far to the side that it sees neither sprite, and its picture is its background alone.
  second->transform().SetPosition({100, 0, -10});
  auto* overlay = second->AddComponent<Camera>();
  overlay->SetDepth(0);
  overlay->SetBackgroundColor(kGreen);
  EXPECT_EQ(At(FrameRenderer::Draw(), 99, 50), kGreen);
  overlay->SetClearFlags(CameraClearFlags::Depth);
  EXPECT_EQ(At(FrameRenderer::Draw(), 99, 50), kBlack);
  overlay->SetDepth(-2);  // now it draws first and the main camera clears over it
  overlay->SetClearFlags(CameraClearFlags::SolidColor);
  // This point lies outside both sprites, so it shows the background of whichever camera cleared
  // last.
  EXPECT_EQ(At(FrameRenderer::Draw(), 10, 50), kSky);

  DestroyImmediate(&camera_->gameObject());
  DestroyImmediate(second);
  EXPECT_EQ(At(FrameRenderer::Draw(), 99, 50), kBlack);  // no camera: black
  EXPECT_EQ(At(FrameRenderer::Draw(), 150, 50), kBlack);
}

TEST_F(FrameRendererTest, CanvasesDrawBySortingOrderAndHierarchyOverTheCameras) {
  // Fills the whole 200 x 100 screen with black, so any other colour comes from a canvas.
  Flat("Behind", {20, 10}, {0, 0, 0}, kBlack);
  RectTransform* low = MakeCanvas(0);
  RectTransform* high = MakeCanvas(1);
  // The panel on the higher canvas is created first, so the overlap from 30 to 50 can turn out red
  // through the sorting order alone, not through creation order.
  Panel(high, "HighRed", {10, 10, 40, 40}, {1, 0, 0, 1});
  Panel(low, "LowGreen", {30, 30, 40, 40}, {0, 1, 0, 1});
  image::Pixels frame = FrameRenderer::Draw();
  EXPECT_EQ(At(frame, 40, 40), kRed);  // the overlap: the higher canvas
  EXPECT_EQ(At(frame, 60, 60), kGreen);
  EXPECT_EQ(At(frame, 90, 90), kBlack);

  // Inside one canvas: later siblings and children over earlier ones.
  Image* first = Panel(low, "First", {100, 10, 40, 40}, {1, 1, 1, 1});
  Image* second = Panel(low, "Second", {120, 10, 40, 40}, {0, 0, 1, 1});
  // Lies within both First and Second. As a child of First it is drawn with First's subtree,
  // before Second, although it was created later.
  Panel(&first->transform(), "Child", {130, 20, 5, 5}, {1, 0, 0, 1});
  frame = FrameRenderer::Draw();
  EXPECT_EQ(At(frame, 125, 30), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(At(frame, 132, 22), (Color32{0, 0, 255, 255}));  // the child's parent is under Second
  second->transform().SetAsFirstSibling();
  frame = FrameRenderer::Draw();
  EXPECT_EQ(At(frame, 125, 30), kWhite);
  EXPECT_EQ(At(frame, 132, 22), kRed);

  first->SetEnabled(false);  // its children still draw
  frame = FrameRenderer::Draw();
  EXPECT_EQ(At(frame, 125, 30), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(At(frame, 132, 22), kRed);
  first->gameObject().SetActive(false);  // its subtree does not
  EXPECT_EQ(At(FrameRenderer::Draw(), 132, 22), (Color32{0, 0, 255, 255}));
  // Switching off the canvas hides everything on it: the overlap shows the lower canvas, and (20,
  // 20), which the red panel alone had covered, shows the sprite behind.
  high->gameObject().GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(At(FrameRenderer::Draw(), 40, 40), kGreen);
  EXPECT_EQ(At(FrameRenderer::Draw(), 20, 20), kBlack);
}

TEST_F(FrameRendererTest, ATextsGlyphsAreInsideItsRectangleOnly) {
  RectTransform* canvas = MakeCanvas();
  Panel(canvas, "Paper", {0, 0, 200, 100}, {1, 1, 1, 1});
  const Rect box{20, 30, 120, 40};
  Text* text = Child(canvas, "Label", box)->gameObject().AddComponent<Text>();
  text->SetFont(Font::Builtin("Arial.ttf"));
  text->SetText("Hello, Ollop");
  text->SetFontSize(18);
  text->SetColor({0, 0, 0, 1});
  text->SetAlignment(TextAnchor::MiddleCenter);

  const image::Pixels frame = FrameRenderer::Draw();
  int inside = 0, outside = 0, leftHalf = 0, rightHalf = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      // Soft edges of the glyphs lighter than mid grey are not counted as ink.
      const bool dark = At(frame, x, y).r < 128;
      if (!dark) continue;
      // The pixel's centre is tested, so that a pixel at the border belongs to exactly one side.
      if (box.Contains({x + 0.5f, y + 0.5f})) {
        ++inside;
        (x < 80 ? leftHalf : rightHalf)++;
      } else {
        ++outside;
      }
    }
  EXPECT_GT(inside, 150);  // strokes of eleven letters
  // Fewer than half of the box's 4800 pixels. The limits are wide so that small differences in how
  // glyphs are drawn do not matter, while a missing text or a filled block still fails.
  EXPECT_LT(inside, 120 * 40 / 2);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(leftHalf, 40);  // centred: ink on both sides
  EXPECT_GT(rightHalf, 40);

  text->SetText("");
  const image::Pixels empty = FrameRenderer::Draw();
  // Row 50 runs through the middle of the box, where the centred text had been.
  for (int x = 0; x < 200; ++x) EXPECT_EQ(At(empty, x, 50), kWhite);
}

TEST_F(FrameRendererTest, AMaskClipsItsChildrenToItsRectangle) {
  RectTransform* canvas = MakeCanvas();
  Image* window = Panel(canvas, "Window", {50, 20, 60, 40}, {1, 1, 1, 1});
  auto* mask = window->gameObject().AddComponent<Mask>();
  // Covers the whole screen, so the red that remains is exactly the shape of the mask: x 50 to 110
  // and y 20 to 60, upper edges excluded.
  Panel(&window->transform(), "Content", {0, 0, 200, 100}, {1, 0, 0, 1});
  Panel(canvas, "Sibling", {0, 0, 20, 20}, {0, 1, 0, 1});  // not under the mask

  ExpectPixels(FrameRenderer::Draw(), {{50, 20, kRed},
                                       {109, 59, kRed},
                                       {49, 30, kSky},
                                       {110, 30, kSky},
                                       {80, 19, kSky},
                                       {80, 60, kSky},
                                       {10, 10, kGreen}});

  // Nested masks clip to both; a hidden mask graphic still clips.
  Image* inner = Panel(&window->transform(), "Inner", {100, 0, 50, 50}, {0, 0, 1, 1});
  inner->gameObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
  Panel(&inner->transform(), "Deep", {0, 0, 200, 100}, {1, 1, 0, 1});
  ExpectPixels(FrameRenderer::Draw(), {{105, 25, {255, 255, 0, 255}},
                                       {115, 25, kSky},
                                       {105, 55, kRed}});  // above the inner mask, inside the outer one

  // Without the outer mask, Content spills out over the screen.
  mask->SetEnabled(false);
  EXPECT_EQ(At(FrameRenderer::Draw(), 10, 80), kRed);
}

TEST_F(FrameRendererTest, CanvasGroupsFadeTheirSubtree) {
  RectTransform* canvas = MakeCanvas();
  Panel(canvas, "Back", {0, 0, 200, 100}, {0, 0, 0, 1});
  Image* panel = Panel(canvas, "Panel", {0, 0, 100, 100}, {1, 1, 1, 1});
  Panel(&panel->transform(), "Inner", {0, 0, 50, 50}, {1, 1, 1, 1});
  auto* outer = panel->gameObject().AddComponent<CanvasGroup>();
  outer->SetAlpha(0.5f);
  image::Pixels frame = FrameRenderer::Draw();
  // White at half alpha over black: 127.5, rounded to 128.
  EXPECT_EQ(At(frame, 75, 75), (Color32{128, 128, 128, 255}));
  // The fade applies to each image separately and not to the subtree as one flattened picture,
  // which would give 128 here as well. The inner white at half alpha goes over the panel's 128:
  // 127.5 + 64 gives 192.
  EXPECT_EQ(At(frame, 25, 25), (Color32{192, 192, 192, 255}));  // half of white twice over
  EXPECT_EQ(At(frame, 150, 50), kBlack);

  auto* inner = panel->transform().GetChild(0)->gameObject().AddComponent<CanvasGroup>();
  inner->SetAlpha(0.5f);  // a quarter for the inner image alone
  outer->SetAlpha(1);
  frame = FrameRenderer::Draw();
  EXPECT_EQ(At(frame, 75, 75), kWhite);
  EXPECT_EQ(At(frame, 25, 25), kWhite);  // half of white over white
  outer->SetAlpha(0.5f);
  // Switches off the panel's image but not the group on the same object, so the inner image is
  // left over black with 0.5 * 0.5 = 0.25 alpha, which gives 64.
  panel->SetEnabled(false);
  EXPECT_EQ(At(FrameRenderer::Draw(), 25, 25), (Color32{64, 64, 64, 255}));
  outer->SetAlpha(0);
  EXPECT_EQ(At(FrameRenderer::Draw(), 25, 25), kBlack);
  outer->SetEnabled(false);  // a disabled group fades nothing
  // With the outer group off, the inner group's half is left: 128.
  EXPECT_EQ(At(FrameRenderer::Draw(), 25, 25), (Color32{128, 128, 128, 255}));
}

TEST_F(FrameRendererTest, ImagesShowTheirSpriteAndTheirFill) {
  RectTransform* canvas = MakeCanvas();
  Ref<Texture2D> texture = Texture2D::Create(2, 2);
  // Row 0 is the bottom of the texture. Stretched to 40 x 40, each texel covers 20 x 20 pixels,
  // and the probes stay well inside them.
  texture->SetPixel32(0, 0, kRed);
  texture->SetPixel32(1, 0, kGreen);
  texture->SetPixel32(0, 1, kWhite);
  texture->SetPixel32(1, 1, kBlack);
  Image* picture = Panel(canvas, "Picture", {0, 0, 40, 40}, {1, 1, 1, 1});
  picture->SetSprite(Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}));
  ExpectPixels(FrameRenderer::Draw(), {{5, 5, kRed}, {35, 5, kGreen}, {5, 35, kWhite}, {35, 35, kBlack}, {45, 5, kSky}});

  Image* bar = Panel(canvas, "Bar", {100, 0, 100, 10}, {1, 1, 1, 1});
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  // The bar starts at x 100 and is 100 wide, so 0.3 fills up to 130. From the right it fills 170
  // to 200.
  bar->SetFillAmount(0.3f);
  image::Pixels frame = FrameRenderer::Draw();
  EXPECT_EQ(At(frame, 129, 5), kWhite);
  EXPECT_EQ(At(frame, 131, 5), kSky);
  bar->SetFillOrigin(Image::kOriginRight);
  frame = FrameRenderer::Draw();
  EXPECT_EQ(At(frame, 129, 5), kSky);
  EXPECT_EQ(At(frame, 171, 5), kWhite);

  // A quarter of a clockwise radial fill from the bottom: the lower left quarter.
  Image* dial = Panel(canvas, "Dial", {100, 40, 40, 40}, {1, 1, 1, 1});
  dial->SetType(Image::Type::Filled);
  dial->SetFillAmount(0.25f);
  ExpectPixels(FrameRenderer::Draw(), {{110, 50, kWhite}, {130, 50, kSky}, {110, 70, kSky}, {130, 70, kSky}});
  // The start stays at the bottom and the sweep turns the other way, so the lower right quarter is
  // filled.
  dial->SetFillClockwise(false);
  frame = FrameRenderer::Draw();
  EXPECT_EQ(At(frame, 130, 50), kWhite);
  EXPECT_EQ(At(frame, 110, 50), kSky);
}

TEST_F(FrameRendererTest, AFilledImageDrawsExactlyThePixelsItsFillContains) {
  RectTransform* canvas = MakeCanvas();
  Panel(canvas, "Back", {0, 0, 200, 100}, {0, 0, 0, 1});
  // The edges lie at .3 and .6, while pixel centres lie at .5, so no centre falls on an edge and
  // the answer does not hang on rounding.
  const Rect box{30.3f, 10.6f, 77, 81};
  Image* dial = Panel(canvas, "Dial", box, {1, 1, 1, 1});
  dial->SetType(Image::Type::Filled);
  // Two methods, five amounts, four origins and two directions make 80 frames, each compared with
  // Image::FillContains. The renderer and that method have to agree, or a change to one has to be
  // carried over to the other.
  for (const auto method : {Image::FillMethod::Radial360, Image::FillMethod::Horizontal})
    for (const float amount : {0.03f, 0.25f, 0.5f, 0.61f, 0.999f})
      for (const int origin : {0, 1, 2, 3})
        for (const bool clockwise : {true, false}) {
          SCOPED_TRACE(std::to_string(amount) + " from " + std::to_string(origin) + (clockwise ? " clockwise" : ""));
          dial->SetFillMethod(method);
          dial->SetFillAmount(amount);
          dial->SetFillOrigin(origin);
          dial->SetFillClockwise(clockwise);
          const image::Pixels frame = FrameRenderer::Draw();
          int wrong = 0, shown = 0;
          for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
              const bool inBox = box.Contains({x + 0.5f, y + 0.5f});
              // FillContains takes the point relative to the image's lower left corner, hence the
              // subtraction.
              const bool want =
                  inBox && dial->FillContains({x + 0.5f - box.x, y + 0.5f - box.y}, {box.width, box.height});
              shown += want;
              // The backdrop is black, so white means the dial was drawn here. Every mismatch is
              // counted, but just the first three of a frame are reported, to keep the output
              // readable.
              if ((At(frame, x, y) == kWhite) != want && ++wrong <= 3) ADD_FAILURE() << "at " << x << ", " << y;
            }
          // Guards against a hollow pass in which both sides agree that nothing is filled.
          EXPECT_GT(shown, 0);
        }
}

TEST_F(FrameRendererTest, ALargerScaleDrawsTheSameFrameFinerAndDrawingChangesNothing) {
  Flat("Box", {2, 1}, {3, 1, 0}, kRed);
  const int frameBefore = Time::frameCount();
  const image::Pixels twice = FrameRenderer::Draw(2);
  ASSERT_EQ(twice.width, 400);
  ASSERT_EQ(twice.height, 200);
  // Each edge is doubled: 120 to 140 becomes 240 to 280 and 55 to 65 becomes 110 to 130, so (279,
  // 129) is the last red pixel.
  ExpectPixels(twice, {{240, 110, kRed}, {279, 129, kRed}, {239, 110, kSky}, {280, 129, kSky}});
  // Drawing must not move time on, so that a picture can be taken between frames without changing
  // the run.
  EXPECT_EQ(Time::frameCount(), frameBefore);
  EXPECT_EQ(FrameRenderer::Draw(100).width, 200 * 8);  // at most eight times
}

}  // namespace
}  // namespace engine
