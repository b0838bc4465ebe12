#pragma once
// The preference store: named ints, floats and strings kept in one JSON file,
// "prefs.json" in the data directory. The file is read at first use and
// written only by Save(), atomically, so a crash leaves the old or the new
// file. A file that cannot be read, or one over 4 MiB, is moved aside to
// "prefs.json.corrupt" (then ".corrupt.1", ".corrupt.2", ...) and logged,
// never lost; the three newest such files are kept. An entry of the file
// that is no value of the layout below is logged and left out, and the
// other entries are read.
//
// File layout:
//   {"format": 1,
//    "values": {"<key>": {"type": "int" | "float" | "string", "value": ...}}}
// A float that is not finite is written as "nan", "inf" or "-inf". Strings
// are written as UTF-8; bytes that are not valid UTF-8 become U+FFFD.
//
// Main thread only.
#include <string>

namespace engine {

class Prefs {
 public:
  // A key holds one value of one type: setting replaces the value and type,
  // and getting it as another type gives the default. A key that is not valid
  // UTF-8 is refused with an error line and nothing is stored.
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes every value to the file (creating the data directory if needed).
  // On failure (values that would make a file over 4 MiB among them) logs
  // "Prefs: could not save <path>: <reason>" and gives false; the file is
  // left as it was and the values stay in memory for the next try.
  static bool Save();
  // Successful saves so far.
  static int SaveCount();
  // Forgets the values in memory and reads the file again, from the data
  // directory as it is now: a restart, for tests.
  static void Reload();
};

}  // namespace engine
