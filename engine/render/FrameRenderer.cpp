#include "engine/core/CachedCast.h"
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <type_traits>

#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine {
namespace {

struct SpriteDraw {
  SpriteRenderer* renderer;
  int layer;
  int order;
  float z;
};

// The sprite renderers that draw, in drawing order.
std::vector<SpriteDraw> SortedSprites() {
  std::vector<SpriteDraw> draws;
  for (SpriteRenderer* renderer : World::AllComponentsOf<SpriteRenderer>()) {
    if (renderer->destroying() || !renderer->isActiveAndEnabled()) continue;
    Sprite* sprite = renderer->sprite().get();
    if (!sprite || !sprite->texture() || renderer->color().a <= 0) continue;
    draws.push_back({renderer, std::max(0, SortingLayer::GetLayerValueFromName(renderer->sortingLayerName())),
                     renderer->sortingOrder(), renderer->transform().position().z});
  }
  std::stable_sort(draws.begin(), draws.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.z > b.z;
  });
  return draws;
}

// From a sprite's own pixels (origin at its rectangle's lower left) to the
// world, through pixels per unit, the pivot, the flips and the transform.
Affine2 SpriteToWorld(const SpriteRenderer& renderer, const Sprite& sprite) {
  const Transform& t = renderer.transform();
  Vector3 points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  t.TransformPoints(points, 3);
  const Vector3 o = points[0];
  const Vector3 ex = points[1] - o;
  const Vector3 ey = points[2] - o;
  const Affine2 world{ex.x, ex.y, ey.x, ey.y, o.x, o.y};
  const float unit = 1 / sprite.pixelsPerUnit();
  const float fx = renderer.flipX() ? -unit : unit, fy = renderer.flipY() ? -unit : unit;
  const Vector2 pivot = sprite.pivotPixels();
  const Affine2 local{fx, 0, 0, fy, -pivot.x * fx, -pivot.y * fy};
  return world * local;
}

bool Clears(const Camera& camera) { return camera.clearFlags() == CameraClearFlags::SolidColor; }

// `cleared`: the surface already shows the camera's background.
void DrawCamera(Raster& raster, const Camera& camera, const std::vector<SpriteDraw>& sprites, int scale, bool cleared) {
  if (Clears(camera) && !cleared) raster.Clear(camera.backgroundColor());
  const float size = camera.orthographicSize();
  if (size > 0) {
    const Vector3 centre = camera.transform().position();
    const float k = static_cast<float>(raster.height()) / (2 * size);  // pixels per world unit
    const Affine2 worldToScreen{k, 0, 0, k, static_cast<float>(raster.width()) / 2 - centre.x * k,
                                static_cast<float>(raster.height()) / 2 - centre.y * k};
    for (const SpriteDraw& draw : sprites) {
      const Sprite& sprite = *draw.renderer->sprite();
      raster.DrawTexture(*sprite.texture(), sprite.rect(), worldToScreen * SpriteToWorld(*draw.renderer, sprite),
                         draw.renderer->color(), raster.bounds(), KeepAll{});
    }
  }
  if (const auto* blur = camera.GetComponent<BlurEffect>(); blur && blur->isActiveAndEnabled())
    raster.BoxBlur(static_cast<int>(std::lround(blur->blurSize() * static_cast<float>(scale))));
}

Rect Scaled(Rect r, int scale) {
  const auto s = static_cast<float>(scale);
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// Draws the image's sprite through `keep`, or its colour where no sprite.
template <class Keep>
void DrawImage(Raster& raster, const Image& image, Rect rect, Color color, PixelRect clip, const Keep& keep) {
  Sprite* sprite = image.sprite().get();
  if (!sprite || !sprite->texture()) {
    if constexpr (std::is_same_v<Keep, KeepAll>) raster.FillRect(PixelRect::Covering(rect).Intersect(clip), color);
    else raster.FillWhere(PixelRect::Covering(rect).Intersect(clip), color, keep);
    return;
  }
  const Rect source = sprite->rect();
  Rect target = rect;
  if (image.preserveAspect() && source.width > 0 && source.height > 0 && rect.width > 0 && rect.height > 0) {
    const float fit = std::min(rect.width / source.width, rect.height / source.height);
    target = {rect.x + (rect.width - source.width * fit) / 2, rect.y + (rect.height - source.height * fit) / 2,
              source.width * fit, source.height * fit};
  }
  const Affine2 toScreen{target.width / source.width, 0, 0, target.height / source.height, target.x, target.y};
  raster.DrawTexture(*sprite->texture(), source, toScreen, color, clip, keep);
}

// The per-pixel test of a partly filled image: Image::FillContains at the
// pixel centre.
class FillTest {
 public:
  FillTest(const Image& image, Rect rect) : image_(image), rect_(rect) {
    radial_ = image.fillMethod() == Image::FillMethod::Radial360;
    if (!radial_) return;
    // A radial fill keeps the sector from the start direction through the
    // swept angle. A pixel clearly away from both of the sector's edge lines
    // is decided by which side of them it lies; only those near an edge take
    // the angle itself (the margin is far beyond the angle's rounding).
    start_ = image.radialStart();
    clockwise_ = image.fillClockwise();
    swept_ = image.fillAmount() * 2 * std::numbers::pi_v<float>;
    cos_ = std::cos(swept_);
    sin_ = std::sin(swept_);
  }

  bool operator()(int x, int y) const {
    const Vector2 point{static_cast<float>(x) + 0.5f - rect_.x, static_cast<float>(y) + 0.5f - rect_.y};
    const Vector2 size{rect_.width, rect_.height};
    if (radial_) {
      const Vector2 v{point.x - size.x / 2, point.y - size.y / 2};
      // Towards the sweep of the start line, and before the end line.
      float across = start_.x * v.y - start_.y * v.x;
      if (clockwise_) across = -across;
      const float along = start_.x * v.x + start_.y * v.y;
      const float before = along * sin_ - across * cos_;
      const float margin = kMargin * (std::fabs(v.x) + std::fabs(v.y));
      if (margin > 0 && std::fabs(across) > margin && std::fabs(before) > margin)
        return swept_ <= std::numbers::pi_v<float> ? across > 0 && before > 0 : across > 0 || before > 0;
    }
    return image_.FillContains(point, size);
  }

 private:
  static constexpr float kMargin = 1e-3f;
  const Image& image_;
  Rect rect_;
  bool radial_ = false, clockwise_ = false;
  Vector2 start_;
  float swept_ = 0, cos_ = 1, sin_ = 0;
};

void DrawImage(Raster& raster, const Image& image, Rect rect, Color color, PixelRect clip) {
  // Only a partly filled image needs its per-pixel test.
  if (image.type() != Image::Type::Filled || image.fillAmount() >= 1) {
    DrawImage(raster, image, rect, color, clip, KeepAll{});
    return;
  }
  if (image.fillAmount() <= 0) return;
  DrawImage(raster, image, rect, color, clip, FillTest(image, rect));
}

// Draws laid out glyphs as one run with the rectangle's lower left at
// `origin` surface pixels, each in its own colour or all in `color` when
// given; `bold` draws each glyph again at each of that many pixels to the
// right. The one way glyphs are drawn: an effect around a text draws it
// again at an offset in its own colour.
void DrawGlyphRun(Raster& raster, const Font& font, const TextLayout& layout, Vector2 origin, PixelRect clip, int bold,
                  std::optional<Color> color = std::nullopt) {
  const int originX = static_cast<int>(std::lround(origin.x)), originY = static_cast<int>(std::lround(origin.y));
  std::vector<GlyphDraw> run;
  run.reserve(layout.glyphs.size() * static_cast<size_t>(bold + 1));
  for (const PlacedGlyph& placed : layout.glyphs) {
    const Font::Glyph& glyph = font.GetGlyph(placed.codepoint, placed.size);
    if (glyph.coverage.empty()) continue;
    const int x = originX + static_cast<int>(placed.pen.x) + glyph.left;
    const int top = originY + static_cast<int>(placed.pen.y) + glyph.top - 1;
    for (int dx = 0; dx <= bold; ++dx) run.push_back({&glyph, x + dx, top, color.value_or(placed.color)});
  }
  raster.DrawGlyphs(run, clip);
}

// A text's outline: its laid out glyphs again in the outline's colour,
// shifted diagonally each way, drawn before the text itself.
void DrawOutline(Raster& raster, const Font& font, const TextLayout& layout, Vector2 origin, PixelRect clip,
                 const Outline& outline, float alpha, int scale) {
  Color shade = outline.effectColor();
  shade.a *= alpha;
  if (shade.a <= 0) return;
  const Vector2 d = outline.effectDistance() * static_cast<float>(scale);
  for (const Vector2 offset : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
    DrawGlyphRun(raster, font, layout, origin + offset, clip, 0, shade);
}

void DrawText(Raster& raster, const Text& text, Rect rect, Color color, PixelRect clip, int scale) {
  if (text.text().empty()) return;
  Ref<Font> font = text.font() ? text.font() : Font::Builtin("Arial.ttf");
  TextLayoutSettings settings = TextLayoutSettings::Of(text);
  settings.fontSize *= scale;
  settings.minSize *= scale;
  settings.maxSize *= scale;
  settings.color = color;
  const TextLayout layout = LayoutText(*font, text.text(), {rect.width, rect.height}, settings);
  if (const auto* outline = text.GetComponent<Outline>(); outline && outline->isActiveAndEnabled())
    DrawOutline(raster, *font, layout, {rect.x, rect.y}, clip, *outline, color.a, scale);
  DrawGlyphRun(raster, *font, layout, {rect.x, rect.y}, clip, 0);
}

void DrawUi(Raster& raster, int scale) {
  for (const UiDrawItem& item : UiDrawOrder::Collect()) {
    if (!item.shown || item.canvas->renderMode() == RenderMode::WorldSpace) continue;
    Color color = item.graphic->color();
    color.a *= item.groupAlpha;
    if (color.a <= 0) continue;
    const Rect rect = Scaled(item.rect, scale);
    const PixelRect clip = item.clipped ? PixelRect::Covering(Scaled(item.clip, scale)) : raster.bounds();
    if (const auto* image = CachedCast<const Image>(item.graphic)) DrawImage(raster, *image, rect, color, clip);
    else if (const auto* text = CachedCast<const Text>(item.graphic)) DrawText(raster, *text, rect, color, clip, scale);
  }
}

// The last immediate-mode GUI pass, over everything else. Its rectangles
// have their origin at the screen's top left.
void DrawGui(Raster& raster, int scale) {
  const auto toSurface = [&](Rect r) {
    return Scaled({r.x, static_cast<float>(Screen::height()) - r.yMax(), r.width, r.height}, scale);
  };
  Ref<Font> font;
  for (const GuiDrawCommand& command : Gui::lastDrawCommands()) {
    const PixelRect clip = PixelRect::Covering(toSurface(command.clip)).Intersect(raster.bounds());
    const Rect rect = toSurface(command.rect);
    if (command.kind == GuiDrawCommand::Kind::Fill) {
      raster.FillRect(PixelRect::Covering(rect).Intersect(clip), command.color);
      continue;
    }
    if (!font) font = Font::Builtin("Arial.ttf");
    TextLayoutSettings settings;
    settings.fontSize = command.style.fontSize * scale;
    settings.alignment = command.style.alignment;
    settings.richText = command.style.richText;
    settings.horizontalOverflow = command.style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.color = command.color;
    const TextLayout layout = LayoutText(*font, command.text, {rect.width, rect.height}, settings);
    DrawGlyphRun(raster, *font, layout, {rect.x, rect.y}, clip, command.style.bold ? scale : 0);
  }
}

}  // namespace

image::Pixels FrameRenderer::Draw(int scale) {
  image::Pixels frame;
  DrawInto(frame, scale);
  return frame;
}

void FrameRenderer::DrawInto(image::Pixels& frame, int scale) {
  const int limit = std::max(1, image::kMaxSide / std::max(Screen::width(), Screen::height()));
  scale = std::clamp(scale, 1, std::min(8, limit));
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  // The surface starts as the first camera's background when it clears.
  const bool firstClears = !cameras.empty() && Clears(*cameras.front());
  Raster raster(frame, Screen::width() * scale, Screen::height() * scale,
                firstClears ? cameras.front()->backgroundColor() : Color{0, 0, 0, 1});
  if (!cameras.empty()) {
    const std::vector<SpriteDraw> sprites = SortedSprites();
    for (size_t i = 0; i < cameras.size(); ++i) DrawCamera(raster, *cameras[i], sprites, scale, i == 0 && firstClears);
  }
  DrawUi(raster, scale);
  DrawGui(raster, scale);
}

Color32 FrameRenderer::PixelAt(const image::Pixels& frame, int x, int y) {
  if (frame.width <= 0 || frame.height <= 0) return {0, 0, 0, 0};
  x = std::clamp(x, 0, frame.width - 1);
  y = std::clamp(y, 0, frame.height - 1);
  const size_t at = (static_cast<size_t>(frame.height - 1 - y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 4;
  return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2], frame.rgba[at + 3]};
}

}  // namespace engine
