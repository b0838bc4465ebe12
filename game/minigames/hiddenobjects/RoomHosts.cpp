/*
 * Runs each room as a chain of routines started in Awake: saved progress first, then the intro,
 * the fade, the switch to the game objects and the spoken lines. The waits follow the lengths of
 * the intro and the voice clips, so a changed clip moves the steps after it. In the Ollop room the
 * level loads only after the talk, while in the Dad room the game objects open as the first line
 * starts.
 */
#include "game/minigames/hiddenobjects/RoomHosts.h"

#include <string>

#include "ads/core/AdsManager.h"
#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "game/menu/BufferManagerTwo.h"
#include "game/minigames/hiddenobjects/HOSceneUtils.h"
#include "game/pieces/Fader.h"
#include "game/pieces/ResultPanelUI.h"

namespace QEV {

namespace {

using Audio::AudioController;
using Audio::StreamGroup;

constexpr const char* kAvailableLevel = ResultPanelUI::kAvailableLevelKey;

void PlayRoomMusic(float volume) {
  Audio::AudioControllerBase::PlayMusic("Loop_" + std::to_string(engine::Random::Range(1, 4)), volume, true);
}

float IntroLength(const engine::Animator* intro) {
  return intro ? intro->GetCurrentAnimatorStateInfo(0).length : 0;
}

void FadeScreen(float seconds) {
  if (Fader* fader = Fader::Instance())
    fader->Fade(seconds);
  else
    engine::Log::Error("RoomHost: no fader in the scene");
}

void ActivateFirstChild(engine::Transform& host) {
  if (host.childCount() > 0) host.GetChild(0)->gameObject().SetActive(true);
}

}  // namespace

// --- the Ollop room ---

void OllopRoomLogic::Awake() {
  // Progress is only ever raised here: 0 becomes 1, while 4 stays 4.
  if (engine::Prefs::GetInt(kAvailableLevel, 0) <= 0) engine::Prefs::SetInt(kAvailableLevel, 1);
  // The main menu stores the mode before a level opens; without one the
  // room keeps its own default.
  _age = BufferManagerTwo::GetVar<int>(BufferManagerTwo::Vars::Age, _age);
  // A stored 0 always gives the easy set-up; any other mode leaves easy or hard to a random draw.
  if (_age != 0 && engine::Random::Range(0, 2) != 0)
    SetFiveAge();
  else
    SetZeroAge();
  StartRoutine(StartScene());
}

// The age is set before the manager check, so TalkOllopi adds its extra line even when there is no
// level to set up. The settings go into the manager's template level, so they must be in place
// before LoadHOLevel runs.
void OllopRoomLogic::SetZeroAge() {
  _age = 0;
  if (!_levelManager || !_levelManager->level) return;
  HOLevel& level = *_levelManager->level;
  level.gatherMode = GatherMode::Tap;
  level.resultType = ResultType::ByCountCollected;
  level.timeForPlay = kEasyTime;
}

// `_age` is left alone: Awake comes here only with a value other than 0, which is what TalkOllopi
// takes as hard.
void OllopRoomLogic::SetFiveAge() {
  if (!_levelManager || !_levelManager->level) return;
  HOLevel& level = *_levelManager->level;
  level.gatherMode = GatherMode::Dragging;
  level.resultType = ResultType::ByTime;
  level.timeForPlay = kHardTime;
}

engine::Routine OllopRoomLogic::StartScene() {
  PlayRoomMusic(0.4f);
  AudioController::PlaySound("CutScene_2", StreamGroup::FX, 1.0f, false);
  AudioController::PlaySound("n_c_1-2", StreamGroup::VOICE, 0.0f, false);
  // The fade starts 0.21 seconds before the intro ends and takes 0.2. With a 5-second intro it
  // starts at 4.79 and the intro is hidden at 4.99, just before its clip runs out.
  co_await engine::WaitForSeconds{IntroLength(_shortAnimator.get()) - 0.21f};
  FadeScreen(0.2f);
  co_await engine::WaitForSeconds{0.2f};
  if (_shortAnimator) _shortAnimator->gameObject().SetActive(false);
  StartMiniGame();
  co_await engine::WaitForSeconds{0.2f};
  AdsManager::ShowSmallBanner(AdPosition::Undefined);
}

void OllopRoomLogic::StartMiniGame() {
  ActivateFirstChild(transform());
  StartRoutine(TalkOllopi());
}

engine::Routine OllopRoomLogic::Say(const char* clip) {
  // Once the game is complete a line returns without any wait, so the lines still to come fall
  // through at once.
  if (Complete()) co_return;
  const Audio::PlayingSound line = AudioController::PlaySound(clip, StreamGroup::VOICE, kVoiceVolume, false);
  co_await engine::WaitForSeconds{line.TimeLeft()};
}

engine::Routine OllopRoomLogic::TalkOllopi() {
  co_await engine::WaitForSeconds{0.5f};
  engine::SceneObject* player = FindWithTag(HOManager::kPlayerTag);
  // Replaces whatever animator the field held, with null when nothing carries the player tag; the
  // later uses check for that.
  _ollopiAnimator = player ? player->GetComponent<engine::Animator>() : nullptr;
  if (_ollopiAnimator) _ollopiAnimator->SetBool(HOManager::kTalk, true);
  co_await Say("ol_c_1-28");
  co_await Say("ol_c_1-29");
  if (_age == 0 && !Complete()) {
    co_await Say("ol_c_1-30");
    // Started but not awaited, so the smiles run beside the rest of the talk and the game.
    StartRoutine(SmileOllopi());
  }
  if (_ollopiAnimator) _ollopiAnimator->SetBool(HOManager::kTalk, false);
  if (!_levelManager) {
    engine::Log::Error("OllopRoomLogic: no hidden-object manager to start");
    co_return;
  }
  _levelManager->CanSpeakUP(true);
  if (_gameCanvas) _gameCanvas->SetActive(true);
  _levelManager->LoadHOLevel();
}

engine::Routine OllopRoomLogic::SmileOllopi() {
  // The template's flag, which the running copy never sets: the smiles last
  // as long as the scene.
  while (!(_levelManager && _levelManager->level && _levelManager->level->isCompleted)) {
    co_await engine::WaitForSeconds{kSmilePeriod};
    if (engine::Random::Range(0, 2) == 0 && _ollopiAnimator) _ollopiAnimator->SetTrigger("Smile");
  }
}

// --- the Dad room ---

void DadRoomLogic::Awake() {
  // Saved values up to 2 become 3 and higher ones stay, so replaying this room never lowers the
  // progress.
  if (engine::Prefs::GetInt(kAvailableLevel, 0) <= 2) engine::Prefs::SetInt(kAvailableLevel, 3);
  StartRoutine(StartScene());
}

engine::Routine DadRoomLogic::StartScene() {
  PlayRoomMusic(0.3f);
  AudioController::PlaySound("CutScene_5", StreamGroup::FX, 1.0f, false);
  AudioController::PlaySound("n_c_1-5", StreamGroup::VOICE, kVoiceVolume, false);
  // The fade takes 0.6 seconds but starts only 0.3 before the end. With an 8-second intro it runs
  // from 7.7 to 8.3, so the intro object is hidden 0.3 seconds after its clip's length.
  co_await engine::WaitForSeconds{IntroLength(_animator.get()) - 0.3f};
  FadeScreen(0.6f);
  co_await engine::WaitForSeconds{0.6f};
  if (_animator) _animator->gameObject().SetActive(false);
  StartMiniGame();
  AdsManager::ShowSmallBanner(AdPosition::Undefined);
}

void DadRoomLogic::StartMiniGame() { StartRoutine(TalkLines()); }

engine::Routine DadRoomLogic::TalkLines() {
  // The handle is kept so that the game can open while the line plays; the wait below then covers
  // only what is left of it.
  const Audio::PlayingSound first = AudioController::PlaySound("ol_c_1-33", StreamGroup::VOICE, kVoiceVolume, false);
  if (_gameCanvas) _gameCanvas->SetActive(true);
  ActivateFirstChild(transform());
  co_await engine::WaitForSeconds{first.TimeLeft()};
  const Audio::PlayingSound second = AudioController::PlaySound("ol_c_1-34", StreamGroup::VOICE, kVoiceVolume, false);
  co_await engine::WaitForSeconds{second.TimeLeft()};
  if (_levelManager) _levelManager->CanSpeakUP(true);
}

}  // namespace QEV
