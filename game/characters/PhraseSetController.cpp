/*
 * Steps through the voice lines by a counter that is both the index of the next line and the
 * measure of completion. Listeners switch the speaker's animation through the events raised around
 * each line.
 */
#include "game/characters/PhraseSetController.h"

#include <utility>

#include "audio/AudioControllerBase.h"
#include "foundation/utils/Utils.h"

namespace QEV {

PhraseSetController::PhraseSetController(std::vector<PhraseSet> set_, AnimatorState idleState_,
                                         AnimatorState talkState_)
    : set(std::move(set_)), idleState(idleState_), talkState(talkState_) {}

void PhraseSetController::Raise(PhraseEvent& event, AnimatorState state) {
  Utils::Guarded("PhraseSetController", [&] { event.Invoke(state, true, nullptr, {}); });
}

engine::Routine PhraseSetController::_PlayPhrases() {
  while (_countPlayedPrases < static_cast<int>(set.size())) {
    // Copied because the routine suspends below and `set` is public, so a reference could dangle
    // if it were changed meanwhile.
    const PhraseSet phrase = set[static_cast<size_t>(_countPlayedPrases)];
    Audio::PlayingSound sound = Audio::AudioControllerBase::PlayVoice(phrase.phraseName, 1.0f, false);
    Raise(OnStartPhrase, talkState);
    co_await engine::WaitForSeconds{sound.TimeLeft()};
    Raise(OnEndPhrase, idleState);
    co_await engine::WaitForSeconds{phrase.delayAfterPhrase};
    // Counted after the pause: two lines of 3 s with 0.5 s pauses count as all played after about
    // 7 s.
    ++_countPlayedPrases;
  }
}

}  // namespace QEV
