#pragma once
// The endless road: a few segment copies in a row; a segment that falls
// behind `pointDestroy` moves three spacings ahead with new items on it.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/resources/Resources.h"
#include "game/minigames/trip/ItemsCreator.h"

namespace QEV::Trip {

class RoadCreator : public engine::Component {
 public:
  static constexpr float kSpacing = 14.22f;
  static constexpr float kRecycle = 3 * kSpacing;
  static constexpr float kMusicVolume = 0.3f;

  engine::Ref<engine::SceneObject> pointDestroy;
  const engine::Template* road = nullptr;
  int amountRoad = 2;
  std::vector<engine::Ref<ItemsCreator>> listRoad;
  // The game is over.
  static inline bool isWin = false;
  // The pump phase runs.
  static inline bool isPump = false;

  // The step of every frame: hides the items while they must not be hit and
  // brings the segments left behind round again.
  void Road();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { Road(); }
};

}  // namespace QEV::Trip
