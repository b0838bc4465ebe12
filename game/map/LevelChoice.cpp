/*
 * Turns taps into scene switches and stored level numbers. The buttons that switch on a tap pass
 * their request through `Accepted` and store only after it succeeds, so a refusal leaves the
 * earlier numbers standing. The rewarded button instead reads the stored number back when the
 * reward arrives and picks its scene from that.
 */
#include "game/map/LevelChoice.h"

#include <functional>

#include "ads/core/AdsManager.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Selectable.h"
#include "game/map/Progress.h"
#include "game/world/SceneLoader.h"

namespace QEV {
namespace {

using SceneManagement::SceneLoader;
using SceneManagement::SceneLoaderBase;

// A switch asked for when none runs, and given a transition.
bool Accepted(const std::function<SceneManagement::TransitionHandlerPtr()>& switchScene) {
  if (SceneLoaderBase::IsLoadingLevel()) {
    switchScene();  // refused, with the loader's own error line
    return false;
  }
  return switchScene() != nullptr;
}

}  // namespace

void ButtonControllerNew::Start() {
  if (!IsAlwaysOpen) return;
  triger = true;
  if (selectable) selectable->SetInteractable(true);
}

void ButtonControllerNew::Click() {
  if (triger) {
    const std::string name = SceneLoader::ToSceneName(target);
    // The lambda is called within `Accepted`, while `name` still exists, so the capture by
    // reference holds.
    if (!Accepted([&] {
          return SceneLoaderBase::SwitchToScene(name, TransitionMethod::Default, -1, engine::LoadSceneMode::Single);
        }))
      return;
  } else if (SceneLoaderBase::IsLoadingLevel()) {
    // Another component does the switching here, so this one has to run before it: a switch
    // already started would drop the numbers.
    return;
  }
  Progress::Store(Progress::reward_level, numberScenes);
  Progress::Store(Progress::reward_level_sut, numberScenesCut);
}

void ClickNextCutScene::NextLevel() {
  if (!Accepted([&] {
        return SceneLoader::SwitchToScene(_nextScene, TransitionMethod::Default, -1, engine::LoadSceneMode::Single);
      }))
    return;
  Progress::Store(Progress::reward_level, numberScenes);
}

void VipLevel::Click() { Progress::Store(Progress::reward_level_sut, numberScenesNew); }

void Rewardet::Rewarded() {
  if (!AdsManager::IsRewardedReady()) return;
  // The reward reaches this button only while it lives.
  const engine::Ref<Rewardet> self(this);
  AdsManager::TryShowRewardedVideoAd(engine::Action([self] {
                                       if (!self) return;
                                       AdsManager::ResetLastInterstitialTime();
                                       self->LevelOpen();
                                     }),
                                     nullptr);
}

Scenes Rewardet::LevelFor(int rewardLevelSut) {
  switch (rewardLevelSut) {
    case 1: return Scenes::BinocularsCutScene;
    case 2: return Scenes::LandscapePhotoCutScene;
    case 5: return Scenes::PremiumGame;
    default: return Scenes::None;
  }
}

void Rewardet::LevelOpen() {
  // Read at the reward, not at the tap: a number stored in between decides. A missing key reads as
  // 0, which `LevelFor` turns into None, so no switch starts.
  const Scenes scene = LevelFor(engine::Prefs::GetInt(Progress::reward_level_sut, 0));
  if (scene == Scenes::None) return;
  SceneLoader::SwitchToScene(scene, TransitionMethod::Default, -1, engine::LoadSceneMode::Single);
}

}  // namespace QEV
