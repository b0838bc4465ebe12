#pragma once
// One entry of the project's audio-group list; the index is the group number.
#include <string>

namespace QEV::Audio {

struct AudioGroupSettings {
  static constexpr int FX = 0;
  static constexpr int VOICE = 1;
  static constexpr int MUSIC = 2;

  bool isMusicLike = false;
  bool isSoloGroup = false;
  float volume_multiplier = 1.0f;

  AudioGroupSettings() = default;
  AudioGroupSettings(bool musicLike, bool soloGroup, float volumeMultiplier)
      : isMusicLike(musicLike), isSoloGroup(soloGroup), volume_multiplier(volumeMultiplier) {}
  bool operator==(const AudioGroupSettings&) const = default;

  // "FX", "VOICE", "MUSIC" for 0, 1, 2; "Id " + the index for any other.
  static std::string GetDefaultNameGroup(int index);
};

}  // namespace QEV::Audio
