/*
 * Both ways ask the audio controller first, so a sound already playing in the music group is not
 * started twice, and a silent one is not stopped.
 */
#include "game/pieces/BGSounds.h"

#include "audio/AudioController.h"

namespace QEV {

using Audio::AudioController;
using Audio::StreamGroup;

void BGSounds::Start() {
  for (const std::string& sound : _sounds)
    if (!AudioController::IsSoundPlaying(sound, StreamGroup::MUSIC))
      AudioController::PlaySound(sound, StreamGroup::MUSIC, kVolume, true);
}

void BGSounds::OnDisable() {
  for (const std::string& sound : _sounds)
    if (AudioController::IsSoundPlaying(sound, StreamGroup::MUSIC))
      AudioController::StopSound(sound, StreamGroup::MUSIC);
}

}  // namespace QEV
