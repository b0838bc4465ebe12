#pragma once
// Test ads, as a child meets them: an interstitial is closed by its close
// button; a rewarded video is watched to its end ("Complete"), though a
// clumsy child now and then closes it early. Both are buttons of the GUI
// pass whose text names the kind of ad. While an ad is up it has the hand.
#include "autoplay/Strategy.h"

namespace autoplay {

class AdWatch {
 public:
  // Once a frame before everything else; gives whether an ad is up.
  bool Play(Turn& turn);

 private:
  bool shown_ = false;
};

}  // namespace autoplay
