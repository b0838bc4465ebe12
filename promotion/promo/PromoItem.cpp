#include "promotion/promo/PromoItem.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>

#include "foundation/store/Texture2DUtils.h"
#include "foundation/utils/JsonNumbers.h"
#include "foundation/utils/Utils.h"

namespace PromoPlugin {

bool PromoItem::TryLoadIconFromCache() {
  if (icon_sprite) return true;
  return QEV::Texture2DUtils::TryLoadIconFor(app_alias, icon_sprite);
}

std::string PromoItem::ToString() const {
  std::ostringstream weight;
  weight << app_weight;
  return "PromoItem ['" + app_alias + "', '" + weight.str() + "', '" + icon_url + "']";
}

namespace {

// A field of the wrong type keeps the default, as a missing one does; a
// number beyond the field's range refuses the answer.
template <class T>
T FieldOr(const nlohmann::json& object, const char* key, T fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string() ? it->template get<std::string>() : fallback;
  } else {
    return it->is_number() ? QEV::JsonNumbers::Read<T>(*it, key) : fallback;
  }
}

}  // namespace

std::optional<PromoData> PromoData::Parse(const std::string& text, size_t maxItems) {
  const std::string trimmed = QEV::Utils::Trimmed(text);
  if (trimmed.empty()) return std::nullopt;
  const nlohmann::json json = nlohmann::json::parse(trimmed);
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "the promo data is not an object", &json);
  PromoData data;
  const auto set = json.find("promo_set");
  if (set == json.end() || set->is_null()) return data;
  if (!set->is_array()) throw nlohmann::json::type_error::create(302, "\"promo_set\" is not an array", &json);
  for (size_t i = 0; i < set->size(); ++i) {
    if (data.promo_set.size() == maxItems) {
      data.left_out = set->size() - i;
      break;
    }
    const nlohmann::json& entry = (*set)[i];
    if (!entry.is_object()) continue;
    auto item = std::make_shared<PromoItem>();
    item->app_alias = FieldOr<std::string>(entry, "app_alias", "");
    item->app_weight = FieldOr<float>(entry, "app_weight", 1.0f);
    item->icon_url = FieldOr<std::string>(entry, "icon_url", "");
    data.promo_set.push_back(std::move(item));
  }
  return data;
}

std::string PromoData::ToString() const {
  std::string items;
  for (size_t i = 0; i < promo_set.size(); ++i) {
    if (i) items += ", ";
    items += promo_set[i] ? promo_set[i]->ToString() : "null";
  }
  return "PromoData: [" + items + "]";
}

}  // namespace PromoPlugin
