/*
 * Lets the pointer rub a picture into view by raising texels from a low starting alpha to full
 * opacity. Start swaps the sprite for a private copy, and Update turns the pointer into texel
 * positions and paints the stretch between the last two. Every texel painted this way passes
 * through Uncover, whose count TryFinish compares with the share needed to raise
 * OnPaintingFinishedEvent. Start has to build the copy before it measures the sprite, because
 * SpriteSize reads the sprite on the renderer.
 */
#include "game/minigames/painting/PaintingAlpha.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace QEV {
namespace {

constexpr uint8_t kOpaque = 255;

// Clamps first, then rounds to the nearest byte: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
uint8_t AlphaByte(float alpha) { return static_cast<uint8_t>(std::lround(engine::Clamp01(alpha) * 255.0f)); }

// Vector equality within the engine's tiny tolerance.
bool SamePoint(engine::Vector2 a, engine::Vector2 b) {
  // Compares the squared distance, so points less than 0.00001 apart count as equal.
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy < 1e-10f;
}

// Texel positions that whole-number arithmetic can take: finite and far
// inside the range of int (and of exact integers in a float).
bool Usable(engine::Vector2 p) {
  constexpr float kLimit = 1 << 24;
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kLimit && std::fabs(p.y) < kLimit;
}

}  // namespace

PaintingAlpha::PaintingAlpha(int32_t paintingRadius, float alphaPercentToFinish, float startImageAlpha)
    : _paintingRadius(paintingRadius), _alfaPercentForFinish(alphaPercentToFinish), _startImageAlfa(startImageAlpha) {}

void PaintingAlpha::Start() {
  _spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!_spriteRenderer) {
    engine::Log::Error("PaintingAlpha: " + gameObject().name() + " has no sprite renderer to paint");
    SetEnabled(false);
    return;
  }
  // Only a warning, because Update looks the collider up every frame and starts to react if one is
  // added later.
  if (!Collider())
    engine::Log::Warning("PaintingAlpha: " + gameObject().name() + " has no 2D collider and will not react");
  CreateNewTexture();
  if (!_texture) {
    SetEnabled(false);
    return;
  }
  SpriteSize();
}

void PaintingAlpha::OnDestroy() {
  // The copy belongs to this component alone.
  if (_sprite) engine::Destroy(_sprite.get());
  if (_texture) engine::Destroy(_texture.get());
}

void PaintingAlpha::Update() {
  engine::Collider2D* collider = Collider();
  if (!collider || !collider->enabled() || !_texture) return;
  if (!engine::Camera::main()) {
    if (!_warnedNoCamera)
      engine::Log::Error("PaintingAlpha: no main camera to place the pointer on " + gameObject().name());
    _warnedNoCamera = true;
    return;
  }
  if (engine::Pointer::pressedThisFrame()) {
    // The edges are measured again at each press and kept for the whole stroke, so a picture moved
    // between strokes is still hit correctly.
    SpriteSize();
    // Start and end are the same point on the first frame, so a press paints a single disc and not
    // a line from the previous stroke.
    _previousMouseClickPosition = GetMousePositionOnTexture();
    ChangeTexture();
  } else if (engine::Pointer::held()) {
    // Last frame's end becomes this frame's start, which keeps a fast stroke free of gaps.
    _previousMouseClickPosition = _currentMouseClickPosition;
    ChangeTexture();
  } else if (engine::Pointer::releasedThisFrame()) {
    // FillCompoundPoints takes (0, 0) as no starting point.
    _previousMouseClickPosition = {0, 0};
  }
}

engine::Collider2D* PaintingAlpha::Collider() const { return gameObject().GetComponent<engine::Collider2D>(); }

void PaintingAlpha::CreateNewTexture() {
  engine::Sprite* source = _spriteRenderer ? _spriteRenderer->sprite().get() : nullptr;
  engine::Texture2D* original = source ? source->texture().get() : nullptr;
  if (!original) {
    engine::Log::Error("PaintingAlpha: the picture of " + gameObject().name() + " has no readable texture");
    return;
  }
  const int width = original->width();
  const int height = original->height();
  // Painting goes into a copy, so the original texture, which other sprites may share, keeps its
  // pixels.
  _texture = engine::Texture2D::Create(width, height);
  engine::Texture2D* copy = _texture.get();
  copy->SetName(original->name());
  copy->SetFilterMode(original->filterMode());

  const engine::Vector2 pivotPixels = source->pivotPixels();
  // The pivot is turned from pixels into a fraction of the texture: (64, 32) in a 128 by 128
  // texture becomes (0.5, 0.25).
  const engine::Vector2 pivot{pivotPixels.x / static_cast<float>(width), pivotPixels.y / static_cast<float>(height)};
  _sprite = engine::Sprite::Create(_texture, {0, 0, static_cast<float>(width), static_cast<float>(height)}, pivot,
                                   engine::Sprite::kDefaultPixelsPerUnit, engine::SpriteMeshType::FullRect);
  _sprite->SetName(source->name());
  _spriteRenderer->SetSprite(_sprite);

  // Replaces the alpha of every texel, including ones that were transparent in the original. A
  // value that rounds to 255 leaves Uncover nothing to count, so the finish could not be reached.
  const uint8_t startAlpha = AlphaByte(_startImageAlfa);
  // Ends up as width times height, the total that TryFinish measures the painted share against.
  _countPixels = 0;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      engine::Color32 colour = original->GetPixel32(x, y);
      colour.a = startAlpha;
      copy->SetPixel32(x, y, colour);
      ++_countPixels;
    }
  }
  copy->Apply();
}

// Finds the picture's edges in world units as if it were not rotated; GetMousePositionOnTexture
// undoes the rotation on the pointer instead. For a sprite 200 pixels wide at 100 pixels per unit,
// with its pivot at 100, scale 2 and position 3, the left edge is 3 - 1 * 2 = 1 and the right edge
// is 5.
void PaintingAlpha::SpriteSize() {
  engine::Sprite* sprite = _spriteRenderer ? _spriteRenderer->sprite().get() : nullptr;
  if (!sprite) return;
  const engine::Vector2 pivot = sprite->pivotPixels();
  const float unit = sprite->pixelsPerUnit();
  const engine::Rect rect = sprite->rect();
  const engine::Vector3 position = transform().position();
  const engine::Vector3 scale = transform().lossyScale();
  _left = position.x - pivot.x / unit * scale.x;
  _right = position.x + (rect.width - pivot.x) / unit * scale.x;
  _top = position.y + (rect.height - pivot.y) / unit * scale.y;
  _bottom = position.y - pivot.y / unit * scale.y;
}

engine::Vector2 PaintingAlpha::GetMousePositionOnTexture() const {
  engine::Camera* camera = engine::Camera::main();
  engine::Texture2D* texture = _texture.get();
  // Without a camera or a picture the pointer is nowhere near it.
  if (!camera || !texture) return {-INFINITY, -INFINITY};
  const engine::Vector3 world =
      camera->ScreenToWorldPoint(engine::Vector3(engine::Vector2(engine::Pointer::position())));
  const engine::Vector3 centre = transform().position();
  // Turning the pointer back around the object's position lets the unrotated edges be used below.
  const engine::Vector2 w = RotatePoint({centre.x, centre.y}, {world.x, world.y}, -transform().rotationZ());
  // nearbyint rounds halves to the even neighbour.
  const float x = std::nearbyint((w.x - _left) * (static_cast<float>(texture->width()) / (_right - _left))) - 1;
  // With the bottom at 1, the top at 5 and 200 rows, a pointer at height 3 gives (3 - 1) * 50 - 1
  // = 99. The result is not clamped, and edges that coincide, as with a zero scale, give infinity
  // or NaN; ChangeTexture turns both cases away.
  const float y = std::nearbyint((w.y - _bottom) * (static_cast<float>(texture->height()) / (_top - _bottom))) - 1;
  return {x, y};
}

// Takes degrees and turns counter-clockwise for positive angles: (1, 0) around the origin by 90
// lands at about (0, 1).
engine::Vector2 PaintingAlpha::RotatePoint(engine::Vector2 pointOfRotation, engine::Vector2 pointPosition,
                                           float angle) {
  const float a = angle * 3.14f / 180.0f;
  const engine::Vector2 d = pointPosition - pointOfRotation;
  return {d.x * std::cos(a) - d.y * std::sin(a) + pointOfRotation.x,
          d.x * std::sin(a) + d.y * std::cos(a) + pointOfRotation.y};
}

void PaintingAlpha::ChangeTexture() {
  // Stored before the range check, so a stroke that leaves the picture and comes back continues
  // from the last place outside, and the drawing clips what lies beyond the texture.
  _currentMouseClickPosition = GetMousePositionOnTexture();
  engine::Texture2D* texture = _texture.get();
  if (!texture) return;
  const engine::Vector2 at = _currentMouseClickPosition;
  const auto radius = static_cast<float>(_paintingRadius);
  // The margin of one radius is there because a disc centred just outside can still reach texels
  // inside.
  if (!Usable(at) || at.x < -radius || at.y < -radius || at.x > static_cast<float>(texture->width()) + radius ||
      at.y > static_cast<float>(texture->height()) + radius)
    return;
  FillCompoundPoints(_previousMouseClickPosition, _currentMouseClickPosition);
}

void PaintingAlpha::FillCompoundPoints(engine::Vector2 from, engine::Vector2 to) {
  engine::Texture2D* texture = _texture.get();
  if (!texture || !Usable(from) || !Usable(to) || SamePoint(from, {0, 0})) return;
  // The full disc is needed once, at the start; after that each one-texel step only has to paint
  // the rim around the new centre.
  DrawPoint(from, _paintingRadius);
  // A pointer that has not moved stops here, before TryFinish, so the finish is declared only
  // during a moving stroke.
  if (SamePoint(to, from)) return;

  // A four-connected line from `from` to `to`, both ends included: each pass
  // moves one texel along one axis, and an axis that has arrived stays put,
  // so the walk never runs past the pointer.
  int remainingX = std::abs(static_cast<int>(to.x - from.x));
  int remainingY = std::abs(static_cast<int>(to.y - from.y));
  const int dx = remainingX;
  const int dy = remainingY;
  const float sx = from.x < to.x ? 1.0f : -1.0f;
  const float sy = from.y < to.y ? 1.0f : -1.0f;
  // The error term spreads the shorter axis's steps among the longer one's. From (10, 10) to (13,
  // 11) it starts at 3 - 1 = 2 and the steps are x, x, x, y, which makes five outlines with both
  // ends.
  int err = dx - dy;
  engine::Vector2 point = from;
  for (;;) {
    // Checked before each outline, so the walk stops as soon as the share is passed; TryFinish has
    // then already applied the texture.
    if (TryFinish()) return;
    DrawPointOutline(point, _paintingRadius);
    if (remainingX == 0 && remainingY == 0) break;
    const bool stepX = remainingY == 0 || (remainingX > 0 && 2 * err > -dy);
    if (stepX) {
      err -= dy;
      point.x += sx;
      --remainingX;
    } else {
      err += dx;
      point.y += sy;
      --remainingY;
    }
  }
  texture->Apply();
}

// The threshold is a fraction and must be exceeded: 0.5 of 10000 texels finishes at the 5001st. A
// threshold of 1 would never be passed, since the count cannot go above the total.
bool PaintingAlpha::TryFinish() {
  if (_finished ||
      !(_alfaPercentForFinish * static_cast<float>(_countPixels) < static_cast<float>(_currentCountPixels)))
    return false;
  // Set before the event, so a listener that leads back here cannot raise it twice.
  _finished = true;
  // Update returns early on a disabled collider, so this is what ends the painting.
  if (engine::Collider2D* collider = Collider()) collider->SetEnabled(false);
  // The strokes of this walk show before anyone hears of the finish.
  if (engine::Texture2D* texture = _texture.get()) texture->Apply();
  OnPaintingFinishedEvent.Invoke();
  return true;
}

// Counts a texel only on its first change to opaque, so overlapping discs and outlines, or the
// same texel plotted several times, do not inflate the share.
void PaintingAlpha::Uncover(engine::Texture2D& texture, int x, int y) {
  engine::Color32 colour = texture.GetPixel32(x, y);
  if (colour.a >= kOpaque) return;
  colour.a = kOpaque;
  texture.SetPixel32(x, y, colour);
  ++_currentCountPixels;
}

void PaintingAlpha::DrawPoint(engine::Vector2 point, int32_t radius) {
  engine::Texture2D* texture = _texture.get();
  if (!texture || !Usable(point)) return;
  const int r = radius;
  const auto r2 = static_cast<float>(r) * static_cast<float>(r);
  // The walk is clipped to the texture up front; the loop bounds are the
  // disc's own (left and lower edge included, right and upper excluded).
  const int firstColumn = std::max(static_cast<int>(point.x) - r, 0);
  const int firstRow = std::max(static_cast<int>(point.y) - r, 0);
  // For a centre of (10, 10) and radius 2 the loops visit 8 to 11 on both axes: (8, 10) lies on
  // the edge and is painted, the corner (8, 8) gives 2 and is not. A radius of 0 at a whole texel
  // visits nothing, so the division by `r2` is never reached.
  for (int i = firstColumn; i < texture->width() && static_cast<float>(i) < point.x + static_cast<float>(r); ++i) {
    for (int j = firstRow; j < texture->height() && static_cast<float>(j) < point.y + static_cast<float>(r); ++j) {
      const float di = static_cast<float>(i) - point.x;
      const float dj = static_cast<float>(j) - point.y;
      if (di * di / r2 + dj * dj / r2 <= 1) Uncover(*texture, i, j);
    }
  }
  texture->Apply();
}

// Walks a quarter of the circle from the top down to the centre row and mirrors each point into
// the other three quarters. The sign and size of `d` decide whether the next texel lies sideways,
// below or diagonally. Radius 1 plots the eight neighbours of the centre but not the centre
// itself; radius 0 plots just the centre. The caller has to apply the texture afterwards.
void PaintingAlpha::DrawPointOutline(engine::Vector2 point, int32_t radius) {
  engine::Texture2D* texture = _texture.get();
  if (!texture || !Usable(point) || radius < 0) return;
  const int cx = static_cast<int>(point.x);
  const int cy = static_cast<int>(point.y);
  const int width = texture->width();
  const int height = texture->height();
  auto plot = [&](int x, int y) {
    if (x >= 0 && x < width && y >= 0 && y < height) Uncover(*texture, x, y);
  };
  int x = 0;
  int y = radius;
  int d = 1 - 2 * radius;
  while (y >= 0) {
    plot(cx + x, cy + y);
    plot(cx + x, cy - y);
    plot(cx - x, cy + y);
    plot(cx - x, cy - y);
    if (d < 0 && 2 * (d + y) - 1 <= 0) {
      ++x;
      d += 2 * x + 1;
    } else if (d > 0 && 2 * (d - x) - 1 > 0) {
      --y;
      d += 1 - 2 * y;
    } else {
      d += 2 * (x - y) + 2;
      ++x;
      --y;
    }
  }
}

// Writes the texels directly and not through Uncover, so nothing is added to the painted count and
// no finish event is raised. Afterwards no texel is left below full opacity, so later strokes
// cannot raise the count either.
void PaintingAlpha::FillAllTexture() {
  engine::Texture2D* texture = _texture.get();
  if (!texture) return;
  for (int x = 0; x < texture->width(); ++x) {
    for (int y = 0; y < texture->height(); ++y) {
      engine::Color32 colour = texture->GetPixel32(x, y);
      if (colour.a >= kOpaque) continue;
      colour.a = kOpaque;
      texture->SetPixel32(x, y, colour);
    }
  }
  texture->Apply();
}

}  // namespace QEV
