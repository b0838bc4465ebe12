#pragma once
// The language the device is set to, as the engine reports it. The numbers
// are fixed (the system's own language list uses the same ones), so the gaps
// are values this engine does not report.
#include <optional>
#include <string_view>

namespace engine {

enum class SystemLanguage {
  None = 0,
  Arabic = 1,
  Belarusian = 3,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  Hindi = 50,
  // A device language the engine cannot name.
  Unknown = 255,
};

// The value's name ("English"); "?" for a number that is no value.
const char* ToString(SystemLanguage language);
// A value name, letter case ignored.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

}  // namespace engine
