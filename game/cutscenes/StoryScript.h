#pragma once
// A story cutscene as data: its shorts in playing order, each with the state
// its animator plays and the sounds that start with it, and how the last
// short hands over. `StoryCutScene` plays one of these.
#include <string>
#include <vector>

#include "framework/scenes/Scenes.h"

namespace QEV {

// One sound of a short's start action, with what follows it.
struct Cue {
  enum class Kind { Voice, Fx, Sequence };

  Kind kind = Kind::Voice;
  // One clip name, or the lines of a sequence in order.
  std::vector<std::string> keys;
  float volume = 1;
  // Seconds of game time after the start action; 0 plays in that step.
  float at = 0;
  // A sequence's pause before each of its lines, the first one included.
  float gap = 0;
  // Run in one step once this sound's remaining time plus `thenDelay` has
  // passed (0.1 s stands for a sound that did not start).
  std::vector<Cue> then;
  float thenDelay = 0;
  // The end of this sound (a sequence's last line) routes to the level.
  bool opensLevel = false;

  // The cues to run once this one has played, `delay` seconds after its end.
  Cue Then(std::vector<Cue> after, float delay = 0) const;
  // This cue, completing with the level routing.
  Cue OpensLevel() const;
};

// A voice line (VOICE group), an FX sound, and a sequence of voice lines at
// full volume with a pause of `gap` before each line.
inline constexpr float kVoiceVolume = 0.6f;
Cue Voice(std::string key, float volume = kVoiceVolume);
Cue Fx(std::string key);
Cue Sequence(std::vector<std::string> keys, float gap);
// `cue`, `seconds` after the start action.
Cue At(float seconds, Cue cue);

struct StoryShort {
  std::string state;
  std::vector<Cue> start;  // empty: no start action
};

struct StoryScript {
  // What the end of the last short's animation does.
  enum class Ending { Skip, LevelOpen, None };

  std::string name;
  // The music track is drawn from "Loop_1" to "Loop_" + musicTracks.
  int musicTracks = 2;
  std::vector<StoryShort> shorts;
  Ending ending = Ending::Skip;
  // For scripts that route by "RewardLevel": the real-time delay before the
  // routing (0 routes at once).
  bool routesToLevel = false;
  float levelOpenDelay = 0;
  // The scene the builder sets as `_nextScene`.
  Scenes nextScene = Scenes::None;
};

}  // namespace QEV
