#include "audio/WaitForEndAudio.h"

#include "audio/AudioStream.h"
#include "engine/core/Time.h"

namespace QEV::Audio {

bool WaitForEndAudio::MoveNext() {
  if (!stream || !stream->src) return false;
  engine::AudioSource* source = stream->src.get();
  if (stream->FollowsTimeScale()) source->SetPitch(stream->pitch_self * engine::Time::timeScale());
  // A paused stream keeps the wait alive even at position 0, where the source
  // alone would look finished.
  return source->isPlaying() || source->timeSamples() != 0 || (stream->playing && stream->paused);
}

}  // namespace QEV::Audio
