#pragma once
// One of the maker's other games that the promo strip advertises, as the
// promotion server lists it, with its icon once loaded.
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace PromoPlugin {

struct PromoItem {
  // The game's store alias.
  std::string app_alias;
  // Its weight in the random order; 0 or less: never chosen.
  float app_weight = 1;
  // The address of its icon.
  std::string icon_url;
  // The loaded icon, null until loaded (not part of the JSON).
  engine::Ref<engine::Sprite> icon_sprite;

  // True when the icon is set; otherwise loads the alias's cached icon.
  bool TryLoadIconFromCache();
  // "PromoItem ['alias', 'weight', 'icon address']".
  std::string ToString() const;
};

// Items are shared between the set and the icon queue, so an icon loaded
// for one is the icon of the other.
using PromoItemPtr = std::shared_ptr<PromoItem>;

// The server's answer and the cache file: {"promo_set": [{"app_alias": ...,
// "app_weight": ..., "icon_url": ...}, ...]}.
struct PromoData {
  std::vector<PromoItemPtr> promo_set;
  // Entries of the text past `maxItems`, not read.
  size_t left_out = 0;

  // The text trimmed of surrounding white space, read by field name, its
  // first `maxItems` entries at most; no set for an empty text; a malformed
  // one throws nlohmann::json::exception.
  static std::optional<PromoData> Parse(const std::string& text,
                                        size_t maxItems = std::numeric_limits<size_t>::max());
  // "PromoData: [" + the items + "]".
  std::string ToString() const;
};

}  // namespace PromoPlugin
