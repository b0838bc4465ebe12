// The ad network status view of the developer panel window.
#include <algorithm>

#include "ads/core/AdsManager.h"
#include "devpanel/HiddenWindow.h"
#include "devpanel/PointerClickHandler.h"
#include "engine/objects/World.h"
#include "foundation/ads/AdsInterop.h"

namespace QEV {

using engine::Color;
using engine::Rect;
using engine::Vector4;
using Window = HiddenInformation::HiddenWindow;
using ADS::Core::AdStatus;

namespace {

// Row height and step are apart by 6, which is the gap between two rows.
constexpr float kRowHeight = 50;
constexpr float kRowStep = 56;
// The order here decides which type is shown first and how stepping runs, since CreateAllMediation
// adds the views in this order.
constexpr AdType kTypes[] = {AdType::Small, AdType::Interstitial, AdType::Rewarded, AdType::Native};

Color RowTint(AdType type) {
  switch (type) {
    case AdType::Interstitial: return {0.9f, 1, 1, 1};
    case AdType::Rewarded: return {0.9f, 0.9f, 1, 1};
    default: return {1, 1, 0.9f, 1};
  }
}

// A null entry becomes an empty string instead of being skipped, so position i here still belongs
// to row i.
std::vector<std::string> OrderIdentifiers(AdType type) {
  std::vector<std::string> ids;
  for (const auto& entry : AdsManager::GetAdOrder(type)) ids.push_back(entry ? entry->identifier() : std::string());
  return ids;
}

}  // namespace

Window::MediationView::MediationView(AdType viewType, engine::Transform* parent) : type(viewType) {
  engine::RectTransform* rect = nullptr;
  container = CanvasConstructor::AddObject("Ads" + EnumToString(type), parent, rect, Vector4{0, 1, 1, 1},
                                           Rect{0, 0, 0, 0}, 0.5f, 1);
  transform = rect;
}

// Status, text element and identifier are tied together by index alone, so the three lists must
// keep the same order. Starting at 100, three rows stand at 100, 156 and 212, and the result is
// 268.
float Window::MediationView::CreateView(float position, std::vector<StatusPtr> statuses) {
  status = std::move(statuses);
  elements.assign(status.size(), {});
  // The order may list fewer networks than report a status: those rows go
  // without an identifier rather than reading past the order.
  identifiers = OrderIdentifiers(type);
  for (size_t i = 0; i < status.size(); ++i) {
    engine::SceneObject* row = CanvasConstructor::AddObject("NetworkOne", transform.get(), Vector4{0, 1, 1, 1},
                                                            Rect{0, -position, 0, kRowHeight}, 0.5f, 1);
    // The click holds the index and not the status, so a tap acts on whatever status
    // OnAdStatusChanged last put in that slot. It also holds this view by plain pointer, so a row
    // must not be clicked after its view is gone.
    const int index = static_cast<int>(i);
    row->AddComponent<HiddenInformation::PointerClickHandler>()->OnClick(
        engine::Action::Owned(row, [this, index] { TogleIgnoreMode(index); }));
    row->AddComponent<engine::Image>()->SetColor(RowTint(type));
    const std::string identifier = i < identifiers.size() ? identifiers[i] : std::string();
    engine::Text* text = CanvasConstructor::AddText(row->rectTransform(), Vector4{0, 0, 1, 1}, Rect{0, 0, 0, 0});
    text->SetText(GetStatusInfo(status[i].get(), index, identifier));
    elements[i] = text;
    position += kRowStep;
  }
  return position;
}

// The sign is tested before the cast, because a negative index would turn into a huge unsigned
// one. An empty slot is passed over as well.
void Window::MediationView::TogleIgnoreMode(int index) {
  if (index >= 0 && static_cast<size_t>(index) < status.size() && status[static_cast<size_t>(index)])
    status[static_cast<size_t>(index)]->ToggleIgnoreMode();
}

// Each status is flipped, not set to a common value: one ignored and one active network simply
// swap.
void Window::MediationView::ToggleAll() {
  for (auto& s : status)
    if (s) s->ToggleIgnoreMode();
}

void Window::MediationView::SetVisible(bool visible) {
  if (container) container->SetActive(visible);
}

std::string Window::GetStatusInfo(const ADS::Core::IAdStatus* status, int index, const std::string& identifier) {
  // The closing colour tag sits in this shared piece, so every branch below has to put an opening
  // tag in front. An idle, ready first network "x" with info "i" reads "<color=#008000ff>1.
  // x</color>(i)".
  const std::string number = std::to_string(index + 1) + ". " + identifier + "</color>";
  if (!status) return "<color=#646464ff>" + number + ":Pending";
  const AdStatus state = status->status();
  std::string text;
  // These states are grey whatever IsReady would say; green and red are left to networks past this
  // stage.
  if (state == AdStatus::Pending || state == AdStatus::InitFailed || state == AdStatus::NotSupportedType ||
      state == AdStatus::FirstStart)
    text = "<color=#646464ff>";
  else
    text = status->IsReady() ? "<color=#008000ff>" : "<color=#ff0000ff>";
  text += number;
  if (state != AdStatus::Idle) text += ":" + EnumToString(state);
  text += "(" + status->GetMediationInfo() + ")";
  std::string error = status->GetError();
  // Line breaks are taken out so that a long error doesn't spill over the rows below.
  std::erase_if(error, [](char c) { return c == '\n' || c == '\r'; });
  if (!error.empty()) text += "[" + error + "]";
  return text;
}

// The view stays owned by mediationViews; the pointer must not be kept across CreateMediationView
// or CreateAllMediation, which replace or drop views.
Window::MediationView* Window::FindView(AdType type) {
  for (auto& [viewType, view] : mediationViews)
    if (viewType == type) return view.get();
  return nullptr;
}

void Window::SetEnableADSIndicator() {
  if (adsEnabledInfo) adsEnabledInfo->SetText("ADS: " + EnumToString(AdsInterop::GetEnabledAdTypes()));
}

void Window::UpdateAdsHeaderLabel() {
  if (adsHeaderType)
    adsHeaderType->SetText(currentAdsType == AdType::None ? "Empty Mediation"
                                                           : EnumToString(currentAdsType) + " Ad");
  if (!enabledTypeToggle) return;
  // Without a back end the switch shows off and asks nothing.
  IAdsManager* backEnd = AdsInterop::manager();
  const bool on = backEnd && currentAdsType != AdType::None && backEnd->IsEnabled(currentAdsType);
  // Set without notifying, so that showing the state of another type is not mistaken for a
  // tester's change.
  if (enabledTypeToggle->isOn() != on) enabledTypeToggle->SetIsOnWithoutNotify(on);
}

void Window::OnEnableTypeChanged(bool isEnable) {
  IAdsManager* backEnd = AdsInterop::manager();
  if (!backEnd || currentAdsType == AdType::None) return;
  backEnd->SetEnabled(currentAdsType, isEnable);
}

// All views start at the same y and lie over each other with one visible, so the result is the end
// of the tallest. From 300, views of two and three rows end at 412 and 468, giving 468.
float Window::CreateAllMediation() {
  currentAdsType = AdType::None;
  // A view has no destructor of its own that removes its scene objects, so the containers go
  // before the list is cleared.
  for (auto& [type, view] : mediationViews)
    if (view->container) engine::World::Destroy(view->container.get());
  mediationViews.clear();
  if (!AdsInterop::manager()) {
    UpdateAdsHeaderLabel();
    return mediationPosition;
  }
  float end = mediationPosition;
  for (AdType type : kTypes) {
    std::vector<StatusPtr> statuses = AdsManager::GetAdStatus(type);
    if (statuses.empty()) continue;
    auto view = std::make_unique<MediationView>(type, mainContentTran.get());
    end = std::max(end, view->CreateView(mediationPosition, std::move(statuses)));
    // The first type that has any status becomes the current one and stays visible.
    if (currentAdsType == AdType::None) currentAdsType = type;
    else view->SetVisible(false);
    mediationViews.emplace_back(type, std::move(view));
  }
  UpdateAdsHeaderLabel();
  return end;
}

// Rebuilds one type's rows from the current statuses. With statuses, the new view takes the old
// one's place in the list, which keeps the stepping order, or joins at the end; without any, the
// view is removed and another may have to be shown.
void Window::CreateMediationView(AdType type) {
  auto it = std::find_if(mediationViews.begin(), mediationViews.end(), [type](const auto& e) { return e.first == type; });
  if (it != mediationViews.end() && it->second->container) engine::World::Destroy(it->second->container.get());
  std::vector<StatusPtr> statuses = AdsManager::GetAdStatus(type);
  if (!statuses.empty()) {
    auto view = std::make_unique<MediationView>(type, mainContentTran.get());
    const float end = view->CreateView(mediationPosition, std::move(statuses));
    // The content only grows here, since a taller view of another type may still need the present
    // height.
    if (mainContentTran && mainContentTran->sizeDelta().y < end + controllsHeigh) SetContentHeight(end + controllsHeigh);
    view->SetVisible(type == currentAdsType);
    if (it != mediationViews.end()) it->second = std::move(view);
    else mediationViews.emplace_back(type, std::move(view));
    return;
  }
  if (it != mediationViews.end()) mediationViews.erase(it);
  if (mediationViews.empty()) {
    // With no view left, None makes Step do nothing and the header say that the mediation is
    // empty.
    currentAdsType = AdType::None;
  } else if (type == currentAdsType) {
    // The shown type has just vanished, so the last view in the list takes over; losing a hidden
    // type leaves the choice alone.
    currentAdsType = mediationViews.back().first;
    mediationViews.back().second->SetVisible(true);
  }
  UpdateAdsHeaderLabel();
}

// A known network has just its row's text and status replaced. With no views yet everything is
// built, and an identifier that matches no usable row rebuilds its type.
void Window::OnAdStatusChanged(const StatusPtr& status) {
  if (!AdsInterop::manager() || !status) return;
  if (mediationViews.empty()) {
    SetContentHeight(CreateAllMediation() + controllsHeigh);
    return;
  }
  MediationView* view = FindView(status->GetAdType());
  if (view) {
    const auto at = std::find(view->identifiers.begin(), view->identifiers.end(), status->GetIdentifier());
    // When nothing matched, this equals the list's size, and the end test below rejects it.
    const size_t i = static_cast<size_t>(at - view->identifiers.begin());
    // A network listed by the order but without a row of its own (the lists
    // differ in length) needs the rows rebuilt, not a write past them.
    if (at != view->identifiers.end() && i < view->status.size() && i < view->elements.size()) {
      view->status[i] = status;
      if (view->elements[i]) view->elements[i]->SetText(GetStatusInfo(status.get(), static_cast<int>(i), *at));
      return;
    }
  }
  CreateMediationView(status->GetAdType());
}

void Window::UpdateAdStatus() {
  if (!AdsInterop::manager()) return;
  if (mediationViews.empty()) {
    SetContentHeight(CreateAllMediation() + controllsHeigh);
    return;
  }
  for (AdType type : kTypes) {
    const std::vector<std::string> order = OrderIdentifiers(type);
    if (order.empty()) break;
    // Looked up afresh for each type, because CreateMediationView can erase or move entries of the
    // list.
    MediationView* view = FindView(type);
    if (!view) continue;
    // Lists of different lengths count as changed.
    if (view->identifiers != order || view->status.size() != order.size()) CreateMediationView(type);
  }
}

void Window::ShowView(AdType type, bool visible) {
  if (MediationView* view = FindView(type)) view->SetVisible(visible);
}

void Window::Step(int direction) {
  if (currentAdsType == AdType::None || mediationViews.empty()) return;
  auto it = std::find_if(mediationViews.begin(), mediationViews.end(),
                         [this](const auto& e) { return e.first == currentAdsType; });
  const int count = static_cast<int>(mediationViews.size());
  const int at = it == mediationViews.end() ? 0 : static_cast<int>(it - mediationViews.begin());
  // Hiding comes before showing: with a single view the step lands on the same type, and the other
  // order would leave it hidden.
  ShowView(currentAdsType, false);
  // Adding count keeps the remainder from going negative. With three views, stepping back from 0
  // gives (0 - 1 + 3) % 3 = 2, and forward from 2 gives 0.
  currentAdsType = mediationViews[static_cast<size_t>((at + direction + count) % count)].first;
  ShowView(currentAdsType, true);
  UpdateAdsHeaderLabel();
}

void Window::OnSwapLeft() { Step(-1); }
void Window::OnSwapAdsRight() { Step(1); }

}  // namespace QEV
