/*
 * Forwards each setting to the system that owns it: audio groups, Vibration or
 * LocalizationManager. It keeps no copy, so a getter reads the owner's current value and a change
 * made elsewhere shows here too. The header's events reach the owners through the add and remove
 * functions.
 */
#include "game/menu/GameSettings.h"

#include <utility>

#include "audio/AudioController.h"
#include "audio/AudioStreamContainer.h"
#include "foundation/android/Vibration.h"
#include "framework/localization/LocalizationManager.h"

namespace QEV {
namespace {

// The result is dereferenced as it comes, so the group must exist before a volume, a mute state or
// a volume listener is used.
Audio::AudioStreamContainer& Group(Audio::StreamGroup group) { return *Audio::AudioController::GetGroup(group); }

}  // namespace

void GameSettings::AddMusicVolume(VolumeListener listener) {
  Group(Audio::StreamGroup::MUSIC).OnGroupVolumeChanged += std::move(listener);
}
void GameSettings::RemoveMusicVolume(const VolumeListener& listener) {
  Group(Audio::StreamGroup::MUSIC).OnGroupVolumeChanged -= listener;
}
void GameSettings::AddSoundsVolume(VolumeListener listener) {
  Group(Audio::StreamGroup::FX).OnGroupVolumeChanged += std::move(listener);
}
void GameSettings::RemoveSoundsVolume(const VolumeListener& listener) {
  Group(Audio::StreamGroup::FX).OnGroupVolumeChanged -= listener;
}
void GameSettings::AddVibro(SwitchListener listener) { Vibration::OnVibroEnabled += std::move(listener); }
void GameSettings::RemoveVibro(const SwitchListener& listener) { Vibration::OnVibroEnabled -= listener; }

bool GameSettings::IsVibroEnabled() { return Vibration::IsEnabled(); }
void GameSettings::EnableVibro(bool param) { Vibration::SetEnabled(param, true); }

bool GameSettings::IsSoundsEnabled() { return !Group(Audio::StreamGroup::FX).IsMuted(); }
// The parameter means enabled while the audio call takes muted, hence the negation: false here
// mutes with true.
void GameSettings::EnableSounds(bool param) { Audio::AudioControllerBase::MuteAllStreams(!param, true); }

float GameSettings::GetSoundsVol() { return Group(Audio::StreamGroup::FX).Volume(); }
void GameSettings::SetSoundsVol(float param) { Group(Audio::StreamGroup::FX).SetVolume(param, true); }
float GameSettings::GetMusicVol() { return Group(Audio::StreamGroup::MUSIC).Volume(); }
void GameSettings::SetMusicVol(float param) { Group(Audio::StreamGroup::MUSIC).SetVolume(param, true); }

// Callers receive the language as its enum number, so renumbering the enum changes what they get.
int GameSettings::GetCurrentLang() { return static_cast<int>(LocalizationManager::GetLanguage()); }

}  // namespace QEV
