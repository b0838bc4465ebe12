/*
 * Answers questions about a game group by looking the group up in AudioController on each call, so
 * no state is kept here.
 */
#include "audio/Common.h"

#include "audio/AudioController.h"
#include "audio/AudioStreamContainer.h"

namespace QEV::Audio {

bool Common::IsMusicLikeGroup(StreamGroup group) { return AudioController::GetGroup(group)->IsMusicLike(); }

float Common::GetGroupVolume(StreamGroup group) { return AudioController::GetGroup(group)->Volume(); }

bool Common::IsSoloGroup(StreamGroup group) { return AudioController::GetGroup(group)->Solo(); }

// Only the mutes of MUSIC and FX are read; another group's own mute plays no part in the answer.
bool Common::IsGroupSettingsMuted(StreamGroup group) {
  const StreamGroup switchGroup = IsMusicLikeGroup(group) ? StreamGroup::MUSIC : StreamGroup::FX;
  return AudioController::GetGroup(switchGroup)->IsMuted();
}

}  // namespace QEV::Audio
