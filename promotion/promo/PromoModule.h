#pragma once
// The set of the maker's other games that the promo strip advertises. At
// start-up the last set is read from its cache file; every three days a fresh
// set is asked of the promotion server (a signed GET, five tries 30 s apart),
// cached, cut to its first hundred games, stripped of the games installed on
// the device and put into a random order weighted by the server's weights;
// then the icons are loaded (from the icon cache, a few looks a frame, or
// their https addresses) until ten are ready, and the listeners hear that a
// package is ready.
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "promotion/promo/PromoItem.h"

namespace PromoPlugin {

class PromoModule {
 public:
  PromoModule() = delete;

  static constexpr int promo_version = 17;
  static constexpr const char* promo_version_pref = "PromoVersion";
  static constexpr const char* last_promo_upd = "LastPromoUpd";
  static constexpr const char* promo_data_file = "promo_data.json";
  static constexpr const char* log_tag = "PromoModule ► ";
  static constexpr int promo_set_update_interval = 3;
  static constexpr int max_retry_efforts = 5;
  static constexpr int max_buttons_to_show = 10;
  // The most games of one set kept: the first of the answer (or cache).
  static constexpr size_t max_promo_items = 100;
  // The icon routine looks into the icon cache at most this often a frame.
  static constexpr int max_icon_checks_per_frame = 8;
  static constexpr float retry_delay = 30.0f;
  // Caps on what the servers may send.
  static constexpr size_t max_promo_set_bytes = 1u << 20;
  static constexpr size_t max_icon_bytes = 4u << 20;
  static constexpr long request_timeout_seconds = 20;

  // Raised when a package of icons is ready.
  static engine::Event<>& OnPackageReceived();
  // Turns on the informational log lines.
  static inline bool debug = false;
  // The items the icon routine works through; non-empty exactly while it runs.
  static inline std::vector<PromoItemPtr> queue_load_icons;
  // The current set, in the weighted random order.
  static inline std::vector<PromoItemPtr> promo_set;

  // The static start-up entry: the cache upgrade, then the loading step on
  // the next frame.
  static void StaticAwake();
  // At most ten items of the set, in its order, each with an icon.
  static std::vector<PromoItemPtr> GetPromoItems();
  // The download; `b` overrides the store alias and `p` the platform code
  // when non-empty.
  static engine::Routine ReceivePromoSet(std::string b = {}, std::string p = {});

  // The persistent-data folder + "/QEVPromo/".
  static std::string GetExternalPath();
  // The request address for the bundle, platform and language name.
  static std::string PromoSetURL(const std::string& bundle, const std::string& platform,
                                 const std::string& locale);
  // The signature: MD5 of bundle, platform, locale and the "promoSet" salt.
  static std::string Hash(const std::string& bundle, const std::string& platform, const std::string& locale);
  // Orders the first max_promo_items items by weighted draws
  // (WeightedDraws) and starts the icon routine (or queues them to the
  // running one). Nothing changes when no item is left after removing the
  // installed games.
  static void InitPromoSet(const std::vector<PromoItemPtr>& items);

 private:
  // The loading step: the cached set, then the download when it is due.
  static engine::Routine LoadCachedSet();
  // Renews the pace for a non-empty answer and, when it parsed, writes it to
  // the cache file.
  static void SaveAnswer(const std::string& text, bool parsed);
  // Reading a set of up to 1 MiB takes longer than a frame may: a worker
  // parses it (its first max_promo_items games) while the frames go on, and
  // the routine takes the set once it is ready, or none (logged) when the
  // text does not parse.
  static std::future<std::optional<PromoData>> ParseOffTheFrame(std::string text);
  static bool IsReady(const std::future<std::optional<PromoData>>& parsing);
  static std::optional<PromoData> TakeParsed(std::future<std::optional<PromoData>>& parsing);
  static void CreateFolder();
  static engine::Routine LoadIcons();
};

}  // namespace PromoPlugin
