#pragma once
// A scratch-to-reveal picture. Every pixel of the sprite starts at one alpha
// and turns opaque where the pointer rubs it, in discs of a fixed radius
// joined by circle outlines along the pointer's path. Once more than a set
// fraction of the pixels is uncovered the picture stops reacting (its 2D
// collider goes off) and raises OnPaintingFinishedEvent, once.
//
// The component paints a private copy of the sprite's texture, so the
// picture asset itself never changes. It needs a sprite renderer with a
// sprite on its object and reacts only while the object's 2D collider is
// enabled. Positions on the texture are texels from its lower left corner;
// (0, 0) as the previous point means "no previous point".
#include <cstdint>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Collider2D;
}

namespace QEV {

class PaintingAlpha : public engine::Component {
 public:
  using OnElementsFound = engine::Delegate<void()>;

  PaintingAlpha() = default;
  PaintingAlpha(int32_t paintingRadius, float alphaPercentToFinish, float startImageAlpha);

  // Raised once, when the uncovered share passes the finishing fraction.
  engine::Event<> OnPaintingFinishedEvent;

  // Copies the sprite's texture, shows the copy with every alpha at the start
  // value and counts its pixels.
  void CreateNewTexture();
  // Takes the sprite's edges in world units from the object's transform.
  void SpriteSize();
  // The pointer's texel on the picture (whole-numbered; may lie outside it).
  engine::Vector2 GetMousePositionOnTexture() const;
  // Strokes from the previous texel to the pointer's, unless the pointer is
  // more than a radius off the picture.
  void ChangeTexture();
  // `pointPosition` turned `angle` degrees about `pointOfRotation`.
  static engine::Vector2 RotatePoint(engine::Vector2 pointOfRotation, engine::Vector2 pointPosition, float angle);
  // A disc at `from`, then outlines texel by texel up to `to`; the finish
  // test runs before each outline, so a pointer resting on one spot never
  // finishes the picture.
  void FillCompoundPoints(engine::Vector2 from, engine::Vector2 to);
  // Uncovers a filled disc and uploads the texture.
  void DrawPoint(engine::Vector2 point, int32_t radius);
  // Uncovers a circle outline around the truncated centre; no upload.
  void DrawPointOutline(engine::Vector2 point, int32_t radius);
  // Uncovers every pixel and uploads; the uncovered count stays as it is.
  void FillAllTexture();

  int32_t paintingRadius() const { return _paintingRadius; }
  float alfaPercentForFinish() const { return _alfaPercentForFinish; }
  float startImageAlfa() const { return _startImageAlfa; }
  // The private copy being painted; null before the start or when the
  // picture had no texture to copy.
  engine::Ref<engine::Texture2D> texture() const { return _texture; }
  int32_t currentCountPixels() const { return _currentCountPixels; }
  int32_t countPixels() const { return _countPixels; }
  bool finished() const { return _finished; }
  engine::Vector2 currentMouseClickPosition() const { return _currentMouseClickPosition; }
  engine::Vector2 previousMouseClickPosition() const { return _previousMouseClickPosition; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Sets one texel opaque unless it already is; counts it when it turns.
  void Uncover(engine::Texture2D& texture, int x, int y);
  // The finish test: disables the collider, uploads and raises the event.
  bool TryFinish();
  engine::Collider2D* Collider() const;

  int32_t _paintingRadius = 30;
  float _alfaPercentForFinish = 0.2f;
  float _startImageAlfa = 0;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<engine::Texture2D> _texture;
  engine::Ref<engine::Sprite> _sprite;
  engine::Vector2 _currentMouseClickPosition;
  engine::Vector2 _previousMouseClickPosition;
  float _left = 0;
  float _right = 0;
  float _top = 0;
  float _bottom = 0;
  int32_t _currentCountPixels = 0;
  int32_t _countPixels = 0;
  bool _finished = false;
  bool _warnedNoCamera = false;
};

}  // namespace QEV
