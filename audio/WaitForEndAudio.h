#pragma once
// The routine step that waits for the end of a stream's clip. A paused source
// keeps it waiting; a destroyed source ends it.
#include <memory>

#include "engine/routines/Routine.h"

namespace QEV::Audio {

class AudioStream;

class WaitForEndAudio final : public engine::Enumerator {
 public:
  explicit WaitForEndAudio(std::shared_ptr<AudioStream> target) : stream(std::move(target)) {}

  bool MoveNext() override;
  engine::Yield Current() const override { return {}; }
  void Reset() override {}

  std::shared_ptr<AudioStream> stream;
};

}  // namespace QEV::Audio
