#pragma once
// The game's static utilities: lists, enums and random picks, the transform
// tree, the drawing order of sprite renderers, fades of sprite renderers and
// colours as hexadecimal text.
#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <stack>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Exception.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/utils/EnumNames.h"

namespace Extensions {

class Extensions {
 public:
  Extensions() = delete;

  // A new list with the array's elements in order.
  template <std::ranges::input_range R>
  static std::vector<std::ranges::range_value_t<R>> ToList(const R& array) {
    return {std::ranges::begin(array), std::ranges::end(array)};
  }
  // count - 1 down to 0; empty for 0 or less.
  static std::vector<int> ToListOfIntegers(int count);

  // The number of named values of the enum (its name table).
  template <QEV::NamedEnum T>
  static int GetEnumSize() {
    return static_cast<int>(std::size(QEV::EnumNames<T>::names));
  }
  template <QEV::NamedEnum T>
  static int GetEnumSize(T /*enumValue*/) {
    return GetEnumSize<T>();
  }
  // A random one of the enum's named values.
  template <QEV::NamedEnum T>
  static T GetRandomEnum() {
    return QEV::EnumNames<T>::names[engine::Random::Range(0, GetEnumSize<T>())].value;
  }

  // Removes and gives the element at a random index; an empty list throws.
  template <class T>
  static T EraseRandomGot(std::vector<T>& list) {
    if (list.empty()) throw engine::Exception("List is empty.");
    const auto index = static_cast<std::ptrdiff_t>(engine::Random::Range(0, static_cast<int>(list.size())));
    T element = std::move(list[index]);
    list.erase(list.begin() + index);
    return element;
  }
  // Reorders the list in place by drawing its elements one by one.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    std::vector<T> copy = std::move(list);
    list.clear();
    while (!copy.empty()) list.push_back(EraseRandomGot(copy));
  }
  // Removes and gives the last element; T's default for an empty list.
  template <class T>
  static T GetLastAndRemove(std::vector<T>& list) {
    if (list.empty()) return T{};
    T element = std::move(list.back());
    list.pop_back();
    return element;
  }
  // The index `deltaIndexes` steps from `indexOrigin`, wrapping at both ends.
  // An empty list has no index: the error is logged and -1 given.
  template <class T>
  static int GetCyclicIndexByDelta(const std::vector<T>& list, int indexOrigin, int deltaIndexes) {
    return CyclicIndex(static_cast<int>(list.size()), indexOrigin, deltaIndexes);
  }

  // Depth first over the children in order: each child's subtree first, then
  // the child's own T (when it has one) onto the stack. The top object's own
  // T is not taken.
  template <class T>
  static void GetComponentsInChildrenRecursively(const engine::Transform& transform, std::stack<T*>& childrens) {
    for (int i = 0; i < transform.childCount(); ++i) {
      engine::Transform* child = transform.GetChild(i);
      GetComponentsInChildrenRecursively(*child, childrens);
      if (T* component = child->gameObject().GetComponent<T>()) childrens.push(component);
    }
  }
  // The direct children in order.
  static std::vector<engine::Transform*> ChildrenToList(const engine::Transform& parent);
  // The first direct child whose name contains the text, else a match in the
  // children's subtrees (the last child's first); null when none matches.
  static engine::Transform* FindByNamePartInChildren(const engine::Transform& transform,
                                                     std::string_view nameContains);
  // The same, comparing the lower-cased child names with the given text.
  static engine::Transform* FindByNamePartToLowerInChildren(const engine::Transform& transform,
                                                            std::string_view nameContainsToLower);

  // Adds the delta to the sorting order of every sprite renderer of the
  // subtree, children first, then the object itself.
  static void ChangeOrder(engine::Transform& objectTransform, int changeDelta);
  static void ChangeOrderRecursively(engine::Transform& transform, int value);
  // The same, skipping the children found in `ignoreList` with their subtrees.
  static void ChangeOrderRecursively(engine::Transform& transform, int value,
                                     const std::vector<engine::Transform*>& ignoreList);

  // Fades the alpha of every sprite renderer of the subtree and of the object
  // itself to `endValue` in `duration` scaled seconds, after setting it to
  // `startValue` when one is given. The fade ends with its scene; a renderer
  // destroyed meanwhile is left out. Gives a wait that ends on the frame the
  // fade ends, for a routine to chain on (`co_await`); it need not be used.
  static engine::EnumeratorPtr FadeRecursively(engine::Transform& transform, float endValue, float duration,
                                               std::optional<float> startValue = std::nullopt);
  // The same fade, and as each object's own fade ends its alpha goes back to
  // the value it had at the start and the object is set active as `active`
  // says. The children are always left active, so only the top object ends
  // inactive when `active` is false. An object without a sprite renderer
  // changes its active state after `duration` all the same.
  static void FadeToActiveRecursively(engine::Transform& transform, float endValue, float duration, bool active);

  // Kills the tween (completing it first when asked) when it exists, is active
  // and is playing.
  static void KillIfPlaying(const engine::tween::Tween& tween, bool complete = false);

  // The length in seconds of the first clip of the animator's controller with
  // that name; 0 when there is none (or no controller).
  static float GetCurrentClipLength(const engine::Animator& self, const std::string& clipName);

  // A ballistic flight to `targetPos` under the 2D physics gravity, moving the
  // object in its own axes each frame by the scaled frame time, then
  // `nextAction`. With `changeScale` the object shrinks on the way. A flight
  // that has no solution (a target straight above or below, no gravity, or a
  // launch angle whose range points away) is logged as an error; the object
  // is put on the target and `nextAction` still runs, so a level never waits
  // on it for ever.
  static engine::Routine ProjectileMotion(engine::Transform& transform, engine::Vector2 targetPos,
                                          engine::Vector2 offset, bool changeScale,
                                          std::function<void()> nextAction);

  // Red, green and blue as two upper-case hexadecimal digits each; alpha is
  // dropped.
  static std::string ColorToHex(engine::Color32 color);
  static std::string ToHex(engine::Color32 color) { return ColorToHex(color); }
  // "RRGGBB" or "RRGGBBAA" after removing every "0x" and "#"; alpha is 255
  // unless exactly eight digits are given. Text too short or not hexadecimal
  // is logged as an error and gives the default colour (white).
  static engine::Color HexToColor(std::string_view hex);

 private:
  static int CyclicIndex(int count, int indexOrigin, int deltaIndexes);
};

}  // namespace Extensions
