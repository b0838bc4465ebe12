/*
 * Carries the set of advertised games from start-up to loaded icons through a chain of routines.
 * The cached set is taken first and a due download follows; both routes parse on a worker and meet
 * in InitPromoSet. That step filters and orders the games, stores them in promo_set and feeds
 * queue_load_icons, which LoadIcons works through before it raises OnPackageReceived. The two
 * lists are shared without a lock, so the routines must all resume on one thread; just the parsing
 * leaves it, working on its own text.
 */
#include "promotion/promo/PromoModule.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Startup.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/store/ConstSettings.h"
#include "foundation/store/MakerServers.h"
#include "foundation/store/Texture2DUtils.h"
#include "foundation/utils/Utils.h"
#include "framework/localization/Languages.h"
#include "promotion/promo/ServiceUtils.h"
#include "promotion/promo/WeightedDraws.h"

namespace PromoPlugin {

OLLOP_STARTUP(engine::StartupPhase::AfterSceneLoad, "PromoModule", &PromoModule::StaticAwake);

namespace {

using QEV::Utils;

std::string Tagged(const std::string& text) { return std::string(PromoModule::log_tag) + text; }

std::string CachePath() { return PromoModule::GetExternalPath() + PromoModule::promo_data_file; }

// The maker's servers are reached over https; plain http only from the
// accepted loopback origin. Other protocols never.
engine::WebRequestOptions FetchOptions(const std::string& url, size_t maxBytes) {
  // The flag is set for an https address and clear for anything else, so this does not turn an
  // address away by itself; both callers ask IsFetchAllowed first.
  engine::WebRequestOptions options;
  options.httpsOnly = url.rfind("https://", 0) == 0;
  options.maxBytes = maxBytes;
  options.timeoutSeconds = PromoModule::request_timeout_seconds;
  return options;
}

// Without a network every download fails the same way: one line per run,
// the rest only while debugging.
bool& OfflineLogged() {
  static bool logged = false;
  return logged;
}

}  // namespace

engine::Event<>& PromoModule::OnPackageReceived() {
  static engine::Event<> event;
  return event;
}

std::string PromoModule::GetExternalPath() { return engine::Application::persistentDataPath() + "/QEVPromo/"; }

void PromoModule::CreateFolder() { engine::Files::CreateDirectory(GetExternalPath()); }

void PromoModule::StaticAwake() {
  QEV::AwakeStatic::Done<PromoModule>();
  Utils::Guarded(log_tag, &CreateFolder);
  // A device with no stored version reads -1, which is below 17, so a first start takes this path
  // too. The time stamp is cleared along with the file, or the old stamp could hold back the
  // download that replaces it.
  if (engine::Prefs::GetInt(promo_version_pref, -1) < promo_version) {
    // An older cache format: the set is read again; the icons stay.
    Utils::Guarded("PromoModule Remove File", [] { engine::Files::Delete(CachePath()); });
    engine::Prefs::SetString(last_promo_upd, "");
    engine::Prefs::SetInt(promo_version_pref, promo_version);
    QEV::NextFrameCall::SavePrefs();
  }
  QEV::NextFrameCall::Add([] { QEV::RoutineHandler::Start(LoadCachedSet()); });
}

// A missing, unreadable or malformed cache file is no dead end: each case falls through to the
// check for a due download.
engine::Routine PromoModule::LoadCachedSet() {
  if (engine::Files::Exists(CachePath())) {
    std::string text;
    const bool read = Utils::Guarded(Tagged("Read data error:"), [&] {
      const std::vector<uint8_t> bytes = engine::Files::ReadAllBytes(CachePath(), max_promo_set_bytes);
      text.assign(bytes.begin(), bytes.end());
    });
    if (read) {
      std::future<std::optional<PromoData>> parsing = ParseOffTheFrame(std::move(text));
      co_await engine::WaitUntil{[&parsing] { return IsReady(parsing); }};
      if (std::optional<PromoData> data = TakeParsed(parsing)) InitPromoSet(data->promo_set);
    }
  }
  // After the cached set, so that it never replaces a newer download.
  if (Utils::HasTimePassed(last_promo_upd, promo_set_update_interval, true))
    QEV::RoutineHandler::Start(ReceivePromoSet());
}

// The launch policy matters: a deferred task would never report ready to the poll in IsReady, and
// the waiting routine would hang. An exception from Parse is kept in the future and comes out in
// TakeParsed.
std::future<std::optional<PromoData>> PromoModule::ParseOffTheFrame(std::string text) {
  return std::async(std::launch::async, [text = std::move(text)] { return PromoData::Parse(text, max_promo_items); });
}

bool PromoModule::IsReady(const std::future<std::optional<PromoData>>& parsing) {
  // A wait of zero seconds polls without holding up the frame.
  return parsing.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<PromoData> PromoModule::TakeParsed(std::future<std::optional<PromoData>>& parsing) {
  std::optional<PromoData> data;
  // Rethrows what Parse threw on the worker; the guard then leaves `data` empty, the same result
  // as for an empty text. A future gives its value once, so this must not be called twice for one
  // parse.
  Utils::Guarded(Tagged("ParsePromoSet failed:"), [&] { data = parsing.get(); });
  if (data && data->left_out > 0)
    engine::Log::Warning(Tagged("the set lists " + std::to_string(data->promo_set.size() + data->left_out) +
                                " games; the first " + std::to_string(max_promo_items) + " are kept"));
  return data;
}

// A game whose icon is not to be had from the cache is passed over without being counted, so the
// walk can go well past the tenth entry.
std::vector<PromoItemPtr> PromoModule::GetPromoItems() {
  std::vector<PromoItemPtr> items;
  for (const PromoItemPtr& item : promo_set) {
    if (items.size() >= static_cast<size_t>(max_buttons_to_show)) break;
    if (item && item->TryLoadIconFromCache()) items.push_back(item);
  }
  return items;
}

std::string PromoModule::Hash(const std::string& bundle, const std::string& platform, const std::string& locale) {
  return Utils::Md5Sum(bundle + platform + locale + QEV::MakerServers::Salt("promoSet"));
}

std::string PromoModule::PromoSetURL(const std::string& bundle, const std::string& platform,
                                     const std::string& locale) {
  using QEV::ConstSettings;
  // The hash is made from the raw values, while the address carries bundle and locale escaped.
  // Hashing the escaped forms would change the signature of a name with a space in it.
  return QEV::MakerServers::origins().promotion +
         "/Scr/getpromosetjson.php?bundle=" + ConstSettings::EscapeURL(bundle) + "&platform=" + platform +
         "&locale=" + ConstSettings::EscapeURL(locale) + "&hash=" + Hash(bundle, platform, locale);
}

// The overrides are taken by value because the routine outlives the call that starts it; a
// reference to a caller's temporary would dangle after the first wait.
engine::Routine PromoModule::ReceivePromoSet(std::string b, std::string p) {
  const std::string bundle = b.empty() ? QEV::ConstSettings::GetApplicationAlias() : b;
  const std::string platform = p.empty() ? ServiceUtils::GetPlatform() : p;
  const std::string locale = QEV::Languages::GetLanguageName();
  const std::string url = PromoSetURL(bundle, platform, locale);
  if (!QEV::MakerServers::IsFetchAllowed(url)) {
    engine::Log::Error(Tagged("the promotion server's address is neither https nor the accepted loopback origin"));
    co_return;
  }
  if (debug) engine::Log::Debug(Tagged("ReceivePromoSet " + url));

  // A failed request is repeated, an answer that does not parse is not. Five tries have four
  // pauses between them, 120 s in all, since the fifth failure returns before the wait. Giving up
  // leaves the time stamp as it was.
  for (int attempt = 1;; ++attempt) {
    auto request = engine::WebRequest::Get(url, FetchOptions(url, max_promo_set_bytes));
    co_await request;
    if (!request->failed()) {
      const std::string text = request->text();
      request.reset();
      if (debug) engine::Log::Debug(Tagged("Received PromoSet:\n" + text));
      // The worker gets a copy, because SaveAnswer still needs the text afterwards.
      std::future<std::optional<PromoData>> parsing = ParseOffTheFrame(text);
      co_await engine::WaitUntil{[&parsing] { return IsReady(parsing); }};
      std::optional<PromoData> data = TakeParsed(parsing);
      SaveAnswer(text, data.has_value());
      if (data) InitPromoSet(data->promo_set);
      co_return;
    }
    const std::string error = request->error();
    request.reset();
    if (debug) {
      engine::Log::Warning(Tagged("Receive PromoSet from QEV server failed: " + error));
    } else if (!OfflineLogged()) {
      OfflineLogged() = true;
      engine::Log::Info(Tagged("Receive PromoSet from QEV server failed: " + error));
    }
    if (attempt >= max_retry_efforts) co_return;
    co_await engine::WaitForSeconds{retry_delay};
  }
}

void PromoModule::SaveAnswer(const std::string& text, bool parsed) {
  if (text.empty()) return;
  Utils::Guarded(Tagged("write data error:"), [&] {
    // A broken answer still counts as this period's download, but the last
    // good set stays in the cache file.
    if (parsed) {
      CreateFolder();
      const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
      // The answer is stored whole, before the removal of installed games, so a later start
      // filters it against what is installed then.
      engine::Files::WriteAllBytes(CachePath(), std::span<const uint8_t>(bytes, text.size()));
    }
    // Comes last inside the guard: if the write throws, the old stamp stays and this download does
    // not count.
    Utils::SetCurrentTimeToPref(last_promo_upd);
  });
}

void PromoModule::InitPromoSet(const std::vector<PromoItemPtr>& items) {
  // The first games of a set at most: the strip shows ten, and a huge answer
  // must not make every start hand the plugin, order and walk all of it.
  const std::span<const PromoItemPtr> kept(items.data(), std::min(items.size(), max_promo_items));
  const std::vector<PromoItemPtr> list = ServiceUtils::FilterPromoSets({kept.begin(), kept.end()});
  if (list.empty()) return;
  std::vector<float> weights;
  weights.reserve(list.size());
  for (const PromoItemPtr& item : list) weights.push_back(item->app_weight);
  // Draws without putting back, so a game comes up at most once and one with a weight of 0 or less
  // not at all. For weights 3, 0 and 1 the total is 4: a random value of 0.9 gives 3.6, beyond the
  // first 3, and picks index 2; the next draw picks index 0, and the one after returns -1.
  WeightedDraws draws(weights);
  std::vector<PromoItemPtr> order;
  for (int index = draws.Next(); index >= 0; index = draws.Next()) order.push_back(list[static_cast<size_t>(index)]);
  promo_set = order;
  // Appending keeps the running routine's index valid, and its loop reads the size anew on each
  // pass, so it goes on into these games unless it has its ten icons before.
  if (!queue_load_icons.empty()) {
    queue_load_icons.insert(queue_load_icons.end(), order.begin(), order.end());
    return;
  }
  queue_load_icons = order;
  // Reached when no weight is above 0: promo_set is now empty too, and with nothing to load the
  // listeners hear at once.
  if (queue_load_icons.empty()) {
    OnPackageReceived().Invoke();
    return;
  }
  QEV::RoutineHandler::Start(LoadIcons());
}

engine::Routine PromoModule::LoadIcons() {
  int ready = 0;
  int checks = 0;
  for (size_t i = 0; i < queue_load_icons.size() && ready < max_buttons_to_show; ++i) {
    // A copy of the pointer, since InitPromoSet may grow the queue during a wait and move its
    // elements.
    const PromoItemPtr item = queue_load_icons[i];
    if (!item) continue;
    // Each look into the icon cache is a file access: a few a frame.
    if (checks == max_icon_checks_per_frame) {
      checks = 0;
      co_await engine::NextFrame{};
    }
    ++checks;
    if (item->TryLoadIconFromCache()) {
      ++ready;
      checks = 0;
      co_await engine::NextFrame{};
      continue;
    }
    if (item->icon_url.empty()) continue;
    if (!QEV::MakerServers::IsFetchAllowed(item->icon_url)) {
      if (Utils::isDebugBuild()) engine::Log::Error(Tagged("Icon load failed: the address is not https"));
      continue;
    }
    auto request = engine::WebRequest::Get(item->icon_url, FetchOptions(item->icon_url, max_icon_bytes));
    co_await request;
    checks = 0;
    if (request->failed()) {
      if (Utils::isDebugBuild()) engine::Log::Error(Tagged("Icon load failed: " + request->error()));
      continue;
    }
    const std::vector<uint8_t> bytes = request->bytes();
    request.reset();
    Utils::Guarded(Tagged("load icon"), [&] {
      engine::Ref<engine::Texture2D> texture = QEV::Texture2DUtils::CreateIcon(bytes, item->app_alias);
      // Thrown inside the guard, so a bad image costs this one icon and the loop goes on to the
      // next game.
      if (!texture) throw std::runtime_error("the icon of " + item->app_alias + " is no image of an icon's size");
      item->icon_sprite = engine::Sprite::Create(
          texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, {0.5f, 0.5f});
      QEV::Texture2DUtils::CacheLikeIconFor(item->app_alias, texture);
      ++ready;
    });
  }
  // Emptied before the event, because an empty queue tells InitPromoSet that it may start a new
  // routine. The event is raised even when no icon could be loaded.
  queue_load_icons.clear();
  OnPackageReceived().Invoke();
}

}  // namespace PromoPlugin
