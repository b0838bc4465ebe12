#pragma once
// One icon of the promo strip: the game it shows and, when tapped, that
// game's store page with the strip's campaign data.
#include <string>

#include "engine/objects/Component.h"
#include "engine/ui/Image.h"
#include "promotion/promo/PromoItem.h"

namespace PromoPlugin {

class PromoButton : public engine::Component {
 public:
  int item_index = -1;
  std::string app_alias;
  engine::Image* img = nullptr;

  void Init(const PromoItem& data, int index);
  int GetIndex() const { return item_index; }
  // The tap: opens the store page built from the alias (never an address
  // from the server) and logs the Promo event.
  void Action();

 protected:
  void Awake() override;
};

}  // namespace PromoPlugin
