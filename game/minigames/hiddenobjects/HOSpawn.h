#pragma once
// A place in the room where a hidden object may be put.
#include <vector>

#include "engine/objects/Component.h"
#include "game/minigames/hiddenobjects/HOTypes.h"

namespace QEV {

class HiddenObject;

class HOSpawn : public engine::Component {
 public:
  // Screens narrower than this aspect (times 100, truncated) lose the
  // widescreen spawns.
  static constexpr int kWidescreenAspect = 136;

  // The sizes that fit here; a spawn with none (or more than three) is never
  // used.
  std::vector<HOSize> availableSizes;
  SortingLayer sortingSettings;
  float scaleFactor = 1;
  bool isBusy = false;
  engine::Ref<HiddenObject> hiddenObject;
  bool forWidescreen = false;

  bool Fits(HOSize size) const;

 protected:
  void Awake() override;
};

}  // namespace QEV
