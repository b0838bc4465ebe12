/*
 * Controls one started sound through a step object that all copies of a handle point to. The
 * constructor hooks the step to the stream's OnStop, so when the stream stops, the step drops it
 * and every copy turns empty at once. The setters go through Access and return the handle for
 * chaining, whether or not the stream is still there.
 */
#include "audio/PlayingSound.h"

#include <functional>

#include "audio/AudioControllerBase.h"
#include "audio/AudioStream.h"
#include "foundation/core/NextFrameCall.h"

namespace QEV::Audio {

namespace {
const std::shared_ptr<AudioStream> kNoStream;
}

bool PlayingSound::Step::MoveNext() {
  if (stream) return true;
  return !AudioControllerBase::IsValidPlay();
}

engine::Action PlayingSound::Step::DisposeAction() {
  // The listener holds the step weakly: the stream does not keep the step alive, and a stop after
  // the last handle is gone does nothing.
  std::weak_ptr<Step> weak = weak_from_this();
  // The key (this step, 0) lets Dispose remove the listener by building an equal action instead of
  // storing the first one.
  return engine::Action::Keyed(this, 0, [weak] {
    if (auto step = weak.lock()) step->Dispose();
  });
}

void PlayingSound::Step::Dispose() {
  if (!stream) return;
  // The local copy keeps the stream alive while its listener is removed. The step is already empty
  // by then, so a second Dispose returns at once.
  std::shared_ptr<AudioStream> old = std::move(stream);
  stream.reset();
  old->OnStop.Remove(DisposeAction());
}

PlayingSound::PlayingSound(const std::shared_ptr<AudioStream>& stream) {
  // A null or stopped stream leaves the handle without a step, so Access logs no warning for it.
  if (!stream || !stream->playing) return;
  step_ = std::make_shared<Step>();
  step_->stream = stream;
  step_->allowWarnings = true;
  stream->OnStop.Add(step_->DisposeAction());
}

void PlayingSound::Dispose() {
  if (step_) step_->Dispose();
}

const std::shared_ptr<AudioStream>& PlayingSound::stream() const { return step_ ? step_->stream : kNoStream; }

bool PlayingSound::Access() const {
  if (stream()) return true;
  if (step_ && step_->allowWarnings)
    AudioControllerBase::LogMessage("Can not access the stream because it is already completed!");
  return false;
}

bool PlayingSound::IsPlaying() const { return stream() && stream()->playing; }

bool PlayingSound::IsSequence() const { return IsPlaying() && stream()->IsSequence(); }

float PlayingSound::TimeLeft() const { return stream() ? stream()->GetTimeLeft() : 0.1f; }

PlayingSound& PlayingSound::Volume(float volume) {
  if (Access()) stream()->SetVolume(volume < 0 ? 1.0f : volume);
  return *this;
}

PlayingSound& PlayingSound::Pitch(float pitch) {
  if (Access()) stream()->SetPitch(pitch);
  return *this;
}

PlayingSound& PlayingSound::MixerGroup(const std::string& group) {
  if (Access()) stream()->SetOutputMixerGroup(group);
  return *this;
}

PlayingSound& PlayingSound::Loops(int repetitions) {
  if (Access()) stream()->SetLoops(repetitions);
  return *this;
}

PlayingSound& PlayingSound::Loop(bool loop) { return Loops(loop ? -1 : 0); }

PlayingSound& PlayingSound::OnComplete(engine::Action action) {
  if (Access()) {
    stream()->OnComplete.push_back(std::move(action));
  } else {
    // Added too late: it still runs once.
    NextFrameCall::Add(std::move(action));
  }
  return *this;
}

PlayingSound& PlayingSound::OnStop(engine::Action action) {
  if (Access()) {
    stream()->OnStop.Add(std::move(action));
  } else {
    NextFrameCall::Add(std::move(action));
  }
  return *this;
}

void PlayingSound::Stop() {
  if (Access()) stream()->Stop();
}

void PlayingSound::Pause(bool paused) {
  if (Access()) stream()->Pause(paused);
}

engine::EnumeratorPtr PlayingSound::AsStep() const {
  // Without a step, a fresh one is given that waits only until play is valid.
  if (step_) return step_;
  return std::make_shared<Step>();
}

bool PlayingSound::operator==(const PlayingSound& other) const { return stream() == other.stream(); }

bool PlayingSound::Equals(const PlayingSound& other) const { return stream() && stream() == other.stream(); }

// Empty handles all hash the null pointer, in keeping with operator==, which treats them as equal.
size_t PlayingSound::GetHashCode() const { return std::hash<const AudioStream*>()(stream().get()); }

}  // namespace QEV::Audio
