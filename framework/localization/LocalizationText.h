#pragma once
// The text table of one language: key and text pairs in file order, read
// from JSON, XML or (obsolete) CSV.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/settings/Language.h"
#include "framework/settings/TextFormat.h"

namespace QEV {

class LocalizationManager;

// One entry of a text table. An entry without a text has an empty one.
struct LocalTextData {
  std::string key;
  std::string text;
  bool operator==(const LocalTextData&) const = default;
};

class LocalizationText {
 public:
  // What a missing key reads as.
  static constexpr const char* missing_text = "####";
  // The largest table text read, in bytes: tables are parsed on the main
  // thread, so a bigger download, cache file or resource is refused.
  static constexpr size_t max_bytes = size_t{1} << 20;

  std::vector<LocalTextData> data;

  // The language the table was loaded for; None until the manager takes it.
  Language loaded_lang() const { return loaded_lang_; }

  // The first entry's text for exactly `key`; else a non-empty `defValue`;
  // else "####" with an error line.
  std::string Get(const std::string& key, const std::string& defValue) const;

  // Reads `content` in `format` (JSON for both JSON formats, XML for both XML
  // formats, CSV for Obsolete, read in the column `lang_key`). A text that the
  // reader refuses or that is longer than max_bytes is logged and answers
  // false with a null result, as do `none` and unknown formats.
  static bool TryParse(const std::string& content, TextFormat format, std::shared_ptr<LocalizationText>& result,
                       const std::string& lang_key);

 private:
  friend class LocalizationManager;
  Language loaded_lang_ = Language::None;
};

}  // namespace QEV
