#pragma once
// The game's settings in one static face: the sound and music switches and
// volumes over the audio groups, vibration, and the current language.
// Sounds and music share one switch: either mutes or unmutes every group.
#include "engine/core/Delegate.h"
#include "foundation/app/AgentEvent.h"
#include "framework/settings/Language.h"

namespace QEV {

class GameSettings {
  using VolumeListener = engine::Delegate<void(float)>;
  using SwitchListener = engine::Delegate<void(bool)>;
  static void AddMusicVolume(VolumeListener listener);
  static void RemoveMusicVolume(const VolumeListener& listener);
  static void AddSoundsVolume(VolumeListener listener);
  static void RemoveSoundsVolume(const VolumeListener& listener);
  static void AddVibro(SwitchListener listener);
  static void RemoveVibro(const SwitchListener& listener);
  static void Ignore(SwitchListener) {}
  static void IgnoreRemove(const SwitchListener&) {}

 public:
  GameSettings() = delete;

  // The effective volume of the MUSIC / FX group after each change.
  static constexpr AgentEvent<void(float)> OnMusicVolumeChanged{&AddMusicVolume, &RemoveMusicVolume};
  static constexpr AgentEvent<void(float)> OnSoundsVolumeChanged{&AddSoundsVolume, &RemoveSoundsVolume};
  // The vibration switch, with its new value.
  static constexpr AgentEvent<void(bool)> OnVibroEnabled{&AddVibro, &RemoveVibro};
  // Accepted and never raised.
  static constexpr AgentEvent<void(bool)> OnSoundsEnabled{&Ignore, &IgnoreRemove};
  static constexpr AgentEvent<void(bool)> OnMusicEnabled{&Ignore, &IgnoreRemove};

  static bool IsVibroEnabled();
  // Saved.
  static void EnableVibro(bool param);

  // Both true while the FX group is not muted.
  static bool IsSoundsEnabled();
  static bool IsMusicEnabled() { return IsSoundsEnabled(); }
  // Both mute every group for false and unmute them for true, saved.
  static void EnableSounds(bool param);
  static void EnableMusic(bool param) { EnableSounds(param); }

  // The FX / MUSIC group's volume; setting saves it.
  static float GetSoundsVol();
  static void SetSoundsVol(float param);
  static float GetMusicVol();
  static void SetMusicVol(float param);

  static int GetCurrentLang();
  // The language is chosen elsewhere; this does nothing.
  static void SetCurrentLang(Language) {}
};

}  // namespace QEV
