#include "game/pieces/VantorHelpers.h"

#include "ads/core/AdsManager.h"
#include "audio/AudioController.h"
#include "audio/AudioStreamContainer.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/android/Vibration.h"
#include "game/world/SceneLoader.h"

namespace QEV {
namespace {

std::any& audioPlayer() {
  static std::any player;
  return player;
}

using Audio::AudioController;
using Audio::StreamGroup;

// The game's settings: both switches follow the sound effects' mute.
bool SoundsOn() { return !AudioController::GetGroup(StreamGroup::FX)->IsMuted(); }

}  // namespace

const std::any& VantorHelpers::AudioPlayer() { return audioPlayer(); }
void VantorHelpers::AudioPlayer(std::any player) { audioPlayer() = std::move(player); }

bool VantorHelpers::SoundEnabled() { return SoundsOn(); }
bool VantorHelpers::MusicEnabled() { return SoundsOn(); }
bool VantorHelpers::VibrationEnabled() { return Vibration::IsEnabled(); }
float VantorHelpers::SoundVolume() { return AudioController::GetStreamVolume(StreamGroup::FX); }
float VantorHelpers::MusicVolume() { return AudioController::GetStreamVolume(StreamGroup::MUSIC) * kMusicVolumeScale; }
bool VantorHelpers::AdsEnabled() { return ManagerGoogle::IsAdmobEnabled(); }

void VantorHelpers::ChangeLevel(Scenes scene) {
  SceneManagement::SceneLoader::SwitchToScene(scene, TransitionMethod::Default, -1, engine::LoadSceneMode::Single);
}

Scenes VantorHelpers::GetCurrentScene() {
  const std::string name = engine::SceneManager::GetActiveScene().name();
  Scenes scene = Scenes::None;
  // Exactly a value's name: no other letter case, no blanks, no number.
  if (EnumTryParse(name, scene) && EnumToString(scene) == name) return scene;
  engine::Log::Error("VantorHelpers: the active scene \"" + name + "\" is no Scenes value");
  return Scenes::None;
}

}  // namespace QEV
