#pragma once
// A star that pops in while a level still runs (a catch, a find): the same
// pop-in as the result panel's, ending at 0.7 with `triger` set and at 1.2
// otherwise.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/Routine.h"

namespace QEV {

class ResultPanelNew : public engine::Component {
 public:
  static constexpr float kSmallScale = 0.7f;
  static constexpr float kLargeScale = 1.2f;

  // The star images, in order.
  std::vector<engine::Ref<engine::SceneObject>> stars;
  bool triger = false;

  // Pops in `stars[INDEX]`; an index outside the list is logged.
  void StartShow(int INDEX);
  engine::Routine ShowOneStar(int index);

 private:
  float delta = kLargeScale;
};

}  // namespace QEV
