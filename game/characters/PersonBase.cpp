/*
 * Finds a character's companion components by one lazy lookup: a filled reference is returned as
 * it is, an empty one triggers a new search. Awake fills what exists by then and the getters retry
 * the rest, so a null result may change on a later call.
 */
#include "game/characters/PersonBase.h"

#include "engine/objects/SceneObject.h"

namespace QEV {
namespace {

// The companion taken at creation, or (added after it) found now.
template <class T>
T* Companion(const engine::Component& self, engine::Ref<T>& held) {
  if (!held) held = self.GetComponent<T>();
  return held.get();
}

}  // namespace

void PersonBase::Awake() {
  Companion(*this, _personMovement);
  Companion(*this, _personAnimator);
  Companion(*this, _personTalker);
}

PersonMovement* PersonBase::GetPersonMovement() { return Companion(*this, _personMovement); }
PersonSkeletonAnimator* PersonBase::GetPersonAnimator() { return Companion(*this, _personAnimator); }
PersonSkeletonTalker* PersonBase::GetPersonTalker() { return Companion(*this, _personTalker); }

}  // namespace QEV
