/*
 * Plays a story cutscene from a script: Start checks that scene and script match, then each short
 * plays its state and, through the waiter, runs its sound cues at the start and the next short at
 * the end. Cues can be delayed, can trigger further cues when their sound is over, and can open
 * the level. The last short ends as the script says, by the plain skip, by opening the level, or
 * by nothing. Delayed actions hold references into the script, so it must stay unchanged and alive
 * while the cutscene runs.
 */
#include "game/cutscenes/StoryCutScene.h"

#include <string>

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tween.h"
#include "game/map/Progress.h"
#include "game/world/SceneLoader.h"

namespace QEV {

using Audio::AudioController;
using Audio::PlayingSound;
using Audio::StreamGroup;
using SceneManagement::SceneLoader;

namespace {
constexpr float kFxVolume = 1.0f;
constexpr float kSequenceVolume = 1.0f;
constexpr float kMusicVolume = 0.0f;  // silent, but holding the music group
}  // namespace

// Works on a copy, as does OpensLevel, so a cue used as a starting point is not altered and calls
// can be chained.
Cue Cue::Then(std::vector<Cue> after, float delay) const {
  Cue cue = *this;
  cue.then = std::move(after);
  cue.thenDelay = delay;
  return cue;
}

Cue Cue::OpensLevel() const {
  Cue cue = *this;
  cue.opensLevel = true;
  return cue;
}

namespace {
Cue Make(Cue::Kind kind, std::vector<std::string> keys, float volume) {
  Cue cue;
  cue.kind = kind;
  cue.keys = std::move(keys);
  cue.volume = volume;
  return cue;
}
}  // namespace

Cue Voice(std::string key, float volume) { return Make(Cue::Kind::Voice, {std::move(key)}, volume); }

Cue Fx(std::string key) { return Make(Cue::Kind::Fx, {std::move(key)}, kFxVolume); }

Cue Sequence(std::vector<std::string> keys, float gap) {
  Cue cue = Make(Cue::Kind::Sequence, std::move(keys), kSequenceVolume);
  cue.gap = gap;
  return cue;
}

// The time counts from the moment the cue's list is run: the start of the short, or for follow-up
// cues the end of the wait after their parent.
Cue At(float seconds, Cue cue) {
  cue.at = seconds;
  return cue;
}

void StoryCutScene::Start() {
  const int track = engine::Random::Range(1, script_->musicTracks + 1);
  AudioController::PlayMusic("Loop_" + std::to_string(track), kMusicVolume, true);
  InitShorts();
  // PlayShort uses one index for the script's shorts, the scene objects and their animators, so
  // the counts must agree before anything plays.
  if (script_->shorts.empty() || _short.size() != script_->shorts.size()) {
    engine::Log::Error(script_->name + ": the scene holds " + std::to_string(_short.size()) + " shorts for " +
                       std::to_string(script_->shorts.size()) + " in the script; nothing plays");
    return;
  }
  PlayShort(0);
}

void StoryCutScene::PlayShort(size_t index) {
  if (index == 0) {
    // InitShorts has already set the index to 0, so the first short is only shown; calling
    // Increment here would skip it.
    if (_short[0]) _short[0]->SetActive(true);
  } else {
    Increment();
  }
  const StoryShort& story = script_->shorts[index];
  // Shorts are played in order from 0, one Increment each, so `_currentAnimator` equals `index`
  // here.
  engine::Ref<engine::Animator> animator = _shortAnimator[_currentAnimator];
  if (animator) animator->Play(story.state);
  engine::Action onStart;
  // Captures the story by reference, which points into the script and not to a local. A short
  // without cues leaves the action empty, and the waiter skips it.
  if (!story.start.empty()) onStart = engine::Action([this, &story] { Run(story.start); });
  // With three shorts, 0 and 1 lead on to the next one and 2 leads to EndOfLastShort.
  engine::Action onEnd = index + 1 < script_->shorts.size() ? engine::Action([this, index] { PlayShort(index + 1); })
                                                            : engine::Action(this, &StoryCutScene::EndOfLastShort);
  // The waiter drives the whole chain: if the animator is missing it logs and ends without the end
  // action, so no later short follows.
  StartRoutine(_Waiter(animator, story.state, onStart, onEnd));
}

void StoryCutScene::EndOfLastShort() {
  switch (script_->ending) {
    case StoryScript::Ending::Skip:
      // Named with its class to bypass this class's override: this ending goes to `_nextScene`
      // even when the script's skip routes to the level.
      ShortMove::Skip();
      break;
    case StoryScript::Ending::LevelOpen:
      LevelOpen();
      break;
    case StoryScript::Ending::None:
      break;
  }
}

void StoryCutScene::Run(const std::vector<Cue>& cues) {
  for (const Cue& cue : cues) {
    // Zero or negative times play at once, in list order; the others each get their own timer and
    // do not hold up the cues after them.
    if (cue.at > 0)
      DelayedCall(cue.at, engine::Action([this, &cue] { Play(cue); }));
    else
      Play(cue);
  }
}

void StoryCutScene::Play(const Cue& cue) {
  PlayingSound sound;
  switch (cue.kind) {
    case Cue::Kind::Voice:
      sound = AudioController::PlayVoice(cue.keys.front(), cue.volume, false);
      break;
    case Cue::Kind::Fx:
      sound = AudioController::PlaySound(cue.keys.front(), StreamGroup::FX, cue.volume, false);
      break;
    case Cue::Kind::Sequence:
      sound = AudioController::PlaySound(cue.keys, StreamGroup::VOICE, cue.gap, cue.volume, false);
      break;
  }
  // Opening the level hangs on the sound's completion, while follow-up cues below run on a timer;
  // a cue may have both.
  if (cue.opensLevel) sound.OnComplete(engine::Action(this, &StoryCutScene::LevelOpen));
  if (!cue.then.empty()) {
    const float remaining = sound;  // 0.1 s for a sound that did not start
    // The wait is the sound's remaining time plus thenDelay. With 2 s left and a delay of 0.5, the
    // follow-ups run after 2.5 s, and one of them set at 1 s plays after 3.5 s.
    DelayedCall(remaining + cue.thenDelay, engine::Action([this, &cue] { Run(cue.then); }));
  }
}

// Decides only the player-facing skip; the script's ending is chosen separately in EndOfLastShort.
void StoryCutScene::Skip() {
  if (script_->routesToLevel)
    RouteToLevel();
  else
    ShortMove::Skip();
}

// Reached from a finished sound or from the last short. A delay of zero or less routes in the same
// call, with no timer.
void StoryCutScene::LevelOpen() {
  if (script_->levelOpenDelay <= 0) {
    RouteToLevel();
    return;
  }
  // In real time; linked to the scene object, so it dies with the scene, and
  // dropped when a switch is already under way, like the other delayed calls.
  const engine::Action route = engine::Action::Owned(this, [this] {
    if (!SceneManagement::SceneLoaderBase::IsLoadingLevel()) RouteToLevel();
  });
  engine::tween::DelayedCall(script_->levelOpenDelay, route, true).SetLink(&gameObject());
}

void StoryCutScene::RouteToLevel() {
  // An unset preference reads as 0 and goes through the same lookup as a stored value.
  const int rewardLevel = engine::Prefs::GetInt(Progress::reward_level, 0);
  Scenes target = StoryScripts::RewardLevelScene(rewardLevel);
  if (target == Scenes::None) {
    // The fallback order is the reward level's scene, then `_nextScene`, then the map, so the
    // target is never None.
    target = _nextScene != Scenes::None ? _nextScene : Scenes::Map;
    engine::Log::Warning(script_->name + ": \"RewardLevel\" " + std::to_string(rewardLevel) +
                         " names no level; going on to " + SceneLoader::ToSceneName(target));
  }
  SceneLoader::SwitchToScene(target, TransitionMethod::Default, -1, engine::LoadSceneMode::Single);
}

}  // namespace QEV
