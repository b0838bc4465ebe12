#pragma once
// A sound asset: a name, a length in seconds and a sample rate. Nothing is
// played headless, so a clip is what the audio code needs to know about it.
//
// Clips come from the clip catalogue, the data resource "AudioClips":
//   {"clips": {"<resource path without extension>": <length in seconds>
//                                  | {"length": <seconds>, "frequency": <Hz>}}}
// for example {"clips": {"Sounds/MultiLanguage/Russian/n_c_1-3": 2.4}}. The
// frequency defaults to 44100. The clip's name is the last segment of its
// path.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip final : public Object {
 public:
  static constexpr const char* catalogue_path = "AudioClips";
  static constexpr int default_frequency = 44100;

  // Throws ArgumentException for a negative or non-finite length, or a
  // frequency below 1.
  static Ref<AudioClip> Create(const std::string& name, float length, int frequency = default_frequency);
  AudioClip(const std::string& name, float length, int frequency = default_frequency);

  // Seconds.
  float length() const { return length_; }
  // Samples per second.
  int frequency() const { return frequency_; }
  // Length in samples.
  int samples() const;

  // Every catalogued clip whose path lies under the resource folder (sub
  // folders included), in path order; an empty folder means all. The same
  // path gives the same clip object on every call while it lives. No
  // catalogue means no clips; a malformed one is logged and gives none, and
  // an entry whose length is not a number of seconds (or whose frequency is
  // not a positive whole number) is logged and left out.
  static std::vector<Ref<AudioClip>> LoadAll(const std::string& folder);

 private:
  float length_;
  int frequency_;
};

}  // namespace engine
