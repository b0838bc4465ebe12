#pragma once
// A queue of voice lines that a character speaks once, in order: each line
// raises OnStartPhrase when it starts and OnEndPhrase when it has been heard,
// then waits its own pause before the next.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/characters/CharacterRecords.h"
#include "game/characters/CharacterStates.h"

namespace QEV {

// One voice line and the seconds of quiet after it.
class PhraseSet {
 public:
  std::string phraseName;
  float delayAfterPhrase = 0;
};

class PhraseSetController {
 public:
  // The state to switch to, whether it loops, what to call at its end, its timed keys.
  using PhraseEvent = engine::Event<AnimatorState, bool, engine::Action, std::vector<AnimationKeySimulator>>;

  explicit PhraseSetController(std::vector<PhraseSet> set, AnimatorState idleState = AnimatorState::Idle,
                               AnimatorState talkState = AnimatorState::talk);

  // Plays the lines not played yet (frame-stepped). The count is never reset,
  // so a controller plays its set once. Keep the controller alive while it runs.
  engine::Routine _PlayPhrases();
  bool IsAllPhrasesPlayed() const { return _countPlayedPrases >= static_cast<int>(set.size()); }
  int countPlayed() const { return _countPlayedPrases; }

  std::vector<PhraseSet> set;
  AnimatorState idleState;
  AnimatorState talkState;
  // Raised with (talkState, true, none, none) as a line starts.
  PhraseEvent OnStartPhrase;
  // Raised with (idleState, true, none, none) once the line has been heard.
  PhraseEvent OnEndPhrase;

 private:
  // A throwing listener is logged; the lines go on.
  static void Raise(PhraseEvent& event, AnimatorState state);

  int _countPlayedPrases = 0;
};

using PhraseSetControllerPtr = std::shared_ptr<PhraseSetController>;

}  // namespace QEV
