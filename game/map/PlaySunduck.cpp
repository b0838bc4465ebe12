/*
 * On each enable, starts the chest's animation from the saved bonus value: 0 or missing waits for
 * opening, another value idles.
 */
#include "game/map/PlaySunduck.h"

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/map/Progress.h"

namespace QEV {

void PlaySunduck::OnEnable() {
  if (!box) {
    engine::Log::Error("PlaySunduck: no chest animator on " + gameObject().name());
    return;
  }
  box->Play(engine::Prefs::GetInt(Progress::triger_bonus, 0) == 0 ? waiting_state : idle_state);
}

}  // namespace QEV
