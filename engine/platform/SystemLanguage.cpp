/*
 * Translates between language values and their names through a single table, which both directions
 * search from the top. A language therefore needs one row here to be printed and parsed, and a
 * value or name without a row takes the fallback after the loop.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

struct LanguageName {
  SystemLanguage value;
  const char* name;
};

// The count must match the rows: more rows don't compile, and fewer would leave entries with a
// null name, which the parser would then compare.
constexpr std::array<LanguageName, 31> kNames{{
    {SystemLanguage::None, "None"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::Hindi, "Hindi"},
    {SystemLanguage::Unknown, "Unknown"},
}};

// Changes only A to Z, whatever the locale; other bytes pass through.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The size test must come first, because std::equal reads as many characters from b as a has. It
  // also makes "german" match German while "Ger" matches nothing.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

const char* ToString(SystemLanguage language) {
  for (const auto& entry : kNames)
    if (entry.value == language) return entry.name;
  return "?";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
  for (const auto& entry : kNames)
    if (EqualsIgnoringCase(name, entry.name)) return entry.value;
  return std::nullopt;
}

}  // namespace engine
