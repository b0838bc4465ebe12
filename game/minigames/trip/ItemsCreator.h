#pragma once
// The things on one road segment: a copy of every item template lives under
// the segment, and each time the segment comes round again a few of them are
// shown on different rows at random places along it.
#include <array>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/resources/Resources.h"

namespace QEV::Trip {

class ItemsCreator : public engine::Component {
 public:
  // The rows of the road, in world y, one for each lane of the car.
  static constexpr std::array<float, 4> kRows{-0.5f, -1.4f, -2.2f, -3.0f};

  // The free item rows of this creation.
  std::vector<float> waypointY;
  std::array<float, 7> waypointX{-6, -4, -2, 0, 2, 4, 6};
  std::vector<const engine::Template*> items;
  int amoundItemsInRoad = 4;
  std::vector<engine::Ref<engine::SceneObject>> listItems;
  int randomDigit = 0;

  // Sets the free rows to the four rows of the road.
  void ListCreate();
  // Shows up to one item a free row (never more items than rows).
  void Create();
  void Hide();

 protected:
  void Awake() override;
};

}  // namespace QEV::Trip
