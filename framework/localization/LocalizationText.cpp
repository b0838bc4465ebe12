/*
 * Turns the text of a language's table into key and text pairs and looks texts up in them.
 * TryParse picks a reader by format and turns its exceptions into a logged false. Get then walks
 * the pairs in order, so a lookup costs time in proportion to the table's size.
 */
#include "framework/localization/LocalizationText.h"

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "foundation/utils/Utils.h"
#include "framework/localization/TextTableReaders.h"

namespace QEV {

std::string LocalizationText::Get(const std::string& key, const std::string& defValue) const {
  // With duplicate keys the earliest entry wins. An entry found with an empty text is returned as
  // it is: the default serves only keys that are absent.
  for (const LocalTextData& entry : data)
    if (entry.key == key) return entry.text;
  if (!defValue.empty()) return defValue;
  engine::Log::Error("LocalizationManager: Text with key '" + key + "'  does not exist .");
  return missing_text;
}

bool LocalizationText::TryParse(const std::string& content, TextFormat format,
                                std::shared_ptr<LocalizationText>& result, const std::string& lang_key) {
  result = nullptr;
  auto table = std::make_shared<LocalizationText>();
  try {
    // Thrown inside the try so that an oversized text takes the same logged path as an unreadable
    // one. 1048576 bytes still pass, 1048577 do not.
    if (content.size() > max_bytes)
      throw engine::Exception("the text has " + std::to_string(content.size()) + " bytes, more than " +
                              std::to_string(max_bytes));
    switch (format) {
      case TextFormat::JsonSingleRoot:
      case TextFormat::JsonSeveralRoot: table->data = TextTableReaders::ReadJson(content); break;
      case TextFormat::XmlSingleRoot:
      case TextFormat::XmlSeveralRoot: table->data = TextTableReaders::ReadXml(content); break;
      case TextFormat::Obsolete: table->data = TextTableReaders::ReadCsv(content, lang_key); break;
      default: return false;
    }
  } catch (const std::exception& e) {
    // A truncated cache file or an error page instead of a table: no table,
    // so the caller can throw the text away and look elsewhere.
    Utils::LogException(e, "LocalizationManager: Text table for " + lang_key + " (" + EnumToString(format) +
                               ") is not readable:");
    return false;
  }
  result = std::move(table);
  return true;
}

}  // namespace QEV
