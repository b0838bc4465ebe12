#pragma once
// The painting scene's end: when the picture reports that enough of it is
// uncovered, the rest of it is uncovered too and the way on (`nextButton`,
// inactive until then) appears.
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "game/minigames/painting/PaintingAlpha.h"

namespace QEV {

class PaintingReveal : public engine::Component {
 public:
  engine::Ref<PaintingAlpha> painting;
  engine::Ref<engine::SceneObject> nextButton;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPaintingFinished();
};

}  // namespace QEV
