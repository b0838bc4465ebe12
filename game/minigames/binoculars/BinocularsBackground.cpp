/*
 * Tracks how many things are left in a panorama and plays the reaction to each find. Awake
 * collects the things and sets the count, and Activate subscribes to them. A find lowers the count
 * at once, then its routine glides, punches the camera, waits for the thing's reaction and checks
 * for completion. The count can therefore be zero for a while before completion is raised.
 */
#include "game/minigames/binoculars/BinocularsBackground.h"

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/RoutineScheduler.h"

namespace QEV {
namespace {

// Visits a parent before its children and asks for no active flag, so things on inactive objects
// count towards the total too.
void CollectObjects(const engine::Transform& transform, std::vector<engine::Ref<BinocularsObject>>& into) {
  for (auto* object : transform.gameObject().GetComponents<BinocularsObject>()) into.emplace_back(object);
  for (int i = 0; i < transform.childCount(); ++i) CollectObjects(*transform.GetChild(i), into);
}

}  // namespace

void BinocularsBackground::Awake() {
  _mainCamera = engine::Camera::main();
  _movementManager = GetComponent<BinocularsMovement>();
  if (!_movementManager) engine::Log::Error("BinocularsBackground: " + gameObject().name() + " has no movement");
  CollectObjects(transform(), _allObjects);
  // Must follow the collection, because the total is the size of the collected list.
  _restOfObjects = GetTotalObjectsNumber();
}

void BinocularsBackground::Activate(bool isActive) {
  _isActive = isActive;
  transform().SetPosition(isActive ? engine::Vector3{0, 0, 0} : _unActivePosition);
  gameObject().SetActive(isActive);
  if (!isActive) return;
  for (auto& object : _allObjects) {
    if (!object) continue;
    const engine::Delegate<void(BinocularsObject*)> listener(this, &BinocularsBackground::OnObjectFocuse);
    // Removing first keeps a single subscription when the panorama is activated again; two would
    // count one find twice.
    object->OnFocuse -= listener;
    object->OnFocuse += listener;
    object->ActivateObject();
  }
}

void BinocularsBackground::OnObjectFocuse(BinocularsObject* obj) {
  // Lowered before the event so that listeners reading GetProgress include this find: with 3
  // things, the first one gives 3 - 2 = 1.
  --_restOfObjects;
  OnObjectFocus.Invoke();
  StartRoutine(ViewObject(obj));
}

engine::Routine BinocularsBackground::ViewObject(engine::Ref<BinocularsObject> obj) {
  if (!obj || !_movementManager) co_return;
  // Shifts the panorama so that the thing lands on the world origin: with the panorama at x 2 and
  // the thing at x 5, the target is -3, a move of -5 that brings the thing to 0.
  const engine::Vector3 target = transform().position() - obj->Center->position();
  co_await _movementManager->FocuseOnObject(target);
  StartPunch();
  // Checked again because the thing may have been destroyed during the glide.
  if (!obj) co_return;
  const float reaction = obj->OnView();
  co_await engine::WaitForSeconds{reaction};
  _movementManager->UnFocuse();
  CheckForComplete();
}

void BinocularsBackground::StartPunch() {
  StopRoutine(punch_);
  punch_ = StartRoutine(PunchCamera());
}

void BinocularsBackground::OnDisable() {
  // With no punch running the camera size is left alone.
  if (!engine::RoutineScheduler::IsRunning(punch_)) return;
  StopRoutine(punch_);
  if (_mainCamera) _mainCamera->SetOrthographicSize(static_cast<float>(kPunchHigh));
}

engine::Routine BinocularsBackground::PunchCamera() {
  if (!_mainCamera) _mainCamera = engine::Camera::main();
  if (!_mainCamera) {
    engine::Log::Error("BinocularsBackground: no main camera to punch");
    co_return;
  }
  // Sizes change by one step a frame, down and then up, so either loop may pass its bound by up to
  // a step. The camera is tested after each frame because it may be gone by then.
  while (static_cast<double>(_mainCamera->orthographicSize()) > kPunchLow) {
    _mainCamera->SetOrthographicSize(_mainCamera->orthographicSize() - kPunchStep);
    co_await engine::NextFrame{};
    if (!_mainCamera) co_return;
  }
  while (static_cast<double>(_mainCamera->orthographicSize()) < kPunchHigh) {
    _mainCamera->SetOrthographicSize(_mainCamera->orthographicSize() + kPunchStep);
    co_await engine::NextFrame{};
    if (!_mainCamera) co_return;
  }
}

void BinocularsBackground::CheckForComplete() {
  // Reactions of the last finds may end one after another: the panorama
  // reports its end only once.
  if (!IsBackgroundComplete() || _completeRaised) return;
  _completeRaised = true;
  OnCompleteBackground.Invoke();
}

void BinocularsBackground::EnableMove(bool enable) {
  if (_movementManager) _movementManager->EnableMove(enable);
}

}  // namespace QEV
