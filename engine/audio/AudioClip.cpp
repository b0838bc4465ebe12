/*
 * Turns the clip catalogue into AudioClip objects and hands the same ones back on later loads.
 * LoadAll reads and parses the catalogue text on every call, checks each entry under the folder,
 * then takes its clip from a process-wide cache or makes it with Create. A bad entry is skipped on
 * its own, while a bad catalogue ends the load with an empty list. The cache has no lock, so loads
 * belong on one thread.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Clips made so far, by resource root and path, so a folder loaded twice
// gives the same objects instead of new ones each time.
std::map<std::string, Ref<AudioClip>>& Loaded() {
  static std::map<std::string, Ref<AudioClip>> loaded;
  return loaded;
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Ref<AudioClip> AudioClip::Create(const std::string& name, float length, int frequency) {
  if (!std::isfinite(length) || length < 0) throw ArgumentException("must be a finite number of seconds from 0", "length");
  if (frequency < 1) throw ArgumentException("must be at least 1 sample per second", "frequency");
  return Ref<AudioClip>(Object::New<AudioClip>(name, length, frequency));
}

AudioClip::AudioClip(const std::string& name, float length, int frequency) : length_(length), frequency_(frequency) {
  SetName(name);
}

// Rounded, not cut, because a float length is rarely exact: 2.4 s at 44100 Hz gives 105840.
int AudioClip::samples() const { return static_cast<int>(std::lround(static_cast<double>(length_) * frequency_)); }

std::vector<Ref<AudioClip>> AudioClip::LoadAll(const std::string& folder) {
  std::vector<Ref<AudioClip>> clips;
  const auto text = Resources::LoadText(catalogue_path);
  if (!text) return clips;

  std::string prefix = folder;
  // The closing slash keeps "Sounds/UI" from also matching "Sounds/UIExtra/click".
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';

  nlohmann::json catalogue;
  try {
    catalogue = nlohmann::json::parse(*text);
    // Thrown here so that a wrong shape ends in the same handler as a parse error.
    if (!catalogue.is_object() || !catalogue.contains("clips") || !catalogue["clips"].is_object())
      throw Exception("it has no \"clips\" object");
  } catch (const std::exception& e) {
    Log::Error(std::string("AudioClip: the clip catalogue is malformed: ") + e.what());
    return clips;
  }

  // nlohmann's objects iterate in key order, so the result is in path order.
  for (const auto& [path, value] : catalogue["clips"].items()) {
    if (!path.starts_with(prefix)) continue;
    // A bare number is the length; an object may also give the frequency.
    const nlohmann::json* lengthValue = &value;
    int frequency = default_frequency;
    if (value.is_object()) {
      lengthValue = value.contains("length") ? &value["length"] : nullptr;
      if (value.contains("frequency")) {
        const auto& f = value["frequency"];
        // The upper bound also keeps the value within int for the narrower get below.
        if (!f.is_number_integer() || f.get<long long>() < 1 || f.get<long long>() > 10000000) {
          Log::Error("AudioClip: the clip \"" + path + "\" has no valid frequency in the catalogue");
          continue;
        }
        frequency = f.get<int>();
      }
    }
    const bool number = lengthValue && lengthValue->is_number();
    const float length = number ? lengthValue->get<float>() : 0.0f;
    if (!number || !std::isfinite(length) || length < 0) {
      Log::Error("AudioClip: the clip \"" + path + "\" has no valid length in the catalogue");
      continue;
    }
    // The data root in the key keeps equal paths under different roots apart. A new key starts
    // with an empty handle, which is filled below.
    Ref<AudioClip>& clip = Loaded()[Resources::dataRoot() + "|" + path];
    // A changed catalogue entry gets a new clip; the old one, which others may still hold, is not
    // altered.
    if (!clip || clip->length() != length || clip->frequency() != frequency)
      clip = Create(NameOf(path), length, frequency);
    clips.push_back(clip);
  }
  return clips;
}

}  // namespace engine
