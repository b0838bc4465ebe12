/*
 * Chooses the games for the chest, keeps the choice on disk and delivers their icons.
 * InitChildrenAds compares the popularity list with the stored version, builds a new selection
 * when needed, saves it, records the version and raises OnDataUpdate. Readers use Load for the
 * stored record or the event for the next one. LoadContent then serves each icon from the cache,
 * followed by a download through IconRoutine. The JSON file and the version in Prefs belong
 * together: a rebuild is skipped only when both are present and current.
 */
#include "promotion/popular/HomeChildrenAdsData.h"

#include <algorithm>
#include <exception>
#include <span>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/store/ConstSettings.h"
#include "foundation/store/MakerServers.h"
#include "foundation/store/Texture2DUtils.h"
#include "foundation/utils/JsonNumbers.h"
#include "foundation/utils/Utils.h"
#include "promotion/popular/PopularityData.h"
#include "promotion/popular/PopularityRating.h"

namespace QEV::PopularNotify {
namespace {

using nlohmann::json;

// A request to the maker's servers, or null (logged) for an address the game
// may not fetch: only https, or http from the accepted loopback origin.
std::shared_ptr<engine::WebRequest> FetchFromServer(const std::string& url, size_t maxBytes) {
  if (!MakerServers::IsFetchAllowed(url)) {
    engine::Log::Warning(std::string(HomeChildrenAdsData::logPrefix) + "refused to fetch a non-https address");
    return nullptr;
  }
  engine::WebRequestOptions options;
  options.timeoutSeconds = HomeChildrenAdsData::kRequestTimeoutSeconds;
  options.maxBytes = maxBytes;
  // Plain http gets this far only if IsFetchAllowed accepted it above; for every other address the
  // request is held to https.
  options.httpsOnly = !url.starts_with("http://");
  return engine::WebRequest::Get(url, options);
}

// Asking for the path also creates the folder, so callers can write to it directly. Without a
// folder there is no path, and both Save and Load give up quietly.
std::optional<std::string> StorageFilePath() {
  std::optional<std::string> folder = HomeChildrenAdsData::GetStorageDataFolderPath();
  if (!folder || folder->empty()) return std::nullopt;
  return *folder + "/" + HomeChildrenAdsData::storageFileName;
}

}  // namespace

void to_json(json& j, const HomeChildrenAdsData& d) {
  j = json{{"alias", d.alias}, {"content", d.content}, {"countShow", d.countShow}};
}

// Absent keys keep the values already in `d`. The final resize makes content as long as alias:
// three aliases with one address get two empty addresses, which IconRoutine later asks the server
// for, while surplus addresses are dropped.
void from_json(const json& j, HomeChildrenAdsData& d) {
  if (!j.is_object()) throw json::type_error::create(302, "the children's games data must be an object", &j);
  if (j.contains("alias")) d.alias = j.at("alias").get<std::vector<std::string>>();
  if (j.contains("content")) d.content = j.at("content").get<std::vector<std::string>>();
  if (j.contains("countShow")) d.countShow = JsonNumbers::Read<int>(j.at("countShow"), "countShow");
  // A record whose arrays disagree would send a card past the end of one.
  d.content.resize(d.alias.size());
}

// A function-local static is created on first use, so subscribing does not depend on the order in
// which static objects are initialised.
engine::Event<HomeChildrenAdsData::DataPtr>& HomeChildrenAdsData::OnDataUpdate() {
  static engine::Event<DataPtr> event;
  return event;
}

std::string HomeChildrenAdsData::serverContentHandler() {
  return MakerServers::origins().promotion + "/Scr/popular_notify.php";
}

// The presence of the key is the flag, not its value, which is why the setter deletes the key for
// false instead of storing "0".
bool HomeChildrenAdsData::isChildrenGame() { return engine::Prefs::HasKey(thisAppForChildrenPref); }

void HomeChildrenAdsData::isChildrenGame(bool value) {
  if (value) {
    engine::Prefs::SetString(thisAppForChildrenPref, "1");
  } else {
    engine::Prefs::DeleteKey(thisAppForChildrenPref);
  }
  NextFrameCall::SavePrefs();
}

int HomeChildrenAdsData::StorageVersion() { return engine::Prefs::GetInt(savedVersionPref, -1); }

void HomeChildrenAdsData::StorageVersion(int version) {
  engine::Prefs::SetInt(savedVersionPref, version);
  NextFrameCall::SavePrefs();
}

// The negative check comes before the cast, which would turn -1 into a huge index. The game has to
// be inside both lists, since isChildrens may be shorter or longer than rating.
int HomeChildrenAdsData::ChildrenCardCount(const PopularityData& data, int index) {
  if (index < 0 || !data.isChildrens || !data.rating) return 0;
  const auto i = static_cast<size_t>(index);
  if (i >= data.isChildrens->size() || i >= data.rating->size()) return 0;
  return (*data.isChildrens)[i];
}

void HomeChildrenAdsData::InitChildrenAds(const PopularityData* popularityData, PopularityRating& ratingHandler) {
  if (!popularityData) {
    engine::Log::Warning(std::string(logPrefix) + "Initialization skipped because popularity data is null!");
    return;
  }
  const std::optional<std::string> file = StorageFilePath();
  // The file lives in the temporary cache and can vanish while the version in Prefs remains. With
  // stored version 7 and list version 7, a missing file therefore still leads to a rebuild.
  if (file && StorageVersion() >= popularityData->version && engine::Files::Exists(*file)) return;

  int minimumCount = 0;
  if (popularityData->isChildrens && !popularityData->isChildrens->empty()) {
    // positionInRatingList is 1-based and below 1 while unknown. If the alias is found at index 4,
    // the position becomes 5 and the card count is read at 4; a known position 5 leads to the same
    // index through the subtraction below.
    if (ratingHandler.positionInRatingList < 1) {
      const int found = popularityData->rating
                            ? PopularityRating::FindAliasInList(ConstSettings::GetApplicationAlias(),
                                                                *popularityData->rating)
                            : PopularityRating::NOT_EXIST_IN_LIST;
      ratingHandler.positionInRatingList = found;
      if (found >= 0) {
        ratingHandler.positionInRatingList = found + 1;
        minimumCount = ChildrenCardCount(*popularityData, found);
      }
    } else {
      minimumCount = ChildrenCardCount(*popularityData, ratingHandler.positionInRatingList - 1);
    }
  }
  // A count of 0 means this is not a children's game. The selection is still built and saved, with
  // countShow 0, on which HomeChildrenBox closes the chest.
  isChildrenGame(minimumCount != 0);

  auto selection = std::make_shared<HomeChildrenAdsData>(
      SelectChildrenAdsContent(*popularityData, ratingHandler.GetInstalledAlias(), minimumCount));
  selection->Save();
  StorageVersion(popularityData->version);
  // Listeners run after the save attempt and the version update. They receive the selection from
  // memory, so they get it even when the file could not be written.
  OnDataUpdate().Invoke(selection);
}

// With rating {a, b, c, d}, adsAlias {3, 9}, a installed and minimumCount 3, there are three
// places. Advert 3 puts c first and 9 is outside the list; the fill then skips a, adds b, skips c
// as taken and adds d, giving {c, b, d}.
HomeChildrenAdsData HomeChildrenAdsData::SelectChildrenAdsContent(const PopularityData& data,
                                                                  const std::vector<std::string>& installedAlias,
                                                                  int minimumCount) {
  HomeChildrenAdsData result;
  // Without either list the default record is returned, whose countShow is 0.
  if (!data.adsAlias || !data.rating) return result;
  const std::vector<std::string>& rating = *data.rating;
  const std::vector<int>& adverts = *data.adsAlias;
  const size_t length = std::max<size_t>(static_cast<size_t>(std::max(minimumCount, 0)), adverts.size());
  result.alias.assign(length, {});
  result.content.assign(length, {});
  result.countShow = minimumCount;
  const std::unordered_set<std::string> installed(installedAlias.begin(), installedAlias.end());
  std::unordered_set<std::string> taken;

  size_t place = 0;
  for (size_t j = 0; j < adverts.size() && place < length; ++j) {
    // 1-based; checked before any arithmetic, so no server number overflows.
    if (adverts[j] < 1 || static_cast<size_t>(adverts[j]) > rating.size()) continue;
    const std::string& game = rating[static_cast<size_t>(adverts[j]) - 1];
    if (installed.contains(game)) continue;
    std::string address;
    // The address is looked up by j, the advert's own index, not by place. If advert 0 is skipped,
    // advert 1 lands in place 0 but keeps address 1. An address without a scheme gets https.
    if (data.adsContent && j < data.adsContent->size()) address = (*data.adsContent)[j];
    if (!address.empty() && !address.starts_with("http")) address = "https://" + address;
    result.alias[place] = game;
    result.content[place] = std::move(address);
    taken.insert(game);
    ++place;
  }
  // Games added here have no address, so their icons are asked from the server. When the rating
  // runs out first, the remaining places stay "" and the box leaves them out.
  for (size_t r = 0; r < rating.size() && place < length; ++r) {
    if (taken.contains(rating[r]) || installed.contains(rating[r])) continue;
    result.alias[place++] = rating[r];
    taken.insert(rating[r]);
  }
  return result;
}

void HomeChildrenAdsData::Save() const {
  const std::optional<std::string> file = StorageFilePath();
  if (!file) return;
  // dump is inside the try as well, because it throws on strings that are not valid UTF-8.
  try {
    const std::string text = json(*this).dump();
    engine::Files::WriteAllBytes(*file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  } catch (const std::exception& e) {
    Utils::LogException(e, std::string(logPrefix) + "Save to cache error");
  }
}

// An unreadable or malformed file is logged and gives null, the same as no file, so InitAds then
// waits for a rebuild.
HomeChildrenAdsData::DataPtr HomeChildrenAdsData::Load() {
  const std::optional<std::string> file = StorageFilePath();
  if (!file || !engine::Files::Exists(*file)) return nullptr;
  try {
    const std::vector<uint8_t> bytes = engine::Files::ReadAllBytes(*file, kMaxIconBytes);
    return std::make_shared<HomeChildrenAdsData>(json::parse(bytes.begin(), bytes.end()).get<HomeChildrenAdsData>());
  } catch (const std::exception& e) {
    Utils::LogException(e, std::string(logPrefix) + "Read cache error:");
    return nullptr;
  }
}

// The callback either runs before this returns or is added to the event, where it stays until the
// caller removes it.
void HomeChildrenAdsData::LoadAsync(DataListener callback) {
  if (DataPtr stored = Load()) {
    if (callback) callback(stored);
    return;
  }
  if (callback) OnDataUpdate().Add(std::move(callback));
}

// The listener can be called twice, first with the cached icon during this call and later with the
// downloaded one, so it has to accept a replacement.
void HomeChildrenAdsData::LoadContent(size_t index, OnLoadContent onLoad) const {
  if (!onLoad || index >= alias.size()) return;
  const std::string& game = alias[index];
  engine::Ref<engine::Sprite> cached;
  if (Texture2DUtils::TryLoadIconFor(game, cached)) onLoad(game, cached);
  RoutineHandler::Start(IconRoutine(game, index < content.size() ? content[index] : std::string(), onLoad));
}

std::optional<std::string> HomeChildrenAdsData::GetStorageDataFolderPath() {
  const std::string folder = engine::Application::temporaryCachePath() + "/ChildrenAds";
  try {
    engine::Files::CreateDirectory(folder);
  } catch (const std::exception& e) {
    Utils::LogException(e, "HomeChildrenAdsData");
    return std::nullopt;
  }
  return folder;
}

std::string HomeChildrenAdsData::GetMarketIconResourcesPath() {
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
      return std::string(resourcesRoot) + "appStore";
    case engine::RuntimePlatform::Android:
      return std::string(resourcesRoot) + "googleMarket";
    default:
      return {};
  }
}

std::string HomeChildrenAdsData::PlatformCode() {
  return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? "1" : "0";
}

// The hash covers the alias as it is, while the query carries it escaped; the two differ for an
// alias with reserved characters.
std::string HomeChildrenAdsData::ContentQuery(const std::string& alias) {
  const std::string platform = PlatformCode();
  return "?alias=" + ConstSettings::EscapeDataString(alias) + "&platform=" + platform +
         "&hash=" + Utils::Md5Sum(alias + platform + MakerServers::Salt(saltName));
}

// The strings are taken by value because the routine outlives its caller across each co_await;
// references could dangle.
engine::Routine HomeChildrenAdsData::IconRoutine(std::string alias, std::string address, OnLoadContent onLoad) {
  if (address.empty()) {
    std::shared_ptr<engine::WebRequest> ask = FetchFromServer(serverContentHandler() + ContentQuery(alias),
                                                              kMaxAddressBytes);
    if (!ask) co_return;
    co_await ask;
    if (ask->failed()) {
      engine::Log::Error(std::string(logPrefix) + "Can't get content URL from server. Error: " + ask->error());
      co_return;
    }
    address = Utils::Trimmed(ask->text());
  }
  // A successful but empty answer is the one case that reports a null icon. Refused or failed
  // requests end without a call, so a card keeps the cached icon it may have been given.
  if (address.empty()) {
    Utils::Guarded("HomeChildrenData", [&] { onLoad(alias, nullptr); });
    co_return;
  }
  std::shared_ptr<engine::WebRequest> fetch = FetchFromServer(address, kMaxIconBytes);
  if (!fetch) co_return;
  co_await fetch;
  if (fetch->failed()) co_return;
  const std::vector<uint8_t> bytes = fetch->bytes();
  // The bytes have been copied out, so the request can be let go before the texture is created.
  fetch.reset();
  engine::Ref<engine::Texture2D> texture = Texture2DUtils::CreateIcon(bytes, alias);
  if (!texture) co_return;
  // The sprite covers the whole texture, with its pivot in the centre.
  const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  engine::Ref<engine::Sprite> sprite = engine::Sprite::Create(texture, whole, {0.5f, 0.5f});
  Utils::Guarded("HomeChildrenData", [&] { onLoad(alias, sprite); });
  // The icon is delivered first and written to the cache a frame later, which keeps the two pieces
  // of work out of the same frame.
  co_await engine::NextFrame{};
  Texture2DUtils::CacheLikeIconFor(alias, texture);
}

}  // namespace QEV::PopularNotify
