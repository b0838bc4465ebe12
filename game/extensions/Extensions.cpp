/*
 * Implements the utilities that are not templates: walks over the transform tree, sprite fades,
 * colour text, clip lengths and a ballistic flight. The tree walks recurse through the children,
 * and the fades pass the sprite renderers they find to `SpriteFade`. Work that goes on over later
 * frames holds objects through `engine::Ref` and tests them before use, since they may be
 * destroyed meanwhile. Input without a usable result gets a fallback value or position, in several
 * cases with a logged error.
 */
#include "game/extensions/Extensions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include <cmath>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/extensions/SpriteFade.h"

namespace Extensions {
namespace {

// Every sprite renderer of the subtree, the object's own last; a start value
// is set on each as it is found.
void CollectRenderers(engine::Transform& transform, std::optional<float> startValue,
                      std::vector<engine::SpriteRenderer*>& renderers) {
  for (engine::Transform* child : Extensions::ChildrenToList(transform)) CollectRenderers(*child, startValue, renderers);
  if (auto* renderer = transform.gameObject().GetComponent<engine::SpriteRenderer>()) {
    // Only the alpha is replaced. This happens while collecting, before any fade starts, so the
    // fade begins from this value.
    if (startValue) {
      engine::Color color = renderer->color();
      color.a = *startValue;
      renderer->SetColor(color);
    }
    renderers.push_back(renderer);
  }
}

template <class Visit>
void ChangeOrderTree(engine::Transform& transform, int value, const Visit& skip) {
  // `skip` is asked about children only, so the object the walk starts from is changed even if the
  // ignore list names it.
  for (engine::Transform* child : Extensions::ChildrenToList(transform))
    if (!skip(child)) ChangeOrderTree(*child, value, skip);
  if (auto* renderer = transform.gameObject().GetComponent<engine::SpriteRenderer>())
    renderer->SetSortingOrder(renderer->sortingOrder() + value);
}

template <class Matches>
engine::Transform* FindInChildren(const engine::Transform& transform, const Matches& matches) {
  // Direct children are tested before any subtree is entered. After that the last child's subtree
  // is searched completely before the one before it, so a deep match under the last child wins
  // over a shallower one under the first. The starting object's own name is never tested.
  for (int i = 0; i < transform.childCount(); ++i)
    if (matches(transform.GetChild(i)->name())) return transform.GetChild(i);
  for (int i = transform.childCount() - 1; i >= 0; --i)
    if (engine::Transform* found = FindInChildren(*transform.GetChild(i), matches)) return found;
  return nullptr;
}

std::string ToLower(std::string text) {
  // The cast matters because `tolower` is undefined for negative values other than EOF, which a
  // plain `char` can hold. Bytes are lowered singly, so multi-byte characters are not converted as
  // a whole.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::vector<int> Extensions::ToListOfIntegers(int count) {
  std::vector<int> list;
  // For 3 the list is 2, 1, 0, so taking elements from the back gives 0, 1, 2.
  for (int i = count - 1; i >= 0; --i) list.push_back(i);
  return list;
}

int Extensions::CyclicIndex(int count, int indexOrigin, int deltaIndexes) {
  // This test must come before the remainder below, since dividing by zero is undefined.
  if (count <= 0) {
    engine::Log::Error("Extensions: GetCyclicIndexByDelta on an empty list has no index to give");
    return -1;
  }
  // Wider than int, so an origin near the limits cannot overflow, and wrapped
  // at both ends, so even an origin outside the list gives an index in it.
  const int64_t i = (static_cast<int64_t>(indexOrigin) + deltaIndexes % count) % count;
  // The remainder keeps the sign of the dividend. With count 5, origin 1 and delta -3 the sum is
  // -2, and adding 5 gives index 3.
  return static_cast<int>(i < 0 ? i + count : i);
}

std::vector<engine::Transform*> Extensions::ChildrenToList(const engine::Transform& parent) {
  std::vector<engine::Transform*> children;
  children.reserve(static_cast<size_t>(parent.childCount()));
  for (int i = 0; i < parent.childCount(); ++i) children.push_back(parent.GetChild(i));
  return children;
}

engine::Transform* Extensions::FindByNamePartInChildren(const engine::Transform& transform,
                                                        std::string_view nameContains) {
  return FindInChildren(transform,
                        [&](const std::string& name) { return name.find(nameContains) != std::string::npos; });
}

engine::Transform* Extensions::FindByNamePartToLowerInChildren(const engine::Transform& transform,
                                                               std::string_view nameContainsToLower) {
  return FindInChildren(transform, [&](const std::string& name) {
    // Only the child's name is lowered, so the text passed in must already be lower case: "box"
    // finds "BigBox", "Box" finds nothing.
    return ToLower(name).find(nameContainsToLower) != std::string::npos;
  });
}

void Extensions::ChangeOrder(engine::Transform& objectTransform, int changeDelta) {
  ChangeOrderRecursively(objectTransform, changeDelta);
}

void Extensions::ChangeOrderRecursively(engine::Transform& transform, int value) {
  ChangeOrderTree(transform, value, [](engine::Transform*) { return false; });
}

void Extensions::ChangeOrderRecursively(engine::Transform& transform, int value,
                                        const std::vector<engine::Transform*>& ignoreList) {
  ChangeOrderTree(transform, value, [&](engine::Transform* child) {
    return std::find(ignoreList.begin(), ignoreList.end(), child) != ignoreList.end();
  });
}

engine::EnumeratorPtr Extensions::FadeRecursively(engine::Transform& transform, float endValue, float duration,
                                                  std::optional<float> startValue) {
  // The renderers are gathered once, so a child added during the fade does not take part. The fade
  // is started here, before the wait is returned.
  std::vector<engine::SpriteRenderer*> renderers;
  CollectRenderers(transform, startValue, renderers);
  return detail::SpriteFade::Wait(detail::SpriteFade::Start(renderers, endValue, duration));
}

void Extensions::FadeToActiveRecursively(engine::Transform& transform, float endValue, float duration, bool active) {
  // Each object gets a fade of its own, because each has its own alpha to restore and its own
  // active state to set.
  for (engine::Transform* child : ChildrenToList(transform)) FadeToActiveRecursively(*child, endValue, duration, true);
  std::vector<engine::SpriteRenderer*> own;
  if (auto* renderer = transform.gameObject().GetComponent<engine::SpriteRenderer>()) own.push_back(renderer);
  // Read before the fade starts, as the fade overwrites it. An object at 0.8 that fades to 0 is
  // back at 0.8 when it is deactivated, and so shows normally once it is activated again.
  const float alphaAtStart = own.empty() ? 0.0f : own[0]->color().a;
  engine::Ref<engine::SpriteRenderer> renderer(own.empty() ? nullptr : own[0]);
  engine::Ref<engine::SceneObject> object(transform.gameObject());
  detail::SpriteFade::Start(own, endValue, duration, [renderer, object, alphaAtStart, active] {
    if (renderer) {
      engine::Color color = renderer->color();
      color.a = alphaAtStart;
      renderer->SetColor(color);
    }
    if (object) object->SetActive(active);
  });
}

std::string Extensions::ColorToHex(engine::Color32 color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (uint8_t byte : {color.r, color.g, color.b}) {
    // The upper four bits give the first digit and the lower four the second: 128 is 8 and 0, so
    // (255, 128, 0) becomes "FF8000".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

engine::Color Extensions::HexToColor(std::string_view hex) {
  std::string digits(hex);
  // The search resumes at the position just erased, because the text behind it has moved there;
  // that way "0x0xFF" loses both prefixes.
  for (std::string_view prefix : {std::string_view("0x"), std::string_view("#")})
    for (size_t at = digits.find(prefix); at != std::string::npos; at = digits.find(prefix, at))
      digits.erase(at, prefix.size());

  // Any digit pair that is missing or not hexadecimal stops the read.
  const auto refuse = [&] {
    engine::Log::Error("Extensions: HexToColor needs six or eight hexadecimal digits, got \"" + std::string(hex) +
                       "\"");
    return engine::Color{};
  };
  if (digits.size() < 6) return refuse();
  // Alpha is read only from exactly eight digits. With seven, or more than eight, the first six
  // count and the rest is ignored.
  const size_t pairs = digits.size() == 8 ? 4 : 3;
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < pairs; ++i) {
    const char* first = digits.data() + 2 * i;
    const auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
    // The end has to be checked as well: for "4G" the parser succeeds with 4 and stops after one
    // character.
    if (error != std::errc{} || end != first + 2) return refuse();
  }
  return engine::Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

void Extensions::KillIfPlaying(const engine::tween::Tween& tween, bool complete) {
  // The handle is tested first, so an empty one is not asked for its state. A paused tween is left
  // as it is.
  if (tween && tween.IsActive() && tween.IsPlaying()) tween.Kill(complete);
}

float Extensions::GetCurrentClipLength(const engine::Animator& self, const std::string& clipName) {
  const engine::Ref<engine::AnimatorController> controller = self.controller();
  if (!controller) return 0;
  const engine::AnimationClip* clip = controller->FindClip(clipName);
  return clip ? clip->length : 0;
}

engine::Routine Extensions::ProjectileMotion(engine::Transform& transform, engine::Vector2 targetPos,
                                             engine::Vector2 offset, bool changeScale,
                                             std::function<void()> nextAction) {
  constexpr float kDegrees = 57.29578f, kRadians = 0.017453292f;
  engine::Ref<engine::Transform> self(&transform);
  const engine::Vector3 start = transform.position();
  const float dx = targetPos.x - start.x;
  const float dy = targetPos.y - start.y;
  const float angle = std::atan2(dy, dx) * kDegrees;
  const float g = engine::Physics2D::gravity().magnitude();
  // The range formula for level ground, range = v² · sin(2 · angle) / g, solved for v², with the
  // straight line to the target as launch angle. For a target 5 right and 5 up with g = 10, the
  // angle is 45 degrees, v² is 50 and both velocity parts are 5.
  const float vSquared = dx / (std::sin(2 * angle * kRadians) / g);
  const float v = std::sqrt(vSquared);
  const float xVelocity = v * std::cos(angle * kRadians) + offset.x;
  // `offset` is added to the velocity, not to the target. In the example, without an offset, the
  // height 5 is added to the vertical part, giving 10, and the flight lasts 5 / 5 = 1 s.
  const float yVelocity = offset.y + (dy + v * std::sin(angle * kRadians));
  const float flightDuration = dx / xVelocity;
  // Written as a negated condition so that NaN also lands here, since comparisons with NaN are
  // false. A target to the right and below makes v² negative and its root NaN. A level target to
  // the right gives a duration of 0 but a vertical speed of NaN, which is why that is tested too.
  if (!(std::isfinite(flightDuration) && flightDuration >= 0 && std::isfinite(yVelocity))) {
    engine::Log::Error("Extensions: ProjectileMotion has no flight from (" + std::to_string(start.x) + ", " +
                       std::to_string(start.y) + ") to (" + std::to_string(targetPos.x) + ", " +
                       std::to_string(targetPos.y) + "); the object is put on the target");
    transform.SetPosition({targetPos.x, targetPos.y, start.z});
    if (nextAction) nextAction();
    co_return;
  }
  if (changeScale) {
    // Nothing waits for this tween: its 1.2 s run independently of the flight time, and the final
    // scale is set when it completes.
    engine::tween::Scale(transform, engine::Vector3{0.6f, 0.6f, 0}, 1.2f).OnComplete([self] {
      if (self) self->SetLocalScale({0.25f, 0.25f, 0});
    });
  }
  float elapsed = 0;
  while (elapsed < flightDuration) {
    // The object can be destroyed between frames; leaving here skips `nextAction`.
    if (!self) co_return;
    const float dt = engine::Time::deltaTime();
    // In the object's own axes: its rotation about z turns the step.
    const float turn = self->rotationZ() * kRadians;
    // Gravity uses the time before this frame: in the example the vertical speed is 10 at the
    // start and 5 after half a second.
    const float stepX = xVelocity * dt, stepY = (yVelocity - g * elapsed) * dt;
    const engine::Vector3 at = self->position();
    // The step is rotated by the current angle, read anew each frame; at 90 degrees a step of (1,
    // 0) becomes (0, 1). The depth stays unchanged.
    self->SetPosition({at.x + stepX * std::cos(turn) - stepY * std::sin(turn),
                       at.y + stepX * std::sin(turn) + stepY * std::cos(turn), at.z});
    elapsed += dt;
    co_await engine::NextFrame{};
  }
  // The object is not tested again after the last frame, so `nextAction` must not assume that it
  // still exists.
  if (nextAction) nextAction();
}

}  // namespace Extensions
