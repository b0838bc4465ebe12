#pragma once
// One level button of the map: open or not by the progress, its earned stars
// coloured, and the halo that points out the level to play next.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace QEV {

class MapButtonController : public engine::Component {
 public:
  // Scene data.
  // Open from the start, whatever the progress.
  bool IsAlwaysOpen = false;
  int _levelIndex = 1;
  engine::Ref<engine::SceneObject> _starsContainer;
  engine::Ref<engine::SceneObject> _greenOreol;
  // The stars to show; the scene value is the default for a missing key.
  int _starsCount = 0;

  // Opens the button: reads (or stores) its stars, makes it interactable and
  // colours that many star images white (at most as many as there are).
  void Activate();
  // Shows the halo.
  void GreenButton();
  // Whether a level reached as far as `index` has played this one.
  bool IsPlayed(int index) const { return index >= _levelIndex; }

  const std::vector<engine::Ref<engine::Image>>& stars() const { return _stars; }

 protected:
  void Start() override;

 private:
  void Initialize();

  engine::Ref<engine::Button> _button;
  std::vector<engine::Ref<engine::Image>> _stars;
};

}  // namespace QEV
