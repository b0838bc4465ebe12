/*
 * Builds the developer panel, a scrolling page of build details, test controls and ad status, and
 * keeps it in step with the ads code. The constructor prepares the listeners and starts a routine
 * that builds the page over several frames. Each step places its blocks at contentHeight and then
 * raises it, so the steps depend on their order. Ad events are subscribed only in the last step,
 * when the controls they touch exist, and are released on closing or destruction. While a
 * full-screen ad is open the window hides and waits for the closing event.
 */
#include "devpanel/HiddenWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "ads/core/BaseBannerLifecycle.h"
#include "audio/AudioController.h"
#include "audio/AudioStreamContainer.h"
#include "audio/ButtonClickSound.h"
#include "devpanel/TestHelper.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/android/NativeNotifications.h"
#include "foundation/core/DelayedCallHandler.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/core/ServiceContainer.h"
#include "foundation/store/ConstSettings.h"
#include "foundation/utils/Utils.h"
#include "framework/settings/QEVSettings.h"

namespace QEV {

using engine::Color;
using engine::Rect;
using engine::RectTransform;
using engine::Vector4;
using Window = HiddenInformation::HiddenWindow;

namespace {

// The version of the maker's tooling the build was made with.
constexpr const char* kToolsVersion = "6.2.2";

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A float the way the panel's texts show numbers: no trailing zeros.
std::string Number(float value) {
  char buffer[32];
  // "%g" keeps six significant digits: 30 gives "30", 0.5 gives "0.5", and 1234567 gives
  // "1.23457e+06". The longest such text fits the buffer easily.
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

// Null when the small banner has no lifecycle or one of another type; callers must test for it.
ADS::Core::BaseBannerLifecycle* BannerLifecycle() {
  return dynamic_cast<ADS::Core::BaseBannerLifecycle*>(AdsManager::smallBannerLifecycle());
}

// A full-width block at content y `y`, `height` high.
engine::SceneObject* AddBlock(const std::string& name, engine::Transform* content, float y, float height,
                              float pivotX = 0.5f) {
  // The anchors stretch the block along the top edge of the content and the pivot is at its own
  // top, so y counts downwards. With y 615 and height 32 the block covers 615 to 647.
  return CanvasConstructor::AddObject(name, content, Vector4{0, 1, 1, 1}, Rect{0, -y, 0, height}, pivotX, 1);
}

engine::Text* WhiteText(engine::Transform* parent, Vector4 anchors, engine::TextAnchor alignment) {
  engine::Text* text = CanvasConstructor::AddText(parent, anchors, Rect{0, 0, 0, 0});
  text->SetColor(Color::white());
  text->SetAlignment(alignment);
  return text;
}

// The size delta is added to the anchored area, so {-6, -6} makes a control 6 units smaller in
// each direction, a margin of 3 on each side if its pivot is centred.
void Place(engine::Component* control, Vector4 anchors, engine::Vector2 sizeDelta) {
  RectTransform* rect = control->gameObject().rectTransform();
  rect->SetAnchorMin({anchors.x, anchors.y});
  rect->SetAnchorMax({anchors.z, anchors.w});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta(sizeDelta);
}

std::string ProjectInfo() {
  return ConstSettings::GetApplicationAlias() + ": <b>" + engine::Application::version() + "</b>\nEngine: <b>" +
         engine::SystemInfo::engineVersion() + "</b> Vantor: <b>" + kToolsVersion + "</b>\nCore: " +
         std::to_string(engine::SystemInfo::processorCount()) + "x" +
         std::to_string(engine::SystemInfo::processorFrequency()) + "hz " + engine::SystemInfo::operatingSystem() +
         " RAM: " + std::to_string(engine::SystemInfo::systemMemorySize()) +
         " GPU: " + std::to_string(engine::SystemInfo::graphicsMemorySize());
}

// This line and the two after it begin with their own line break, so InfoText can simply join
// them.
std::string AdsInfo() {
  return std::string("\nChildren:<b>") + TrueFalse(ADS::AdsSettings::Content::IsTaggedForChildren()) +
         "</b>|Inter delay:<b>" + Number(ADS::AdsSettings::GetInterstitialInterval()) + "</b>|Banner refresh:<b>" +
         std::to_string(ADS::AdsSettings::GetBannerRefreshDelay()) + "</b>|LoadMode:<b>" +
         EnumToString(ADS::AdsSettings::loadingMode()) + "</b>|Consent:<b>" + TrueFalse(ADS::AdsSettings::GetConsent()) + "</b>";
}

std::string SceneOffersInfo() {
  std::string line = "\nRate Me ";
  try {
    // A missing factory, an empty result and an exception from the offer itself all end in the
    // handler below, which logs the error and returns a "not defined" line. The rest of the
    // information text is still built.
    if (!Window::makeRateMeOffer) throw std::runtime_error("the class RateMePlugin.RateMeOffer is not defined");
    std::unique_ptr<SceneManagement::SceneOfferBase> offer = Window::makeRateMeOffer();
    if (!offer) throw std::runtime_error("the class RateMePlugin.RateMeOffer could not be made");
    if (offer->IsEmpty()) return line + "is <b>disabled!</b>";
    std::string scenes;
    for (const std::string& scene : offer->ScenesList()) scenes += scene + " ";
    // The largest float stands for an offer made once per session and must be tested before the
    // conversion, since it does not fit an int. Other intervals lose their fraction: 90.9 shows as
    // 90.
    const float interval = offer->Interval({});
    return line + "after: <b>" + scenes + "</b>scenes. " +
           (interval == std::numeric_limits<float>::max()
                ? std::string("<b>Once per session</b>")
                : "With interval: <b>" + std::to_string(static_cast<int>(interval)) + "</b> sec");
  } catch (const std::exception& e) {
    Utils::LogException(e, "");
    return line + "is <b>not defined!</b>";
  }
}

std::string PopularityInfo() {
  const std::optional<int> position = Window::popularityPosition ? Window::popularityPosition() : std::nullopt;
  // Only positions 1 to 7 are shown as a number. Position 0, position 8 and a missing position or
  // source all read "Not popular".
  const bool popular = position && *position >= 1 && *position <= 7;
  return "\nRating:<b>" + (popular ? std::to_string(*position) : std::string("Not popular")) + "</b>";
}

}  // namespace

std::string Window::InfoText() {
  // If the native call gives no value, an empty string takes its place and the text just ends with
  // a blank line.
  const std::string notifications =
      NativeNotifications::CallNative<std::string>("getAllSavedNotificationsString").value_or("");
  return ProjectInfo() + AdsInfo() + SceneOffersInfo() + PopularityInfo() + "\n" + notifications;
}

Window::HiddenWindow(std::string backTo)
    : CanvasConstructor("HiddenInfo",
                        CanvasConstructor::CreateCanvas("HiddenInfo", engine::RenderMode::ScreenSpaceOverlay, -500)),
      backToSceneName(std::move(backTo)) {
  // The listeners are kept as members because Unsubscribe must hand Remove the same delegates that
  // Add received. Each is tied to the base object, as they capture this window.
  engine::Object* owner = baseObject.get();
  statusListener = engine::Delegate<void(const StatusPtr&)>::Owned(owner, [this](const StatusPtr& s) { OnAdStatusChanged(s); });
  enabledListener = engine::Delegate<void(AdType, bool)>::Owned(owner, [this](AdType, bool) { SetEnableADSIndicator(); });
  showBannerListener = engine::Delegate<void(bool)>::Owned(owner, [this](bool) { RefreshBannerPlace(); });
  hideBannerListener = engine::Action::Owned(owner, [this] { RefreshBannerPlace(); });
  adClosedListener = engine::Action::Owned(owner, [this] { OnFullScreenAdClosed(); });
  building = RoutineHandler::Start(CreateGUI());
}

Window::~HiddenWindow() {
  // The routine works on this object's members, so it must be stopped before they are gone; the
  // window may be destroyed between two building steps.
  RoutineHandler::Stop(building);
  Unsubscribe();
}

// One part is built per frame, which spreads the work. Controls from later steps are still null in
// the meantime, so methods that can run early test them first. The built_ flag is set only after
// the last step.
engine::Routine Window::CreateGUI() {
  BuildInfoAndView();
  co_await engine::NextFrame{};
  BuildButtonRows();
  co_await engine::NextFrame{};
  BuildLastAdRows();
  co_await engine::NextFrame{};
  BuildStatusViewAndSubscribe();
  built_ = true;
}

void Window::SetContentHeight(float height) {
  // The negative width leaves a strip of rightScrollOffset units free for the scrollbar.
  // BuildInfoAndView also shifts the content left by half of it: with an offset of 40 the content
  // is 40 narrower and moves 20, so only its right edge gives way.
  if (mainContentTran) mainContentTran->SetSizeDelta({-rightScrollOffset, height});
}

void Window::BuildInfoAndView() {
  contentHeight = 5;
  baseObject->AddComponent<engine::Image>()->SetColor(Color{0, 0.208f, 0.208f, 1});

  RectTransform* view = nullptr;
  mainContentTran = AddRectView(baseTran.get(), 1000, view);
  // The view leaves the bottom 17% of the window free, because the banner place takes the lowest
  // 15%. MoveBannerTopBot moves this gap to the top when the banner goes there.
  view->SetAnchorMin({0, 0.17f});
  view->SetAnchorMax({1, 1});
  view->SetSizeDelta({0, 0});
  mainContentTran->SetAnchoredPosition({-rightScrollOffset / 2, 0});
  mainScrollRect = view->gameObject().GetComponent<engine::ScrollRect>();

  RectTransform* scroll = nullptr;
  engine::SceneObject* bar =
      AddObject("Scroll", view, scroll, Vector4{1, 0, 1, 1}, Rect{0, 0, rightScrollOffset, 0}, 1, 0.5f);
  bar->AddComponent<engine::Image>()->SetColor(Color{1, 1, 1, 0.7f});
  RectTransform* handle = nullptr;
  engine::Image* handleImage = AddObject("Handle", scroll, handle)->AddComponent<engine::Image>();
  handleImage->SetColor(Color{0.63f, 1, 0.63f, 1});
  handle->SetSizeDelta({0, 0});  // the bar places it by its anchors
  auto* scrollbar = bar->AddComponent<engine::Scrollbar>();
  scrollbar->SetDirection(engine::Scrollbar::Direction::BottomToTop);
  scrollbar->SetTargetGraphic(handleImage);
  scrollbar->SetHandleRect(handle);
  mainScrollRect->SetVerticalScrollbar(scrollbar);
  mainScrollRect->SetVerticalScrollbarVisibility(engine::ScrollRect::ScrollbarVisibility::AutoHide);

  const std::string text = InfoText();
  infoText = AddText(mainContentTran.get(), Vector4{0, 1, 1, 1}, Rect{0, -5, 0, 0}, 0.5f, 1);
  infoText->SetColor(Color::white());
  infoText->SetAlignment(engine::TextAnchor::UpperCenter);
  infoText->SetResizeTextMaxSize(30);
  infoText->SetText(text);
  infoText->gameObject().AddComponent<engine::Outline>();
  // Each line counts 30 units, and the last one has no line break, hence the added 1. With six
  // breaks there are seven lines, so the height becomes 5 + 7 * 30 = 215 and the button block
  // starts at 215.
  contentHeight += 30.0f * static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
  infoText->gameObject().rectTransform()->SetSizeDelta({0, contentHeight});
}

void Window::BuildButtonRows() {
  engine::SceneObject* block = AddBlock("Buttons", mainContentTran.get(), contentHeight, 400, 0);
  RectTransform* vertical = AddVertical(block->rectTransform());
  vertical->SetAnchorMin({0, 0});
  vertical->SetAnchorMax({1, 1});
  vertical->SetSizeDelta({0, 0});
  engine::Object* owner = baseObject.get();
  // These helpers tie each action to the base object. The toggle helper copies the function into
  // the listener, because its own parameter is gone when the helper returns.
  auto act = [owner](auto fn) { return engine::Action::Owned(owner, std::move(fn)); };
  auto toggled = [owner](auto fn) {
    return ChangeToggle::Listener::Owned(owner, [fn](ChangeToggle*, bool on) { fn(on); });
  };
  auto named = [](engine::Component* control, const std::string& name) {
    control->gameObject().SetName(name);
    return control;
  };

  RectTransform* utility = AddHorizontal(vertical);
  AddButton(utility, "Rate app", act([] { engine::Application::OpenURL(ConstSettings::GetApplicationMarketURL()); }));
  AddToggle(utility, "Test Helper", TestHelper::Find() != nullptr, toggled([this](bool on) { ToggleTestHelper(on); }));
  AddToggle(utility, "Unlock progress", QEVSettings::isUnlockedProgress,
            toggled([](bool on) { QEVSettings::isUnlockedProgress = on; }));
  named(AddButton(utility, "Close", act([this] { CloseWindow(); })), "CloseButton");

  RectTransform* gameplay = AddHorizontal(vertical);
  // A missing music group shows the toggle as off. The toggle means "enabled" while MuteStreams
  // expects "muted", so the value is negated.
  Audio::AudioStreamContainer* music = Audio::AudioController::GetGroup(static_cast<int>(Audio::StreamGroup::MUSIC));
  AddToggle(gameplay, "Enable Music", music && !music->IsMuted(), toggled([](bool on) {
              Audio::AudioController::MuteStreams(Audio::StreamGroup::MUSIC, !on, false);
            }));
  debugToggle = AddToggle(gameplay, "Debug Ads", ADS::AdsSettings::IsNativeDebugEnabled(),
                          toggled([](bool on) { ADS::AdsSettings::SetNativeDebug(on); }));
  AddButton(gameplay, "Test Push", act([this] { CallNotification(); }));

  RectTransform* ads1 = AddHorizontal(vertical);
  AddButton(ads1, "Interstitial", act([this] { OnShowInterstitial(); }));
  AddButton(ads1, "Rewarded", act([this] { OnShowRewarded(); }));
  ADS::Core::BaseBannerLifecycle* lifecycle = BannerLifecycle();
  AddToggle(ads1, "Small Banner", lifecycle && lifecycle->IsVisible(), toggled([this](bool on) { OnToggledBanner(on); }));

  RectTransform* ads2 = AddHorizontal(vertical);
  // On means the bottom edge. MoveBanner and RefreshBannerPlace read this toggle to choose the
  // edge, so its state matters beyond its own listener.
  bannerDownToggle = AddToggle(ads2, "Ad Bot|Top", true, toggled([this](bool bot) { MoveBannerTopBot(bot); }));
  AddButton(ads2, "Ad Left", act([this] { MoveBannerLeft(); }));
  AddButton(ads2, "Ad Center", act([this] { MoveBannerCenter(); }));
  AddButton(ads2, "Ad Right", act([this] { MoveBannerRight(); }));
  // This must equal the height given to the block above, or the following rows would overlap it or
  // leave a gap. From 215 it leads to 615.
  contentHeight += 400;
}

void Window::BuildLastAdRows() {
  engine::SceneObject* inter = AddBlock("Last Ad Info", mainContentTran.get(), contentHeight, 32);
  lastInterstitialInfo = WhiteText(inter->rectTransform(), Vector4{0.25f, 0, 1, 1}, engine::TextAnchor::MiddleLeft);
  UpdateLastInterInfo();
  contentHeight += 32;
  engine::SceneObject* rewarded = AddBlock("Last rewarded Info", mainContentTran.get(), contentHeight, 32);
  lastRewardedInfo = WhiteText(rewarded->rectTransform(), Vector4{0.25f, 0, 1, 1}, engine::TextAnchor::MiddleLeft);
  // The empty result gives the row its first text before any rewarded ad has been shown from here;
  // a network already known is still added.
  OnRewardedrResult("");
  contentHeight += 32;
}

void Window::BuildStatusViewAndSubscribe() {
  engine::Object* owner = baseObject.get();
  engine::Transform* view = mainContentTran->parent();
  // The bar hangs on the view rather than on the content, so it stays in place while the page
  // scrolls.
  engine::SceneObject* bar = AddObject("Controlls", view, Vector4{0, 0, 1, 0},
                                       Rect{-rightScrollOffset / 2, 0, -rightScrollOffset, controllsHeigh}, 0.5f, 0);
  Place(AddButton(bar->rectTransform(), "Left", engine::Action::Owned(owner, [this] { OnSwapLeft(); })),
        Vector4{0, 0, 0.15f, 1}, {-6, -6});
  Place(AddButton(bar->rectTransform(), "Right", engine::Action::Owned(owner, [this] { OnSwapAdsRight(); })),
        Vector4{0.85f, 0, 1, 1}, {-6, -6});

  engine::SceneObject* header = AddBlock("AdsHeader", mainContentTran.get(), contentHeight, 50);
  adsEnabledInfo = WhiteText(header->rectTransform(), Vector4{0, 0, 0.25f, 1}, engine::TextAnchor::MiddleCenter);
  adsHeaderType = WhiteText(header->rectTransform(), Vector4{0.3f, 0, 0.7f, 1}, engine::TextAnchor::MiddleCenter);
  adsHeaderType->gameObject().AddComponent<engine::Outline>();
  enabledTypeToggle = AddToggle(header->rectTransform(), "Enabled", false,
                                ChangeToggle::Listener::Owned(owner, [this](ChangeToggle*, bool on) { OnEnableTypeChanged(on); }));
  Place(enabledTypeToggle.get(), Vector4{0.85f, 0, 1, 1}, {-6, -6});
  contentHeight += 50;
  // Remembers where the ad status blocks begin, just under the header. Continuing the example, the
  // two rows end at 679 and the header at 729.
  mediationPosition = contentHeight;
  SetEnableADSIndicator();

  // The bar covers the lower end of the view, so its height is added to the page; otherwise the
  // last status rows could not be scrolled clear of it.
  contentHeight = CreateAllMediation() + controllsHeigh;
  refreshing = DelayedCallHandler::InvokeRepeating(engine::Action::Owned(owner, [this] { UpdateAdStatus(); }),
                                                   refresh_seconds);

  RectTransform* placeRect = nullptr;
  engine::SceneObject* place = AddObject("BannerPlace", baseTran.get(), placeRect);
  bannerPlace = place->AddComponent<engine::Image>();
  bannerPlace->SetColor(Color{0.52f, 0.25f, 0.25f, 1});
  place->AddComponent<engine::Button>();
  place->AddComponent<Audio::ButtonClickSound>();

  // Events raised while the page was being built did not reach the window. The refresh after
  // subscribing therefore brings the banner place up to the current state.
  AdsManager::OnStatusChanged.Add(statusListener);
  AdsInterop::OnAdsEnabled().Add(enabledListener);
  AdsInterop::OnShowBannerAd.Add(showBannerListener);
  AdsInterop::OnHideBannerAd.Add(hideBannerListener);
  subscribed = true;
  RefreshBannerPlace();
  // The height is applied once all steps have added their share, which makes the whole page
  // scrollable.
  SetContentHeight(contentHeight);
}

// The flags record which listeners are attached, so a second call does nothing. That matters
// because CloseWindow calls this and the destructor calls it again.
void Window::Unsubscribe() {
  if (subscribed) {
    AdsManager::OnStatusChanged.Remove(statusListener);
    AdsInterop::OnAdsEnabled().Remove(enabledListener);
    AdsInterop::OnShowBannerAd.Remove(showBannerListener);
    AdsInterop::OnHideBannerAd.Remove(hideBannerListener);
    subscribed = false;
  }
  if (fullScreenSubscribed) {
    // The flag does not tell which kind of ad was open, so the listener is removed from both
    // events.
    AdsManager::OnInterstitialClosed().Remove(adClosedListener);
    AdsManager::OnRewardedClosed().Remove(adClosedListener);
    fullScreenSubscribed = false;
  }
}

void Window::CloseWindow() {
  // The listeners go first, so that banner events raised while the scene changes no longer reach
  // this window.
  Unsubscribe();
  AdsManager::ResetLastInterstitialTime();
  engine::SceneManager::LoadScene(backToSceneName);
  AdsManager::RefreshSmallBannerForCurrentScene();
}

// Through the scroll view, so the bar moves with the content and the content
// stops at its end rather than past it.
void Window::OnSwapDown() {
  // A normalized position of 0 is the bottom of the content and 1 is its top.
  if (mainScrollRect) mainScrollRect->SetVerticalNormalizedPosition(0);
}

void Window::OnSwapUp() {
  if (mainScrollRect) mainScrollRect->SetVerticalNormalizedPosition(1);
}

void Window::ToggleTestHelper(bool enabled) {
  if (enabled) {
    ServiceContainer::AddComponent<TestHelper>();
  } else if (TestHelper* helper = TestHelper::Find()) {
    // Only an existing helper is destroyed; switching off without one does nothing.
    engine::World::Destroy(helper);
  }
}

void Window::CallNotification() {
  const QEVSettingsData& settings = QEVSettings::settings();
  // The notification is set for ten seconds ahead and the application then quits, so the message
  // is due while the application is closed.
  NativeNotifications::Builder("Test Title", "Test message")
      .DelaySeconds(10)
      .OpenIntent("NotificationPushAds")
      .StyleType(settings.popul_notify_style)
      .Background(settings.popul_notify_background_res)
      .Build();
  engine::Application::Quit();
}

void Window::OnShowInterstitial() {
  // The window hides only when an ad really opens. After a refusal no closing event would follow
  // to bring it back.
  if (!AdsManager::ShowInterstitial(true)) return;
  baseObject->SetActive(false);
  AdsManager::OnInterstitialClosed().Add(adClosedListener);
  fullScreenSubscribed = true;
}

void Window::OnShowRewarded() {
  engine::Object* owner = baseObject.get();
  // The two callbacks only write the result into the rewarded row. Bringing the window back is
  // left to the closing event, whatever the result was.
  const bool shown = AdsManager::TryShowRewardedVideoAd(engine::Action::Owned(owner, [this] { OnRewardedrResult("Success"); }),
                                                        engine::Action::Owned(owner, [this] { OnRewardedrResult("Fail"); }),
                                                        false, true);
  if (!shown) return;
  AdsManager::OnRewardedClosed().Add(adClosedListener);
  fullScreenSubscribed = true;
  baseObject->SetActive(false);
}

void Window::OnRewardedrResult(const std::string& valid) {
  if (!lastRewardedInfo) return;
  const std::string network = AdsManager::GetInfoLastActiveAd(AdType::Rewarded);
  // With the result "Success" and a network called "Net" the row reads "Last Rewarded: Success
  // Net"; without a network the space before it is dropped too.
  lastRewardedInfo->SetText("Last Rewarded: " + valid + (network.empty() ? "" : " " + network));
}

// Serves both kinds of ad. Only the interstitial row is updated here, since the rewarded row gets
// its text from the result callbacks.
void Window::OnFullScreenAdClosed() {
  if (baseObject) baseObject->SetActive(true);
  AdsManager::OnInterstitialClosed().Remove(adClosedListener);
  AdsManager::OnRewardedClosed().Remove(adClosedListener);
  fullScreenSubscribed = false;
  UpdateLastInterInfo();
}

void Window::UpdateLastInterInfo() {
  if (!lastInterstitialInfo) return;
  const std::string network = AdsManager::GetInfoLastActiveAd(AdType::Interstitial);
  const std::string type = EnumToString(AdType::Interstitial);
  lastInterstitialInfo->SetText(network.empty() ? "Last " + type + " information not found"
                                                : "Last " + type + ": " + network);
}

void Window::OnToggledBanner(bool isEnabled) {
  if (isEnabled) AdsManager::ShowSmallBanner(AdPosition::Undefined);
  else AdsManager::HideSmallBanner();
  if (ADS::Core::BaseBannerLifecycle* lifecycle = BannerLifecycle(); lifecycle && bannerPlace)
    bannerPlace->gameObject().SetActive(!lifecycle->IsVisible());
}

void Window::MoveBanner(AdPosition bottom, AdPosition top) {
  // The horizontal position comes from the button pressed and the edge from the toggle. A toggle
  // that does not exist yet counts as top.
  AdsManager::RefreshSmallBanner(bannerDownToggle && bannerDownToggle->isOn() ? bottom : top, AdSize(0, 0));
  RefreshBannerPlace();
}

void Window::MoveBannerLeft() { MoveBanner(AdPosition::Bottom_Left, AdPosition::Top_Left); }
void Window::MoveBannerCenter() { MoveBanner(AdPosition::Bottom_Centered, AdPosition::Top_Centered); }
void Window::MoveBannerRight() { MoveBanner(AdPosition::Bottom_Right, AdPosition::Top_Right); }

// Moves the banner to the opposite edge while keeping its side. From Bottom_Left with the toggle
// switched off, the mirror is Top_Left and the view becomes 0 to 0.83, leaving the top free.
// Top_Centered and an undefined position have no case of their own and use the initial
// Bottom_Centered.
void Window::MoveBannerTopBot(bool isBot) {
  const AdPosition current = AdsManager::GetAdPos();
  AdPosition mirror = AdPosition::Bottom_Centered;
  switch (current) {
    case AdPosition::Top_Left: mirror = AdPosition::Bottom_Left; break;
    case AdPosition::Top_Right: mirror = AdPosition::Bottom_Right; break;
    case AdPosition::Bottom_Centered: mirror = AdPosition::Top_Centered; break;
    case AdPosition::Bottom_Left: mirror = AdPosition::Top_Left; break;
    case AdPosition::Bottom_Right: mirror = AdPosition::Top_Right; break;
    default: break;
  }
  const bool atBottom = current == AdPosition::Bottom_Centered || current == AdPosition::Bottom_Left ||
                        current == AdPosition::Bottom_Right;
  // The banner is already on the requested side, so neither it nor the view moves. An undefined
  // position counts as not at the bottom, so switching to top ends here.
  if (isBot == atBottom) return;
  AdsManager::RefreshSmallBanner(mirror, AdSize(0, 0));
  if (mainContentTran) {
    if (auto* view = dynamic_cast<RectTransform*>(mainContentTran->parent())) {
      view->SetAnchorMin({0, isBot ? 0.17f : 0.0f});
      view->SetAnchorMax({1, isBot ? 1.0f : 0.83f});
    }
  }
  RefreshBannerPlace();
}

void Window::RefreshBannerPlace() {
  ADS::Core::BaseBannerLifecycle* lifecycle = BannerLifecycle();
  if (!lifecycle || !bannerPlace) return;
  bannerPlace->gameObject().SetActive(!lifecycle->IsVisible());
  float x = 0.5f;
  switch (lifecycle->GetPosition()) {
    case AdPosition::Top_Left:
    case AdPosition::Bottom_Left: x = 0; break;
    case AdPosition::Top_Right:
    case AdPosition::Bottom_Right: x = 1; break;
    default: break;
  }
  RectTransform* rect = bannerPlace->gameObject().rectTransform();
  const bool bottom = bannerDownToggle && bannerDownToggle->isOn();
  // Both anchors and the pivot use the same x, so the place sits flush with the left edge, the
  // centre or the right edge. Its width is then the fixed 350, while its height is the 15% between
  // the anchors.
  rect->SetAnchorMin({x, bottom ? 0.0f : 0.85f});
  rect->SetAnchorMax({x, bottom ? 0.15f : 1.0f});
  rect->SetPivot({x, bottom ? 0.0f : 1.0f});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta({350, 0});
}

}  // namespace QEV
