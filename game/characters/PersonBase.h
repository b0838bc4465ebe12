#pragma once
// The root of a character object: which family member it is, and its
// companions on the same object (walking, animation, talking).
#include "engine/objects/Component.h"
#include "game/characters/CharacterStates.h"
#include "game/characters/PersonMovement.h"
#include "game/characters/PersonSkeletonAnimator.h"
#include "game/characters/PersonTalkers.h"

namespace QEV {

class PersonBase : public engine::Component {
 public:
  PersonType type = PersonType::Ollop;

  // Null when the object has no such companion.
  PersonMovement* GetPersonMovement();
  PersonSkeletonAnimator* GetPersonAnimator();
  PersonSkeletonTalker* GetPersonTalker();

 protected:
  void Awake() override;

  engine::Ref<PersonMovement> _personMovement;
  engine::Ref<PersonSkeletonAnimator> _personAnimator;
  engine::Ref<PersonSkeletonTalker> _personTalker;
};

}  // namespace QEV
