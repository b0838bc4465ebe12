/*
 * Schedules the throwers, keeps the stack's index and the catch count, and rates the result.
 * StartThrowing is the level's clock: on each pass it either ends the game or asks the current
 * thrower for a throw. Throwers call back through TakeBox and IsNeedCatchBox, and a caught box
 * through CatchBox, so _currentBox and _countOfCatched change between passes of the loop. These
 * two values decide when the level ends.
 */
#include "game/minigames/stairs/StairsLogic.h"

#include <algorithm>
#include <functional>

#include "audio/AudioController.h"
#include "audio/AudioStreamContainer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scenes/SceneManager.h"
#include "game/minigames/stairs/ChildController.h"

namespace QEV::Stairs {

namespace {

using Audio::AudioController;
using Audio::StreamGroup;

bool VoicePlaying() {
  Audio::AudioStreamContainer* voice = AudioController::GetGroup(StreamGroup::VOICE);
  return voice && voice->IsSoundPlayingAny();
}

// Searches depth first, the node before its children. A tagged active object without the component
// does not end the search.
StairsLogic* FindUnder(engine::Transform& node) {
  engine::SceneObject& object = node.gameObject();
  if (object.activeInHierarchy() && object.CompareTag(StairsLogic::kTag))
    if (auto* logic = object.GetComponent<StairsLogic>()) return logic;
  for (int i = 0; i < node.childCount(); ++i)
    if (StairsLogic* found = FindUnder(*node.GetChild(i))) return found;
  return nullptr;
}

}  // namespace

StairsLogic* StairsLogic::Find() {
  for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (StairsLogic* found = FindUnder(root->transform())) return found;
  return nullptr;
}

// With a need of 10, 0 to 3 catches give one star, 4 or 5 two, 6 or 7 three, 8 or 9 four, and 10
// or more five.
int StairsLogic::StarsFor(int caught, int need) {
  if (caught < need - 6) return 1;
  if (caught < need - 4) return 2;
  if (caught < need - 2) return 3;
  if (caught < need) return 4;
  return 5;
}

// The take that empties the stack makes IsNeedCatchBox false before that thrower can throw, so 11
// boxes allow 10 flights. The max keeps an empty stack at 0 instead of -1.
int StairsLogic::FlyingBoxes() const { return std::max(0, static_cast<int>(Boxes.size()) - 1); }

void StairsLogic::Start() {
  AudioController::PlayMusic("Loop_" + std::to_string(engine::Random::Range(1, 3)), kMusicVolume, true);
  // More catches than boxes that can fly would make five stars unreachable.
  if (FlyingBoxes() > 0 && needToCatch > FlyingBoxes()) {
    engine::Log::Warning("StairsLogic: " + std::to_string(needToCatch) + " catches asked for but only " +
                         std::to_string(FlyingBoxes()) + " boxes can be thrown; the target is lowered to that");
    needToCatch = FlyingBoxes();
  }
  ActivateGame();
  ShowField(0, _countOfCatched);
  ShowField(1, needToCatch);
}

void StairsLogic::ShowField(int index, int value) {
  if (index < static_cast<int>(Fields.size()) && Fields[index]) Fields[index]->SetText(std::to_string(value));
}

void StairsLogic::ActivateGame() {
  for (const auto& object : ForActivate)
    if (object) object->SetActive(true);
  StartRoutine(StartThrowing());
}

engine::Routine StairsLogic::StartThrowing() {
  co_await engine::WaitForSeconds{kFirstThrowDelay};
  // Moves on by one in half of the games, so with two throwers either may begin.
  if (engine::Random::Range(0, 2) == 0) OtherChild();
  while (true) {
    // The end is tested only between throws, so after the catch that reaches the target the level
    // can run on for the rest of the pause, up to 5.5 s.
    if (_currentBox >= static_cast<int>(Boxes.size()) || _countOfCatched >= needToCatch) {
      EndGame();
      co_return;
    }
    // The turn passes only after an accepted throw; a busy thrower keeps it and is asked again
    // after kRetryDelay.
    if (Throw()) {
      OtherChild();
      co_await engine::WaitForSeconds{engine::Random::Range(kThrowPauseMin, kThrowPauseMax)};
    } else {
      co_await engine::WaitForSeconds{kRetryDelay};
    }
  }
}

bool StairsLogic::IsNeedCatchBox() const {
  return _currentBox < static_cast<int>(Boxes.size()) && _countOfCatched < needToCatch;
}

bool StairsLogic::Throw() {
  if (_currentChild >= static_cast<int>(Children.size()) || !Children[_currentChild]) {
    engine::Log::Error("StairsLogic: no thrower " + std::to_string(_currentChild));
    return false;
  }
  ChildController& child = *Children[_currentChild];
  if (child.IsBusy) return false;
  child.ThrowBox();
  return true;
}

void StairsLogic::OtherChild() {
  if (Children.empty()) return;
  _currentChild = (_currentChild + 1) % static_cast<int>(Children.size());
}

bool StairsLogic::TakeBox() {
  if (_currentBox >= static_cast<int>(Boxes.size())) return false;
  // An empty entry hides nothing but still counts as a box taken.
  if (const auto& box = Boxes[_currentBox]) box->SetActive(false);
  ++_currentBox;
  return true;
}

void StairsLogic::CatchBox() {
  ++_countOfCatched;
  ShowField(0, _countOfCatched);
  // The star index starts at 0, so the first catch passes 0.
  if (resultCounter) resultCounter->StartShow(_countOfCatched - 1);
  if (!VoicePlaying() && engine::Random::Range(0, 2) == 0)
    AudioController::PlayVoice(_phrases[engine::Random::Range(0, static_cast<int>(_phrases.size()))], 1.0f);
}

void StairsLogic::EndGame() {
  if (_ended) return;
  _ended = true;
  // Runs before the rating is shown, so the listed components no longer act behind the panel.
  for (const auto& component : ForDeactivate)
    if (component) component->SetEnabled(false);
  const int stars = StarsFor(_countOfCatched, needToCatch);
  if (ResultPanel) ResultPanel->ShowPanel(stars);
  else engine::Log::Error("StairsLogic: no result panel for " + std::to_string(stars) + " stars");
  if (resultCounter) resultCounter->gameObject().SetActive(false);
}

}  // namespace QEV::Stairs
