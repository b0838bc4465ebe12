#pragma once
// Characters that speak a phrase set: the skeletal one and the state-machine
// one. With `animation` on, the talker's animator follows the lines (talking
// while a line plays, idle after it); the subscriptions stay on the
// controller, which is meant for one talk. OnPhrasesEnd runs on the frame
// all lines have played. Everything stops with the talker.
#include "engine/core/Delegate.h"
#include "engine/objects/Component.h"
#include "game/characters/PersonAnimator.h"
#include "game/characters/PersonSkeletonAnimator.h"
#include "game/characters/PhraseSetController.h"

namespace QEV {

class PersonSkeletonTalker : public engine::Component {
 public:
  void TalkPhrases(PhraseSetControllerPtr setController, engine::Action OnPhrasesEnd = nullptr,
                   bool animation = true);

 protected:
  void Awake() override { _animator = GetComponent<PersonSkeletonAnimator>(); }

 private:
  engine::Ref<PersonSkeletonAnimator> _animator;
};

class PersonTalker : public engine::Component {
 public:
  void TalkPhrases(PhraseSetControllerPtr setController, engine::Action OnPhrasesEnd = nullptr,
                   bool animation = true);

 protected:
  void Awake() override { _animator = GetComponent<PersonAnimator>(); }

 private:
  engine::Ref<PersonAnimator> _animator;
};

}  // namespace QEV
