#pragma once
// The tweens the game makes. Each starts from the value its target has when
// the tween starts (after its delay) and runs to the given end in `duration`
// seconds (for moves and paths with SetSpeedBased: at that many units per
// second). Each belongs to its target and dies with it. The ease is
// kDefaultEase unless set; punches run on linear time.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace engine::tween {

// Fast: turns the short way round on each axis; Beyond360: runs straight to
// the given angles, whole turns included.
enum class RotateMode { Fast, Beyond360 };
enum class PathType { Linear, CatmullRom };

// Moves in world or local space; `snapping` rounds the position to whole units.
Tween Move(Transform& transform, Vector3 to, float duration, bool snapping = false);
Tween MoveLocal(Transform& transform, Vector3 to, float duration, bool snapping = false);
// One axis only: the other axes stay free for other tweens and code.
Tween MoveX(Transform& transform, float to, float duration, bool snapping = false);
Tween MoveY(Transform& transform, float to, float duration, bool snapping = false);
Tween MoveLocalX(Transform& transform, float to, float duration, bool snapping = false);
Tween MoveLocalY(Transform& transform, float to, float duration, bool snapping = false);
// The anchored position of a UI rectangle.
Tween AnchorPos(RectTransform& rect, Vector2 to, float duration, bool snapping = false);

// The local scale.
Tween Scale(Transform& transform, Vector3 to, float duration);
Tween Scale(Transform& transform, float to, float duration);
// Euler angles in degrees: x and y local, z the world rotation.
Tween Rotate(Transform& transform, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);

// Swings the local scale (or local angles) by `punch` and back to where it
// was: `vibrato` swings over the duration, shrinking to nothing; `elasticity`
// 0..1 is how far each swing goes past the start the other way.
Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// `jumps` hops of `power` world units high, landing on `to` (world space).
Tween Jump(Transform& transform, Vector3 to, float power, int jumps, float duration, bool snapping = false);
// Through `waypoints` (world space) from the position at the start, at an
// even speed along the path; `resolution` samples per leg of a curved path.
Tween Path(Transform& transform, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
           int resolution = 10);

// The alpha of a sprite, a UI graphic (image, text) or a canvas group.
Tween Fade(SpriteRenderer& sprite, float alpha, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
// The whole colour, alpha included.
Tween ColorTo(SpriteRenderer& sprite, Color to, float duration);
Tween ColorTo(Graphic& graphic, Color to, float duration);
// The fill amount of an image.
Tween Fill(Image& image, float to, float duration);
// The orthographic size of a camera.
Tween OrthoSize(Camera& camera, float to, float duration);

// Any value through a getter and a setter; no target (link one with SetLink).
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration);
Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration);

}  // namespace engine::tween
