#pragma once
// The static facade that the mini-games read their settings through: sound,
// music and vibration switches and volumes, whether ads are on, the scene
// switch and the current scene.
#include <any>

#include "framework/scenes/Scenes.h"

namespace QEV {

class VantorHelpers {
 public:
  VantorHelpers() = delete;

  // Kept for whoever sets it; the facade itself never reads it.
  static const std::any& AudioPlayer();
  static void AudioPlayer(std::any player);

  static bool SoundEnabled();
  static bool MusicEnabled();
  static bool VibrationEnabled();
  static float SoundVolume();
  // The music group's volume, scaled down to the level the mini-games mix at.
  static float MusicVolume();
  static bool AdsEnabled();

  static constexpr float kMusicVolumeScale = 0.15f;

  // Switches with the default transition, fade time and single loading.
  static void ChangeLevel(Scenes scene);
  // The active scene whose name is exactly a value's name (letter case
  // counts); None, with an error line, for any other name.
  static Scenes GetCurrentScene();
};

}  // namespace QEV
