/*
 * StartShow picks the end scale and starts ShowOneStar, which checks the index and awaits the
 * shared pop-in.
 */
#include "game/pieces/ResultPanelNew.h"

#include <string>

#include "engine/core/Log.h"
#include "game/pieces/StarPopIn.h"

namespace QEV {

void ResultPanelNew::StartShow(int INDEX) {
  // Set before the routine starts, since ShowOneStar reads it; a direct call there uses the last
  // scale chosen.
  delta = triger ? kSmallScale : kLargeScale;
  StartRoutine(ShowOneStar(INDEX));
}

engine::Routine ResultPanelNew::ShowOneStar(int index) {
  if (index < 0 || index >= static_cast<int>(stars.size()) || !stars[index]) {
    engine::Log::Error("ResultPanelNew: no star " + std::to_string(index) + " on " + gameObject().name());
    co_return;
  }
  co_await PopInStar(stars[index]->transform(), delta);
}

}  // namespace QEV
