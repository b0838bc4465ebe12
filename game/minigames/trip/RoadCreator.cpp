/*
 * Builds a row of road segments at the start and keeps reusing them as they fall behind
 * pointDestroy. Its two static flags tell the other classes that the game is over or the pump
 * phase runs, and Road hides the items during both.
 */
#include "game/minigames/trip/RoadCreator.h"

#include <string>

#include "audio/AudioControllerBase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/Transform.h"

namespace QEV::Trip {

void RoadCreator::Awake() { isWin = isPump = false; }

void RoadCreator::Start() {
  Audio::AudioControllerBase::PlayMusic("Loop_" + std::to_string(engine::Random::Range(1, 3)), kMusicVolume, true);
  isWin = isPump = false;
  if (!road) {
    engine::Log::Error("RoadCreator: no road segment to copy");
    return;
  }
  for (int k = 0; k < amountRoad; ++k) {
    engine::SceneObject* copy = engine::Resources::Instantiate(*road, &transform());
    copy->SetActive(false);
    auto* items = copy->GetComponent<ItemsCreator>();
    if (!items) {
      engine::Log::Error("RoadCreator: the road segment has no ItemsCreator");
      // A copy without items stays inactive and out of listRoad, so it leaves no gap in the row
      // laid out below.
      continue;
    }
    listRoad.emplace_back(items);
  }
  for (size_t k = 0; k < listRoad.size(); ++k) {
    listRoad[k]->gameObject().SetActive(true);
    engine::Transform& segment = listRoad[k]->transform();
    segment.SetPosition(segment.position() + engine::Vector3{kSpacing * k, 0, 0});
  }
}

void RoadCreator::Road() {
  for (const auto& segment : listRoad) {
    if (!segment) continue;
    if (isPump || isWin) segment->Hide();
    if (!pointDestroy || segment->transform().position().x >= pointDestroy->transform().position().x) continue;
    segment->gameObject().SetActive(true);
    // The jump is 42.66 whatever amountRoad is. It must come before Create, which places items
    // from the segment's new x.
    segment->transform().SetPosition(segment->transform().position() + engine::Vector3{kRecycle, 0, 0});
    // Create only switches items on, so those left from the last round have to be hidden first.
    segment->Hide();
    segment->Create();
  }
}

}  // namespace QEV::Trip
