/*
 * Runs the panel of game cards from data to closing. InitAds takes the stored selection or waits
 * for the next rebuild, InitContent turns it into cards, Show scales them in, and UnlockItems
 * makes them tappable. Show and InitContent may come in either order: openAutomatic records that
 * Show ran before there were cards, so InitContent calls it again. OnOpenCard arms the blocker,
 * and the ways out of the panel meet in CloseChest, which hands over to adsBox.
 */
#include "promotion/homeads/HomeChildrenBox.h"

#include <algorithm>
#include <numeric>

#include "audio/AudioController.h"
#include "audio/AudioStreamContainer.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/resources/SpriteCatalogue.h"
#include "foundation/utils/Utils.h"
#include "framework/localization/Languages.h"
#include "framework/settings/QEVSettings.h"
#include "framework/ui/components/DoSmoothInstruction.h"
#include "promotion/homeads/HomeAdsBaseOffer.h"
#include "promotion/homeads/HomeAdsBox.h"
#include "promotion/homeads/HomeAdsChildrenElem.h"

namespace QEV::PopularNotify {
namespace {

using Audio::AudioController;
using Audio::StreamGroup;

// A missing FX group counts as not muted.
bool FxMuted() {
  Audio::AudioStreamContainer* fx = AudioController::GetGroup(StreamGroup::FX);
  return fx && fx->IsMuted();
}

bool InPortrait() {
  const engine::ScreenOrientation o = engine::Screen::orientation();
  return o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

// The path is empty on platforms other than iOS and Android; marketIcon then keeps the value it
// already had.
void HomeChildrenBox::Awake() {
  const std::string badge = HomeChildrenAdsData::GetMarketIconResourcesPath();
  if (!badge.empty()) marketIcon = engine::SpriteCatalogue::Load(badge);
}

void HomeChildrenBox::OnDestroy() { StopListening(); }

// Remove gets a delegate built from the same object and method as the one InitAds added. The flag
// makes repeated calls harmless, as both InitContent and OnDestroy come here.
void HomeChildrenBox::StopListening() {
  if (!listening_) return;
  listening_ = false;
  HomeChildrenAdsData::OnDataUpdate().Remove(HomeChildrenAdsData::DataListener(this, &HomeChildrenBox::InitContent));
}

void HomeChildrenBox::InitAds() {
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (HomeChildrenAdsData::DataPtr stored = HomeChildrenAdsData::Load()) {
    InitContent(stored);
    return;
  }
  // The data comes with the next rebuild; the listener goes once it has.
  listening_ = true;
  HomeChildrenAdsData::OnDataUpdate().Add(HomeChildrenAdsData::DataListener(this, &HomeChildrenBox::InitContent));
}

// Unsubscribes before anything else, so that a later rebuild cannot add a second set of cards to
// this panel.
void HomeChildrenBox::InitContent(HomeChildrenAdsData::DataPtr data) {
  StopListening();
  if (!data || data->countShow == 0) {
    CloseChest();
    return;
  }
  // A copy of the shared record, because InstantiateElement asks contentAds for the icons by
  // index.
  contentAds = *data;
  const size_t games = contentAds.alias.size();
  // Cards are drawn only among the places a game filled.
  std::vector<size_t> filled;
  for (size_t i = 0; i < games; ++i)
    if (!contentAds.alias[i].empty()) filled.push_back(i);
  if (filled.empty()) {
    CloseChest();
    return;
  }
  // Both branches draw from `filled`, which holds indexes into alias: with alias {"a", "", "c"} it
  // is {0, 2}, so the empty place 1 gets no card.
  if (InPortrait() || HomeAdsBaseOffer::nextShowByOpenNotify()) {
    InstantiateElement(filled[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(filled.size())))]);
  } else {
    const std::vector<size_t> order = Utils::Shuffle(filled);
    // A negative countShow becomes 0 before the cast, which would otherwise turn it into a huge
    // size. With countShow 3 and two filled places, two cards are made.
    const size_t count = std::min(order.size(), static_cast<size_t>(std::max(contentAds.countShow, 0)));
    for (size_t i = 0; i < count; ++i) InstantiateElement(order[i]);
  }
  if (openAutomatic) Show();
}

// contentIndex is a place in contentAds.alias, not the card's position in `elements`.
void HomeChildrenBox::InstantiateElement(size_t contentIndex) {
  if (!gamePanelElemTemplate || !gamesContainer) return;
  engine::SceneObject* root = engine::Resources::Instantiate(*gamePanelElemTemplate, gamesContainer.get());
  HomeAdsChildrenElem* card = root ? root->GetComponent<HomeAdsChildrenElem>() : nullptr;
  if (!card) return;
  const engine::Ref<engine::Sprite> closed = QEVSettings::settings().ads_target_group.empty() ? ollopLogo : otherLogo;
  card->Init(marketIcon, closed, openSprite, isReadyToOpen);
  card->OnOpenMarket = [self = engine::Ref<HomeChildrenBox>(this)](const std::string& alias) {
    return self && self->OnOpenMarket(alias);
  };
  card->OnOpenCard = engine::Action(this, &HomeChildrenBox::OnOpenCard);
  elements.emplace_back(card);
  // Must stay last: LoadContent calls SetContent at once when the icon is cached, so the card has
  // to be initialised and wired by then.
  contentAds.LoadContent(contentIndex, HomeChildrenAdsData::OnLoadContent(card, &HomeAdsChildrenElem::SetContent));
}

// The first call without cards starts the wait and returns. That return comes before
// nextShowByOpenNotify is cleared, so InitContent can still read the flag when the data arrives.
void HomeChildrenBox::Show() {
  if (elements.empty()) {
    if (openAutomatic) return;
    openAutomatic = true;
    StartRoutine(SkipShowLater());
    return;
  }
  openAutomatic = false;
  // A card may be in `elements` and yet be inactive; a panel with only such cards is closed
  // instead of shown.
  const bool anyCard = std::any_of(elements.begin(), elements.end(), [](const engine::Ref<HomeAdsChildrenElem>& e) {
    return e && e->gameObject().activeSelf();
  });
  if (!anyCard) {
    CloseChest();
    return;
  }
  if (gamesContainer) gamesContainer->gameObject().SetActive(true);
  if (blocker) blocker->SetActive(true);
  PlayShowVoice();
  if (gamesContainer) {
    // The scale set on the container is the target of the animation, which runs from 0 to it and
    // applies the x value to all three axes.
    const float full = gamesContainer->localScale().x;
    engine::Ref<engine::RectTransform> container = gamesContainer;
    auto scaleIn = std::make_shared<DoSmoothInstruction>(0.0f, full, kScaleInSeconds,
                                                         engine::Delegate<void(float)>([container](float s) {
                                                           if (container) container->SetLocalScale({s, s, s});
                                                         }));
    scaleIn->SetUnscaleTime(true).OnComplete(engine::Action(this, &HomeChildrenBox::UnlockItems));
    StartRoutine(scaleIn);
  } else {
    UnlockItems();
  }
  HomeAdsBaseOffer::nextShowByOpenNotify(false);
}

engine::Routine HomeChildrenBox::SkipShowLater() {
  co_await engine::WaitForSeconds{kWaitForData};
  SkipShow();
}

// The timer is not cancelled when the cards arrive in time. Show has cleared openAutomatic by
// then, so the late call does nothing.
void HomeChildrenBox::SkipShow() {
  if (openAutomatic) CloseChest();
}

// The flag serves cards created afterwards, which receive it in Init; the loop serves those that
// already exist.
void HomeChildrenBox::UnlockItems() {
  isReadyToOpen = true;
  for (const engine::Ref<HomeAdsChildrenElem>& card : elements)
    if (card && card->button) card->button->SetInteractable(true);
}

bool HomeChildrenBox::OnOpenMarket(const std::string&) {
  if (isMarketOpen) return false;
  isMarketOpen = true;
  return true;
}

// Null and inactive cards count as done, as do cards turned without a game, so none of them can
// keep the panel from closing.
void HomeChildrenBox::OnOpenCard() {
  const bool allOpen = std::all_of(elements.begin(), elements.end(), [](const engine::Ref<HomeAdsChildrenElem>& e) {
    return !e || !e->gameObject().activeSelf() || e->isOpen() || e->turnedWithoutGame();
  });
  if (!allOpen || !blocker) return;
  // The button's interactable state doubles as the mark that the listener was added, so later
  // calls do not add it twice.
  if (auto* button = blocker->GetComponent<engine::Button>(); button && !button->interactable()) {
    button->onClick.Add(engine::Action(this, &HomeChildrenBox::OnBlockerclick));
    button->SetInteractable(true);
  }
}

void HomeChildrenBox::OnBlockerclick() { CloseChest(); }

// Acts only on the resume after a store page was opened; other pauses leave the panel as it is.
void HomeChildrenBox::OnApplicationPause(bool paused) {
  if (paused || !isMarketOpen) return;
  gameObject().SetActive(false);
  CloseChest();
}

// Looks for a clip in the current language, then in English, and stays silent when neither exists.
// An entry without a clip is passed over as if it were absent.
void HomeChildrenBox::PlayShowVoice() {
  if (FxMuted() || !audioSource) return;
  const auto find = [this](Language lang) -> const LocalizationAudio* {
    for (const LocalizationAudio& entry : soundsOnShowIcons)
      if (entry.lang == lang && entry.clip) return &entry;
    return nullptr;
  };
  const LocalizationAudio* voice = find(Languages::GetLanguage());
  if (!voice) voice = find(Language::English);
  if (voice) AudioController::PlaySound(voice->clip, audioSource.get(), StreamGroup::FX);
}

void HomeChildrenBox::CloseChest() {
  if (adsBox) adsBox->SwitchToNextScene();
}

}  // namespace QEV::PopularNotify
