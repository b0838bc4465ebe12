#pragma once
// Background ambience: its sounds loop in the music group from the start
// and stop when it is disabled.
#include <string>
#include <vector>

#include "engine/objects/Component.h"

namespace QEV {

class BGSounds : public engine::Component {
 public:
  static constexpr float kVolume = 0.7f;

  std::vector<std::string> _sounds;

 protected:
  void Start() override;
  void OnDisable() override;
};

}  // namespace QEV
