/*
 * Groups static values that are read without an instance. The two default positions are constants,
 * while the flag, the sizes, the override maps and the scene lists can be changed at run time.
 */
#pragma once
// The game's banner defaults per scene. Kept as a record; the small-banner
// lifecycle keeps its own list of scenes without a banner.
#include <map>
#include <vector>

#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdSize.h"
#include "framework/scenes/Scenes.h"

namespace QEV::SceneManagement {

struct SceneLoaderSettings {
  SceneLoaderSettings() = delete;

  static inline bool transition_after_ad = true;
  static constexpr AdPosition small_banner_default_pos = AdPosition::Bottom_Centered;
  static constexpr AdPosition native_default_pos = AdPosition::Bottom_Centered;
  static inline AdSize small_banner_default_size = AdSize::Standard_banner_320x50;
  // The four override maps start empty, so no scene has an entry of its own until code adds one.
  static inline std::map<Scenes, AdPosition> small_banner_position_override;
  static inline std::map<Scenes, AdPosition> native_position_override;
  static inline std::map<Scenes, AdSize> small_banner_size_override;
  static inline std::map<Scenes, AdSize> native_size_override;
  // SmallBannerLifecycle decides visibility from its own, longer set: OllopRoom is in that one but
  // not here. A scene added here alone does not lose its banner there.
  static inline std::vector<Scenes> not_allowed_small_banner{
      Scenes::MainMenu,      Scenes::RateMeScene,           Scenes::HomeADSBox,
      Scenes::FeesPhoto,     Scenes::SpecialThingsCutScene, Scenes::NecessaryThingsCutScene,
      Scenes::StairsCutScene, Scenes::PremiumGame,          Scenes::Map};
  static inline std::vector<Scenes> native_allowed;
};

}  // namespace QEV::SceneManagement
