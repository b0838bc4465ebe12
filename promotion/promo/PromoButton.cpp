#include "promotion/promo/PromoButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "foundation/analytics/AnalyticsFields.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/store/ConstSettings.h"
#include "foundation/utils/Utils.h"
#include "promotion/promo/PromoModule.h"
#include "promotion/promo/ServiceUtils.h"

namespace PromoPlugin {

void PromoButton::Awake() {
  if (!img) img = GetComponent<engine::Image>();
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add({this, &PromoButton::Action});
}

void PromoButton::Init(const PromoItem& data, int index) {
  if (!img) img = GetComponent<engine::Image>();
  item_index = index;
  app_alias = data.app_alias;
  if (img) img->SetSprite(data.icon_sprite);
}

void PromoButton::Action() {
  if (app_alias.empty()) {
    if (QEV::Utils::isDebugBuild()) engine::Log::Error("PromoModule: Action error: package_name is empty");
    return;
  }
  // The alias comes from the server: only a store alias becomes a link.
  if (!QEV::ConstSettings::IsStoreAlias(app_alias)) {
    engine::Log::Error("PromoModule: Action error: the alias is not a store alias");
    return;
  }
  const std::string link = QEV::ConstSettings::GetUTMLink(app_alias, "PromoBox", "qev_referral",
                                                          QEV::ConstSettings::GetApplicationAlias(), "");
  if (link.empty()) return;
  if (PromoModule::debug) engine::Log::Debug("PromoModule: " + link);
  engine::Application::OpenURL(link);
  QEV::AnalyticsManager::Log(QEV::EnumToString(QEV::AnalyticsEvents::Promo),
                             QEV::AnalyticsFields{{"MainMenu", app_alias},
                                                  {"Platform", std::string(engine::ToString(engine::Application::platform()))}});
}

}  // namespace PromoPlugin
