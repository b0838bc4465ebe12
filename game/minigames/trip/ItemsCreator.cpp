/*
 * Keeps a pool of item copies under one road segment and lays some of them out on request. Awake
 * makes the copies once, hidden; after that RoadCreator calls Hide and then Create each time it
 * moves the segment ahead. Nothing is created or destroyed while driving.
 */
#include "game/minigames/trip/ItemsCreator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PolygonCollider2D.h"

namespace QEV::Trip {

void ItemsCreator::Awake() {
  ListCreate();
  for (const engine::Template* item : items) {
    if (!item) continue;
    engine::SceneObject* copy = engine::Resources::Instantiate(*item, &transform());
    copy->SetActive(false);
    listItems.emplace_back(copy);
  }
}

void ItemsCreator::ListCreate() { waypointY.assign(kRows.begin(), kRows.end()); }

void ItemsCreator::Create() {
  // Each item takes a row of its own: the rows start full every time, and
  // there are never more items than rows.
  ListCreate();
  if (listItems.empty()) return;
  const int count = std::min<int>(amoundItemsInRoad, static_cast<int>(waypointY.size()));
  const float segmentX = transform().position().x;
  for (int n = 0; n < count; ++n) {
    // The same copy can be drawn twice; it then moves to the later place, so fewer items than
    // count may show.
    randomDigit = engine::Random::Range(0, static_cast<int>(listItems.size()));
    const engine::Ref<engine::SceneObject>& item = listItems[randomDigit];
    if (!item) continue;
    item->SetActive(true);
    const int row = engine::Random::Range(0, static_cast<int>(waypointY.size()));
    // Places are relative to the segment in x but fixed in world y: a segment at 42.66 with offset
    // -6 puts the item at 36.66.
    const float x = segmentX + waypointX[engine::Random::Range(0, static_cast<int>(waypointX.size()))];
    item->transform().SetPosition({x, waypointY[row], 0});
    // Taking the row out keeps two draws from sharing it: after -1.4 is used, -0.5, -2.2 and -3.0
    // remain.
    waypointY.erase(waypointY.begin() + row);
    if (auto* collider = item->GetComponent<engine::PolygonCollider2D>(); collider && !collider->isActiveAndEnabled())
      collider->SetEnabled(true);
  }
}

void ItemsCreator::Hide() {
  for (const auto& item : listItems)
    if (item) item->SetActive(false);
}

}  // namespace QEV::Trip
