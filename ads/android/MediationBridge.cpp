/*
 * Registers the Android back end and forwards the game's ad requests to one Java object, obj.
 * Queries go through Call, which replaces a failure with the caller's fallback; commands go
 * through Send, which turns it into false. Lists come back as JSON text and are parsed by the
 * array types. Ad events return through a proxy handed over with each full-screen show, and status
 * changes through a listener registered on demand. Construction order matters: the queue's agent
 * and the settings come before obj, and the banner subscription and the listener after it.
 */
#include "ads/android/MediationBridge.h"

#include <exception>
#include <utility>

#include "ads/android/AdStatusHandler.h"
#include "ads/android/MediationBridgeSettings.h"
#include "ads/android/MediationSdk.h"
#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "engine/android/JavaRegistry.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/utils/Utils.h"

namespace QEV::ADS::Android {
namespace {

using engine::android::JavaClass;
using engine::android::Value;

// What the SDK is told it runs on.
constexpr const char* kEngineName = "ollop";
constexpr const char* kEngineVersion = "1.0";

// The Java side gets ad types as plain 32-bit integers, the size of a Java int.
int32_t Number(AdType type) { return static_cast<int32_t>(type); }

// The bridge is the back end of the Android player.
const bool kRegistered = [] {
  // Runs during static initialisation, so the back end is known without any explicit call;
  // kRegistered exists only to give the lambda a place to run.
  AdsManager::RegisterBackEnd(
      AdsManager::BackEndKind::AndroidBridge,
      {[](AdTypeFlags enabled) -> std::unique_ptr<IAdsManager> { return MediationBridge::Create(std::nullopt, enabled); },
       nullptr,
       [](IAdsManager& back_end, bool listening) {
         // A back end of another class gives null here and is left alone.
         auto* bridge = dynamic_cast<MediationBridge*>(&back_end);
         if (!bridge) return;
         if (listening) {
           bridge->EnableStatusChangedListener();
         } else {
           bridge->DisableStatusChangedListener();
         }
       }});
  return true;
}();

}  // namespace

template <class R, class... A>
R MediationBridge::Call(const char* member, R fallback, A&&... args) {
  try {
    // R must be named by the caller or follow from the fallback, and it also selects the type the
    // Java result is read as. A bare 0 or a wrong integer width would therefore change the call,
    // which is why callers write int32_t{0}.
    return obj->Call<R>(member, std::forward<A>(args)...);
  } catch (const std::exception& e) {
    Utils::LogException(e, std::string("MediationBridge ") + member);
    return fallback;
  }
}

template <class... A>
bool MediationBridge::Send(const char* member, A&&... args) {
  // The lambda captures by reference and forwards the arguments, which is fine because Guarded
  // runs it before Send returns its result.
  return Utils::Guarded(std::string("MediationBridge ") + member,
                        [&] { obj->Call(member, std::forward<A>(args)...); });
}

std::unique_ptr<MediationBridge> MediationBridge::Create(const std::optional<std::string>& appID,
                                                         AdTypeFlags adTypes) {
  // Tested before construction, so a build without the SDK gets one plain warning instead of a
  // logged exception at every attempt.
  if (!JavaClass(Sdk::kBridgeClass).IsValid()) {
    static bool told = false;
    if (!told) AdsManager::LogWarning(std::string("The mediation SDK is not in this build (") + Sdk::kBridgeClass +
                                      "); the game goes on without ads");
    told = true;
    return nullptr;
  }
  try {
    return std::make_unique<MediationBridge>(appID, adTypes);
  } catch (const std::exception& e) {
    Utils::LogException(e, "MediationBridge");
    return nullptr;
  }
}

// The two proxies made here are not handed to the SDK: ShowAd replaces the matching one before
// each show.
MediationBridge::MediationBridge(const std::optional<std::string>& appID, AdTypeFlags adTypes)
    : interstitialCallback(std::make_shared<InterstitialAdCallback>()),
      rewardedCallback(std::make_shared<RewardedAdCallback>()) {
  // The SDK's reports come back through the next-frame queue from its own
  // threads, which cannot make the queue's agent: it is made here.
  NextFrameCall::CheckAgent();
  // The SDK starts with the settings it was given before its bridge exists.
  MediationBridgeSettings::EnsureSetUp();
  const auto data = AdsSettings::settings();
  // Missing settings or a missing provider list counts as zero providers.
  const int32_t providers = data && data->providers ? static_cast<int32_t>(data->providers->size()) : 0;
  // A missing appID is passed as a Java null, not as an empty string. New may throw, and it runs
  // before the banner subscription, so a failed start leaves no delegate pointing at a half-built
  // bridge.
  obj = JavaClass(Sdk::kBridgeClass)
            .New(engine::android::JavaRegistry::currentActivity(), appID ? Value(*appID) : Value(nullptr),
                 static_cast<int32_t>(adTypes), kEngineName, kEngineVersion, providers);
  AdsInterop::OnRefreshBannerAd += engine::Delegate<void(AdPosition, AdSize)>(this, &MediationBridge::onRefreshPosition);
  // The subscription hears only later refreshes, so the current position and size are sent once by
  // hand.
  onRefreshPosition(AdsManager::GetAdPos(), AdsManager::GetAdSize());
  // Made after obj because it takes a weak reference to it, which it stamps on every record it
  // reports.
  statusListener = std::make_shared<AdStatusListener>(obj);
}

MediationBridge::~MediationBridge() {
  // The delegate holds a plain this, so it must be removed before the object goes, with the same
  // method that was added. The members are still alive in this body, so the listener can be
  // unregistered through obj as well.
  AdsInterop::OnRefreshBannerAd -= engine::Delegate<void(AdPosition, AdSize)>(this, &MediationBridge::onRefreshPosition);
  DisableStatusChangedListener();
}

std::string MediationBridge::GetInfoLastActiveAd(AdType type) {
  if (type == AdType::None) return {};
  return Call("getLastActiveMediation", std::optional<std::string>(), Number(type)).value_or("");
}

std::vector<std::shared_ptr<Core::IAdStatus>> MediationBridge::GetAdMediationStatus(AdType type) {
  std::vector<std::shared_ptr<Core::IAdStatus>> statuses;
  if (type == AdType::None) return statuses;
  // A failed call and a Java null both end as empty text, which the parser turns into an empty
  // list without logging a second error.
  const std::string text = Call("getMediationStatus", std::optional<std::string>(), Number(type)).value_or("");
  for (auto& record : AdStatusArray::Parse(text).infos) {
    // Ties the record to this SDK object, so that ToggleIgnoreMode has something to call.
    record->bridge = obj;
    statuses.push_back(std::move(record));
  }
  return statuses;
}

std::vector<std::shared_ptr<Core::IMediationInfo>> MediationBridge::GetAdMediationOrder(AdType type) {
  if (type == AdType::None) return {};
  const std::string text = Call("getMediationOrder", std::optional<std::string>(), Number(type)).value_or("");
  return MediationInfoArray::Parse(text).infos;
}

// The network argument is ignored; the SDK picks the network. Types without a case return false
// and send nothing.
bool MediationBridge::ShowAd(AdType type, const std::optional<std::string>&) {
  switch (type) {
    case AdType::Small:
      return Send("show", Number(type));
    // Each show gets its own proxy: reports of an earlier show cannot reach it.
    case AdType::Interstitial:
      // A reused proxy would lose events: after the first show closes, ended_ is true, so on the
      // second show Ends() gives false and the closed event is not queued. The new proxy starts
      // with both flags false.
      interstitialCallback = std::make_shared<InterstitialAdCallback>();
      return Send("show", Number(type), interstitialCallback);
    case AdType::Rewarded:
      rewardedCallback = std::make_shared<RewardedAdCallback>();
      return Send("show", Number(type), rewardedCallback);
    default:
      return false;
  }
}

// Only the banner can be hidden from here; for other types the SDK is not called and the answer is
// false.
bool MediationBridge::HideAd(AdType type) { return type == AdType::Small && Send("hideBanner"); }

bool MediationBridge::IsAdLoaded(AdType type) {
  return type != AdType::None && Call("isAdReady", false, Number(type));
}

bool MediationBridge::IsEnabled(AdType type) { return type != AdType::None && Call("isEnabled", false, Number(type)); }

void MediationBridge::SetEnabled(AdType type, bool enabled) { Send("enableAd", Number(type), enabled); }

void MediationBridge::onRefreshPosition(AdPosition pos, AdSize size) {
  // The zero size means no size was given, so it must not reach refreshBannerView as a real width
  // and height.
  if (size == AdSize(0, 0)) {
    SetBannerPosition(pos);
    return;
  }
  Send("refreshBannerView", static_cast<int32_t>(pos), static_cast<int32_t>(size.w), static_cast<int32_t>(size.h));
}

void MediationBridge::EnableStatusChangedListener() {
  if (statusListenerEnabled_) return;
  // The flag is set only when the SDK accepted the listener, so a failed registration can be tried
  // again by the next call.
  if (Send("addStatusChangedListener", statusListener)) statusListenerEnabled_ = true;
}

void MediationBridge::DisableStatusChangedListener() {
  if (!statusListenerEnabled_) return;
  // The same proxy object that was added is passed back. The flag falls even if this call fails,
  // so a later enable registers again.
  Send("removeStatusChangedListener", statusListener);
  statusListenerEnabled_ = false;
}

AdTypeFlags MediationBridge::GetActiveAdFlags() {
  const int32_t flags = Call("getEnabledAdTypes", int32_t{0});
  // Bits outside Everything are cleared and logged, while the known ones are kept, so the returned
  // flags hold only types this code has names for.
  const int32_t known = flags & static_cast<int32_t>(AdTypeFlags::Everything);
  if (known != flags) AdsManager::LogError("MediationBridge getEnabledAdTypes: unknown flags " + std::to_string(flags));
  return static_cast<AdTypeFlags>(known);
}

void MediationBridge::SetBannerSize(AdSize size) {
  Send("setBannerSize", static_cast<int32_t>(size.w), static_cast<int32_t>(size.h));
}

AdSize MediationBridge::GetBannerSize() {
  // The two halves are asked separately and fall back separately: if only the width call fails,
  // the result is 0 by the real height.
  return AdSize(Call("getBannerWidth", int32_t{0}), Call("getBannerHeight", int32_t{0}));
}

void MediationBridge::SetBannerPosition(AdPosition position) {
  Send("setBannerPositionId", static_cast<int32_t>(position));
}

AdPosition MediationBridge::GetBannerPosition() {
  // A failed call gives the number of Undefined, already logged by Call.
  const int32_t number = Call("getBannerPositionId", static_cast<int32_t>(AdPosition::Undefined));
  const auto position = static_cast<AdPosition>(number);
  // Casting an arbitrary number to the enum is not checked by the language, so a value without a
  // name is stopped here before callers switch on it.
  if (QEV::detail::IsNamedValue(position)) return position;
  AdsManager::LogError("MediationBridge getBannerPositionId: unknown position " + std::to_string(number));
  return AdPosition::Undefined;
}

}  // namespace QEV::ADS::Android
