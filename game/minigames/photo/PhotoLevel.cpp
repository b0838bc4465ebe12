/*
 * Runs one level as a loop of tap, photo and next task. Awake draws the first task from the bag;
 * InitLevel must come after it, since it hooks up the photo objects and shows that task. A correct
 * tap closes `_canTakePhoto` and starts TakePhoto, which either reopens it through NextTask or
 * finishes the level. `_ended` cuts this loop short when the game stops from outside.
 */
#include "game/minigames/photo/PhotoLevel.h"

#include <string>

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "game/pieces/MoveByPath.h"

namespace QEV {

namespace {

// Depth first, an object's own components before its children's. It appends without clearing, so a
// caller that collects twice into one list must empty it first.
template <class T>
void CollectUnder(const engine::Transform& transform, std::vector<engine::Ref<T>>& into) {
  for (auto* component : transform.gameObject().GetComponents<T>()) into.emplace_back(component);
  for (int i = 0; i < transform.childCount(); ++i) CollectUnder(*transform.GetChild(i), into);
}

}  // namespace

void PhotoLevel::Awake() {
  _uiManager = PhotoUIManager::Instance();
  std::vector<PhotoTask*> tasks;
  for (auto& task : Tasks) tasks.push_back(&task);
  // Fewer than two tasks throw: the level has nothing to ask for.
  PhotoList.emplace(std::move(tasks));
  _currentTask = PhotoList->Get();
}

void PhotoLevel::InitLevel() {
  _allObjects.clear();
  CollectUnder(transform(), _allObjects);
  for (const auto& object : _allObjects)
    object->OnObjClick += engine::Delegate<void(PhotoObject*)>(this, &PhotoLevel::OnObjectClick);
  ShowCurrentTask();
}

void PhotoLevel::ShowCurrentTask() {
  if (!_uiManager || !_currentTask) return;
  _uiManager->SetTask(_currentTask->GetTaskPhoto());
  _uiManager->ShowHideTaskPanel(true);
}

void PhotoLevel::OnObjectClick(PhotoObject* photoObject) {
  if (_ended) return;
  if (_currentTask && photoObject && _currentTask->Object.get() == photoObject && _canTakePhoto) {
    // Closed before the routine starts, so further taps during the flash and photo can't raise the
    // count again.
    _canTakePhoto = false;
    ++_photoCount;
    StartRoutine(TakePhoto());
    return;
  }
  engine::Log::Debug(kWrongPhotoLine);
  Audio::AudioController::PlaySound(kWrongPhotoPhrase + std::to_string(engine::Random::Range(1, 3)),
                                    Audio::StreamGroup::VOICE, kPhraseVolume, false);
}

engine::Routine PhotoLevel::TakePhoto() {
  float photoTime = 0;
  if (_uiManager) {
    _uiManager->BlinkFlash();
    _uiManager->ShowHideTaskPanel(false);
    // The photo comes from the task just solved, so this has to run before NextTask replaces
    // `_currentTask`.
    photoTime = _uiManager->ShowPhoto(_currentTask ? _currentTask->GetReadyPhoto() : engine::Ref<engine::Sprite>{});
  }
  co_await engine::WaitForSeconds{photoTime};
  // The time ran out while the photo showed: the game is over already.
  if (_ended) co_return;
  // The count already includes this photo: with `PhotosToWin` at 1 the first one gives 1 >= 1 and
  // completes the level.
  if (!IsLevelComlete())
    NextTask();
  else
    CompleteLevel();
}

void PhotoLevel::NextTask() {
  if (PhotoList) _currentTask = PhotoList->Get();
  ShowCurrentTask();
  _canTakePhoto = true;
}

void PhotoLevel::CompleteLevel() {
  for (const auto& object : _allObjects)
    if (object) object->StopAnimation();
  std::vector<engine::Ref<MoveByPath>> walkers;
  CollectUnder(transform(), walkers);
  for (const auto& walker : walkers)
    if (walker) walker->StopMove();
  OnLevelComplete.Invoke();
}

void PhotoLevel::DeactivatePhotoObjects() {
  // Set first, because TakePhoto may still be waiting and checks it on waking.
  _ended = true;
  _canTakePhoto = false;
  for (const auto& object : _allObjects) {
    if (!object) continue;
    object->OnObjClick -= engine::Delegate<void(PhotoObject*)>(this, &PhotoLevel::OnObjectClick);
    engine::Destroy(object.get());
  }
}

}  // namespace QEV
