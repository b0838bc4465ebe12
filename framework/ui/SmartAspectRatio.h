#pragma once
// Fits the orthographic size of the camera it sits on to screens whose
// aspect differs from the design aspect (16:9), once, when created: the
// first table entry not wider than the screen says how far to compensate.
// Then the component removes itself (it stays, idle, on a screen of the
// design aspect).
#include <vector>

#include "engine/objects/Component.h"

namespace QEV {

class SmartAspectRatio : public engine::Component {
 public:
  // An aspect x:y, long side first, and the compensation fraction: 0 keeps
  // the size, 2 keeps the design width visible, 1 goes half way.
  struct Aspect {
    int x = 0;
    int y = 0;
    float type = 0;
  };

  int defaultAspectX = 16;
  int defaultAspectY = 9;
  std::vector<Aspect> aspects{{13, 6, 1}, {37, 18, 1}, {18, 9, 1}, {16, 9, 0},
                              {17, 10, 2}, {16, 10, 2}, {3, 2, 1},  {4, 3, 1}};

  // size × defaultAspect / ((defaultAspect - aspect) × (1 - fraction / 2) + aspect)
  static float SizeForAspect(float size, float aspect, float fraction, float defaultAspect);

 protected:
  void Awake() override;
};

}  // namespace QEV
