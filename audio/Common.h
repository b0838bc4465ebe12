#pragma once
// Group flags and values by the game's group names.
#include "audio/StreamGroup.h"

namespace QEV::Audio {

class Common {
 public:
  Common() = delete;

  static bool IsMusicLikeGroup(StreamGroup group);
  static float GetGroupVolume(StreamGroup group);
  static bool IsSoloGroup(StreamGroup group);
  // MUSIC's mute for a music-like group, FX's for any other (VOICE follows FX).
  static bool IsGroupSettingsMuted(StreamGroup group);
};

}  // namespace QEV::Audio
