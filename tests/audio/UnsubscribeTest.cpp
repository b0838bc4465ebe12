#include <gtest/gtest.h>

#include "audio/AudioController.h"
#include "audio/AudioStream.h"
#include "audio/AudioTestFixture.h"

namespace {

using namespace QEV::Audio;

class Unsubscribe : public audiotest::AudioFixture {};

// A disposed handle takes its stop listener off the stream: the stream, reused
// for the next sound, keeps no callback of the old handle.
TEST_F(Unsubscribe, ADisposedHandleLeavesNoStopListenerOnItsStream) {
  AddClip("chime", 1);
  PlayingSound sound = AudioController::PlaySound("chime");
  const std::shared_ptr<AudioStream> stream = sound.stream();
  ASSERT_TRUE(stream);
  const int listening = stream->OnStop.Count();
  PlayingSound copy = sound;
  EXPECT_EQ(stream->OnStop.Count(), listening) << "copies share one listener";
  sound.Dispose();
  EXPECT_TRUE(copy == nullptr);
  EXPECT_EQ(stream->OnStop.Count(), listening - 1);
  EXPECT_TRUE(stream->src->isPlaying()) << "the sound itself plays on";
}

}  // namespace
