/*
 * Runs a talk as two routines on the talker: one plays the phrase set, the other polls the
 * controller each frame and calls back when the count of played lines is complete. Both talker
 * classes share the template and differ only in the animator type they look up.
 */
#include "game/characters/PersonTalkers.h"

#include <utility>

#include "engine/objects/SceneObject.h"

namespace QEV {
namespace {

// Plays the lines, holding the controller while they play.
engine::Routine PlayHeld(PhraseSetControllerPtr controller) { co_await controller->_PlayPhrases(); }

// The count rises only after a line's pause, so the callback also waits out the pause after the
// last line.
engine::Routine CallWhenAllPlayed(PhraseSetControllerPtr controller, engine::Action OnPhrasesEnd) {
  while (!controller->IsAllPhrasesPlayed()) co_await engine::NextFrame{};
  OnPhrasesEnd();
}

template <class Animator>
void Talk(engine::Component& talker, Animator* animator, PhraseSetControllerPtr controller,
          engine::Action OnPhrasesEnd, bool animation) {
  // With no controller nothing starts and OnPhrasesEnd is not called.
  if (!controller) return;
  if (animation && animator) {
    // Subscribed before the playing routine starts, so that the first line's start event is not
    // missed.
    controller->OnStartPhrase += {animator, &Animator::SwitchAnimation};
    controller->OnEndPhrase += {animator, &Animator::SwitchAnimation};
  }
  // The pointer is copied here and moved only in the next call; swapping the two would hand this
  // routine an empty one.
  talker.StartRoutine(PlayHeld(controller));
  talker.StartRoutine(CallWhenAllPlayed(std::move(controller), std::move(OnPhrasesEnd)));
}

}  // namespace

void PersonSkeletonTalker::TalkPhrases(PhraseSetControllerPtr setController, engine::Action OnPhrasesEnd,
                                       bool animation) {
  if (!_animator) _animator = GetComponent<PersonSkeletonAnimator>();
  Talk(*this, _animator.get(), std::move(setController), std::move(OnPhrasesEnd), animation);
}

void PersonTalker::TalkPhrases(PhraseSetControllerPtr setController, engine::Action OnPhrasesEnd, bool animation) {
  if (!_animator) _animator = GetComponent<PersonAnimator>();
  Talk(*this, _animator.get(), std::move(setController), std::move(OnPhrasesEnd), animation);
}

}  // namespace QEV
