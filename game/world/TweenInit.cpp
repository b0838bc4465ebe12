#include "game/world/TweenInit.h"

#include <algorithm>

#include "engine/platform/Startup.h"
#include "engine/tween/Tweens.h"
#include "foundation/core/AwakeStatic.h"
#include "framework/ui/PauseManager.h"

namespace QEV {

OLLOP_STARTUP(engine::StartupPhase::AfterSceneLoad, "TweenInit", &TweenInit::InitDefault);

namespace tw = engine::tween;

void TweenInit::InitDefault() {
  AwakeStatic::Done<TweenInit>();
  // The engine's tweens need no further set-up: handles are never recycled
  // (a stale one tests false) and a tween never outlives its target.
  tw::SetCapacity(kTweeners, kSequences);
  PauseManager::OnPause += &OnPause;
}

void TweenInit::OnPause(bool paused) {
  if (paused) {
    const std::vector<tw::Tween> pausedBefore = tw::PausedTweens();
    tw::PauseAll();
    if (!paused_tweens) paused_tweens.emplace();
    for (const tw::Tween& tween : tw::PausedTweens())
      if (std::find(pausedBefore.begin(), pausedBefore.end(), tween) == pausedBefore.end())
        paused_tweens->push_back(tween);
    return;
  }
  if (!paused_tweens) return;
  // Taken first: a tween's callbacks may pause the game again.
  const std::vector<tw::Tween> resumed = std::move(*paused_tweens);
  paused_tweens.reset();
  for (const tw::Tween& tween : resumed) tween.Play();
}

}  // namespace QEV
