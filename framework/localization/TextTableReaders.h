#pragma once
// The readers of the JSON and XML text tables. Each throws on a text that is
// not such a table; LocalizationText::TryParse turns that into a false answer.
//
// JSON: {"data": [{"key": "...", "text": "..."}, ...]}; other members are ignored,
//       nesting is bounded by max_json_depth.
// XML:  <LocalizationText><data><String key="..." text="..."/>...</data></LocalizationText>
//       A document with a DOCTYPE is refused, so no entity is ever declared,
//       expanded or fetched.
#include <string>
#include <vector>

#include "framework/localization/LocalizationText.h"

namespace QEV::TextTableReaders {

// The deepest nesting of arrays and objects a JSON table may have.
inline constexpr int max_json_depth = 16;

std::vector<LocalTextData> ReadJson(const std::string& content);
std::vector<LocalTextData> ReadXml(const std::string& content);
// Throws for a table without a column for `lang_key` or "Keys"; rows that lack
// either value are logged and left out.
std::vector<LocalTextData> ReadCsv(const std::string& content, const std::string& lang_key);

}  // namespace QEV::TextTableReaders
