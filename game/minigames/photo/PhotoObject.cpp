/*
 * Forwards presses to the listeners and gathers the skeletal animations once at Start, so that
 * StopAnimation only has to walk a ready list.
 */
#include "game/minigames/photo/PhotoObject.h"

#include "engine/objects/SceneObject.h"

namespace QEV {

namespace {

// Looks at descendants only, depth first; Start has already searched the object itself and calls
// this when nothing was found there.
void CollectSkeletons(const engine::Transform& transform,
                      std::vector<engine::Ref<engine::skeleton::SkeletonAnimation>>& into) {
  for (int i = 0; i < transform.childCount(); ++i) {
    const engine::Transform& child = *transform.GetChild(i);
    for (auto* skeleton : child.gameObject().GetComponents<engine::skeleton::SkeletonAnimation>())
      into.emplace_back(skeleton);
    CollectSkeletons(child, into);
  }
}

}  // namespace

void PhotoObject::Start() {
  _skeletons.clear();
  for (auto* skeleton : gameObject().GetComponents<engine::skeleton::SkeletonAnimation>())
    _skeletons.emplace_back(skeleton);
  if (_skeletons.empty()) CollectSkeletons(transform(), _skeletons);
}

void PhotoObject::StopAnimation() {
  for (const auto& skeleton : _skeletons)
    if (skeleton && skeleton->state()) skeleton->state()->ClearTracks();
}

void PhotoObject::OnMouseDown() { OnObjClick.Invoke(this); }

}  // namespace QEV
