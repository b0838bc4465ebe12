/*
 * Stands in for an ad network by loading ads after a delay and drawing them as plain GUI buttons.
 * RequestAd hands the agent to ScheduleLoad, which later reports a load or a failure; ShowAd sets
 * visible, DrawAds then paints the ad, and a press reports back through the agent's callbacks. The
 * provider holds its agents weakly and they hold it weakly too, so neither keeps the other alive.
 * Agents come from shared_from_this, so the provider has to be made through Create. Changed ad
 * options are only echoed to the listener's log.
 */
#include "ads/mediation/DummyProvider.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "foundation/core/DelayedCallHandler.h"
#include "foundation/utils/EnumNames.h"

namespace QEV::ADS::Mediation {

namespace {

// Weak, so this access point does not keep the provider alive. After several Create calls it
// refers to the latest one.
std::weak_ptr<DummyProvider>& CurrentProvider() {
  static std::weak_ptr<DummyProvider> current;
  return current;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

template <class T>
std::shared_ptr<T> MakeAd(const std::shared_ptr<DummyProvider>& provider, const Core::IMediationInfo& info,
                          std::vector<std::weak_ptr<T>>& list) {
  auto agent = std::make_shared<T>();
  agent->label = info.label();
  agent->net = info.network();
  agent->provider = provider;
  // Drops entries whose agents are gone, so the list does not grow with each rebuilt order. The
  // caller holds the only owning pointer to the new agent.
  std::erase_if(list, [](const std::weak_ptr<T>& weak) { return weak.expired(); });
  list.push_back(agent);
  return agent;
}

}  // namespace

std::shared_ptr<IAdProvider> DummyProvider::Create() {
  auto provider = std::make_shared<DummyProvider>();
  CurrentProvider() = provider;
  // Attached here and not in the constructor, because the view needs a pointer to the provider and
  // none exists until make_shared has returned.
  if (provider->object_) provider->object_->AddComponent<DummyAdsView>()->provider = provider;
  return provider;
}

std::shared_ptr<DummyProvider> DummyProvider::Current() { return CurrentProvider().lock(); }

DummyProvider::DummyProvider() {
  engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
  engine::DontDestroyOnLoad(object);
  object_ = engine::Ref<engine::SceneObject>(object);
}

DummyProvider::~DummyProvider() {
  // The settings hold this object by plain pointer, so it has to be taken off both lists before it
  // goes. The flag skips this when InitMain never ran.
  if (listening_) {
    AdsSettings::RemoveOptionsListener(this);
    AdsSettings::Content::RemoveFiltersListener(this);
  }
  if (object_) engine::World::Destroy(object_.get());
}

void DummyProvider::InitMain(std::shared_ptr<IAdProviderListener> provider_listener) {
  listener = std::move(provider_listener);
  // A second call replaces the listener but does not register for the settings again. Completion
  // is reported within the call itself.
  if (!listening_) {
    AdsSettings::AddOptionsListener(this);
    AdsSettings::Content::AddFiltersListener(this);
    listening_ = true;
  }
  if (listener) listener->OnInitializeDone();
}

std::shared_ptr<AdAgent> DummyProvider::InitBanner(const Core::IMediationInfo& info) {
  return MakeAd(shared_from_this(), info, banners);
}

std::shared_ptr<AdAgent> DummyProvider::InitInterstitial(const Core::IMediationInfo& info) {
  return MakeAd(shared_from_this(), info, interstitials);
}

std::shared_ptr<AdAgent> DummyProvider::InitRewarded(const Core::IMediationInfo& info) {
  return MakeAd(shared_from_this(), info, rewardeds);
}

void DummyProvider::ScheduleLoad(const std::shared_ptr<AdAgent>& agent) const {
  // Copied now, so a later change of fail_percent affects only new requests. The value is compared
  // as a fraction: at 0.25 a draw of 0.1 reports No Fill and a draw of 0.6 loads. An agent dropped
  // during the delay gets no report.
  const float fail = fail_percent;
  DelayedCallHandler::Invoke(
      [weak = std::weak_ptr<AdAgent>(agent), fail] {
        const auto target = weak.lock();
        if (!target) return;
        // No draw without a failure chance: the game's own random sequence stays as it is.
        if (fail > 0.0f && engine::Random::fraction() < fail) {
          target->OnAdFailedToLoad("No Fill", -1.0f);
        } else {
          target->OnAdLoaded();
        }
      },
      request_delay, true, true);
}

// --- Buttons ---

std::vector<DummyProvider::Button> DummyProvider::VisibleButtons() {
  // The number beside each label tells the kind of button: 0 closes an interstitial, 1 closes a
  // rewarded ad and 2 completes one. Banners are left out, since pressing them does nothing.
  std::vector<Button> buttons;
  const auto provider = Current();
  if (!provider) return buttons;
  for (const auto& weak : provider->interstitials)
    if (const auto ad = weak.lock(); ad && ad->visible) buttons.push_back({ad->CloseLabel(), 0});
  for (const auto& weak : provider->rewardeds) {
    if (const auto ad = weak.lock(); ad && ad->visible) {
      buttons.push_back({ad->CloseLabel(), 1});
      buttons.push_back({ad->CompleteLabel(), 2});
    }
  }
  return buttons;
}

// Presses the first visible match and stops, with interstitials searched before rewarded ads and
// each list in creation order. If two ads share a label, one call presses just one of them.
// Returns false when nothing matches.
bool DummyProvider::PressButton(const std::string& label) {
  const auto provider = Current();
  if (!provider) return false;
  for (const auto& weak : provider->interstitials) {
    if (const auto ad = weak.lock(); ad && ad->visible && ad->CloseLabel() == label) {
      ad->PressClose();
      return true;
    }
  }
  for (const auto& weak : provider->rewardeds) {
    const auto ad = weak.lock();
    if (!ad || !ad->visible) continue;
    if (ad->CloseLabel() == label) {
      ad->PressClose();
      return true;
    }
    if (ad->CompleteLabel() == label) {
      ad->PressComplete();
      return true;
    }
  }
  return false;
}

// --- Drawing ---

void DummyAdsView::OnGUI() {
  if (const auto p = provider.lock()) p->DrawAds();
}

void DummyProvider::DrawAds() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  engine::GuiStyle style = engine::Gui::skin().button;
  // Scales with the shorter side: 1080 by 1920 gives 43, cut down from 43.2. The lower bound of 1
  // covers a tiny or zero screen.
  style.fontSize = std::max(1, static_cast<int>(0.04f * std::min(width, height)));
  style.wordWrap = true;

  for (const auto& weak : banners) {
    const auto ad = weak.lock();
    if (!ad || !ad->visible) continue;
    // A banner of no size yet is shown as the standard one.
    const AdSize size = ad->loadedSize == AdSize(0, 0) ? AdSize::Standard_banner_320x50 : ad->loadedSize;
    const auto r = bannerUtils.GetBannerRect(size, ad->loadedPosition, 0, width, height);
    // The colour is shared GUI state, so it is put back after the half-transparent banner;
    // otherwise whatever is drawn next would be faded too.
    const engine::Color before = engine::Gui::color();
    engine::Gui::SetColor({1, 1, 1, 0.5f});
    engine::Gui::Button(r, ad->Text(), style);
    engine::Gui::SetColor(before);
  }
  // Pressing hides the ad, so a copy of the lists is walked.
  const auto interstitial_list = interstitials;
  for (const auto& weak : interstitial_list) {
    const auto ad = weak.lock();
    if (ad && ad->visible && engine::Gui::Button({0, 0, width, height}, ad->CloseLabel(), style)) ad->PressClose();
  }
  const auto rewarded_list = rewardeds;
  for (const auto& weak : rewarded_list) {
    const auto ad = weak.lock();
    if (!ad || !ad->visible) continue;
    // The top half closes and the bottom half completes. Both buttons are drawn before either
    // press is handled, so each GUI pass issues the same controls, and at most one action is taken
    // per ad.
    const bool close = engine::Gui::Button({0, 0, width, height / 2}, ad->CloseLabel(), style);
    const bool complete = engine::Gui::Button({0, height / 2, width, height / 2}, ad->CompleteLabel(), style);
    if (close) {
      ad->PressClose();
    } else if (complete) {
      ad->PressComplete();
    }
  }
}

// --- Agents ---

std::string DummyProvider::Banner::Text() const {
  return label + " BANNER_AD " + loadedSize.ToString() + "\nDebug content overlap at\n4:3 and 37x18 ratios";
}

std::string DummyProvider::Banner::RequestAd() {
  // Fixed at request time, and DrawAds uses these copies. The banner is drawn where and as large
  // as it was requested, even if the wanted position or size has changed since.
  loadedPosition = GetPosition();
  loadedSize = GetSize();
  if (const auto p = provider.lock()) p->ScheduleLoad(shared_from_this());
  return {};
}

void DummyProvider::Banner::OnOrientationAfterChanged() {
  AdBannerOrientationAgent::OnOrientationAfterChanged();
  OnAdShouldReload();
}

std::string DummyProvider::Interstitial::RequestAd() {
  if (const auto p = provider.lock()) p->ScheduleLoad(shared_from_this());
  return {};
}

void DummyProvider::Interstitial::ShowAd() {
  visible = true;
  OnAdShown();
}

void DummyProvider::Interstitial::PressClose() {
  // Cleared before the reports, so code that reacts to them no longer finds this ad among the
  // visible buttons. Closing an interstitial also counts as a click.
  visible = false;
  OnAdClicked();
  OnAdClosed();
}

std::string DummyProvider::Rewarded::RequestAd() {
  if (const auto p = provider.lock()) p->ScheduleLoad(shared_from_this());
  return {};
}

void DummyProvider::Rewarded::ShowAd() {
  visible = true;
  OnAdShown();
}

// Ends the ad without OnAdCompleted, which is how leaving early differs from watching to the end.
// No click is reported either.
void DummyProvider::Rewarded::PressClose() {
  visible = false;
  OnAdClosed();
}

// Completion is reported before the close, so a receiver knows the ad was finished by the time it
// hears that it ended.
void DummyProvider::Rewarded::PressComplete() {
  visible = false;
  OnAdClicked();
  OnAdCompleted();
  OnAdClosed();
}

// --- Option echoes ---

void DummyProvider::Echo(const std::string& text) const {
  // Without a listener, as before InitMain, the text is dropped.
  if (listener) listener->Log(text);
}

void DummyProvider::OnConsentChanged(bool consent) { Echo(std::string("Dummy Update consent ") + BoolText(consent)); }
void DummyProvider::OnNativeDebugChanged(bool debug) {
  Echo(std::string("Dummy Update debug mode ") + BoolText(debug));
}
void DummyProvider::OnMuteAdSoundsChanged(bool muted) {
  Echo(std::string("Dummy Update muted sounds ") + BoolText(muted));
}
void DummyProvider::OnTaggedForChildrenChanged(bool tagged) {
  Echo(std::string("Dummy Tagged For Children Changed ") + BoolText(tagged));
}
void DummyProvider::OnDesignedForFamiliesChanged(bool families) {
  Echo(std::string("Dummy Designed For Families Changed ") + BoolText(families));
}
void DummyProvider::OnRatingFilterChanged(Core::ContentRating rating) {
  Echo("Dummy Rating Filter Changed " + EnumToString(rating));
}

}  // namespace QEV::ADS::Mediation
