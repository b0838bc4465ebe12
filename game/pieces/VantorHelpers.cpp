/*
 * Answers the mini-games' questions by forwarding to the game settings, the ads manager and the
 * scene loader. The settings calls keep no copy here, so each one asks its source afresh. The one
 * piece of state held is the audio player, an untyped value that callers set and get back.
 */
#include "game/pieces/VantorHelpers.h"

#include "ads/core/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "game/menu/GameSettings.h"
#include "game/world/SceneLoader.h"

namespace QEV {
namespace {

std::any& audioPlayer() {
  // Built on first use, so it is ready even for a caller that runs during static initialisation.
  static std::any player;
  return player;
}

}  // namespace

const std::any& VantorHelpers::AudioPlayer() { return audioPlayer(); }
void VantorHelpers::AudioPlayer(std::any player) { audioPlayer() = std::move(player); }

bool VantorHelpers::SoundEnabled() { return GameSettings::IsSoundsEnabled(); }
bool VantorHelpers::MusicEnabled() { return GameSettings::IsMusicEnabled(); }
bool VantorHelpers::VibrationEnabled() { return GameSettings::IsVibroEnabled(); }
float VantorHelpers::SoundVolume() { return GameSettings::GetSoundsVol(); }
// A music setting of 1 comes out as 0.15, one of 0.5 as 0.075.
float VantorHelpers::MusicVolume() { return GameSettings::GetMusicVol() * kMusicVolumeScale; }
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
