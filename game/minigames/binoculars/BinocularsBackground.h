#pragma once
// One panorama: its things to find, its panning and the reaction to each
// find (the glide to the thing, the punch of the camera, the thing's own
// reaction). OnCompleteBackground is raised once, when the last thing's
// reaction has ended.
#include <vector>

#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "game/minigames/binoculars/BinocularsMovement.h"
#include "game/minigames/binoculars/BinocularsObject.h"

namespace QEV {

class BinocularsBackground : public engine::Component {
 public:
  // Where an inactive panorama is parked.
  static constexpr engine::Vector3 _unActivePosition{100, 100, 0};
  static constexpr double kPunchLow = 5.1;
  static constexpr double kPunchHigh = 5.4;
  static constexpr float kPunchStep = 0.1f;

  engine::Event<> OnCompleteBackground;
  engine::Event<> OnObjectFocus;

  void Activate(bool isActive);
  void OnObjectFocuse(BinocularsObject* obj);
  engine::Routine ViewObject(engine::Ref<BinocularsObject> obj);
  engine::Routine PunchCamera();
  // Punches the camera; a punch still running starts again from the size
  // the camera has now, so two finds in one step make one punch.
  void StartPunch();
  // Things found.
  int GetProgress() const { return GetTotalObjectsNumber() - _restOfObjects; }
  int GetTotalObjectsNumber() const { return static_cast<int>(_allObjects.size()); }
  void CheckForComplete();
  bool IsBackgroundComplete() const { return _restOfObjects <= 0; }
  void EnableMove(bool enable);

  bool isActive() const { return _isActive; }
  BinocularsMovement* movement() const { return _movementManager.get(); }
  const std::vector<engine::Ref<BinocularsObject>>& objects() const { return _allObjects; }

 protected:
  void Awake() override;
  // A punch cut short by the panorama going away still leaves the camera at
  // the punch's resting size.
  void OnDisable() override;

 private:
  bool _isActive = false;
  int _restOfObjects = 0;
  engine::Ref<BinocularsMovement> _movementManager;
  std::vector<engine::Ref<BinocularsObject>> _allObjects;
  engine::Ref<engine::Camera> _mainCamera;
  bool _completeRaised = false;
  engine::RoutineHandle punch_;
};

}  // namespace QEV
