#include "framework/localization/TextTableReaders.h"

#include <string_view>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "foundation/utils/Utils.h"
#include "framework/localization/CSVReader.h"

namespace QEV::TextTableReaders {
namespace {

// A missing or null member is an empty text; any other non-text is an error.
std::string TextMember(const nlohmann::json& entry, const char* name) {
  const auto it = entry.find(name);
  if (it == entry.end() || it->is_null()) return {};
  return it->get<std::string>();
}

// Whether arrays and objects nest deeper than `limit`, found in one pass
// before parsing; brackets inside strings do not count. (The parser's own
// depth callback would do, but it costs time quadratic in an array's length.)
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::vector<LocalTextData> ReadJson(const std::string& content) {
  if (NestsDeeperThan(content, max_json_depth))
    throw engine::Exception("the table nests deeper than " + std::to_string(max_json_depth) + " levels");
  const nlohmann::json root = nlohmann::json::parse(content);
  if (!root.is_object()) throw engine::Exception("the table is not a JSON object");
  const auto data = root.find("data");
  if (data == root.end() || !data->is_array()) throw engine::Exception("the table has no \"data\" array");
  std::vector<LocalTextData> entries;
  entries.reserve(data->size());
  for (const nlohmann::json& entry : *data) {
    if (!entry.is_object()) throw engine::Exception("an entry of \"data\" is not an object");
    entries.push_back({TextMember(entry, "key"), TextMember(entry, "text")});
  }
  return entries;
}

std::vector<LocalTextData> ReadXml(const std::string& content) {
  pugi::xml_document document;
  // parse_doctype keeps the declaration as a node, so it can be refused below.
  // pugixml neither expands declared entities nor fetches anything; refusing
  // the DOCTYPE means no entity declaration is even accepted.
  const pugi::xml_parse_result parsed =
      document.load_buffer(content.data(), content.size(), pugi::parse_default | pugi::parse_doctype);
  if (!parsed)
    throw engine::Exception(std::string("XML error: ") + parsed.description() + " at offset " +
                            std::to_string(parsed.offset));
  for (const pugi::xml_node node : document.children())
    if (node.type() == pugi::node_doctype) throw engine::Exception("a DOCTYPE declaration is refused");
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "LocalizationText")
    throw engine::Exception("the root element is not LocalizationText");
  const pugi::xml_node data = root.child("data");
  if (!data) throw engine::Exception("the table has no data element");
  std::vector<LocalTextData> entries;
  for (const pugi::xml_node entry : data.children("String"))
    entries.push_back({entry.attribute("key").value(), entry.attribute("text").value()});
  return entries;
}

std::vector<LocalTextData> ReadCsv(const std::string& content, const std::string& lang_key) {
  static constexpr const char* keys = "Keys";
  const std::vector<CSVReader::Row> rows = CSVReader::Read(content);
  if (rows.empty()) throw engine::Exception("the CSV table has no rows");
  if (!rows.front().contains(lang_key)) throw engine::Exception("the CSV table has no value for " + lang_key);
  if (!rows.front().contains(keys)) throw engine::Exception("the CSV table has no Keys value");
  std::vector<LocalTextData> entries;
  for (size_t i = 0; i < rows.size(); ++i) {
    const CSVReader::Row& row = rows[i];
    const auto key = row.find(keys);
    const auto text = row.find(lang_key);
    if (key == row.end() || text == row.end()) {
      engine::Log::Warning("LocalizationManager: CSV row " + std::to_string(i + 1) + " has no Keys or " + lang_key +
                           " value and is left out");
      continue;
    }
    entries.push_back(
        {Utils::Trimmed(CSVReader::ToText(key->second)), Utils::Trimmed(CSVReader::ToText(text->second))});
  }
  return entries;
}

}  // namespace QEV::TextTableReaders
