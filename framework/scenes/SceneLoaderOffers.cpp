// The offer registry of the scene loader: discovery of the registered offer
// classes, the list sorted by priority, and the walk of a switch.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/utils/Utils.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace QEV::SceneManagement {
namespace {

struct OfferClass {
  std::string fullName;
  std::function<std::shared_ptr<void>()> create;
  std::function<SceneOfferPtr(const std::shared_ptr<void>&)> asOffer;
};

// Function-local, so offer classes of other layers can register from their
// static initialisers whatever the order of initialisation.
std::vector<OfferClass>& OfferClasses() {
  static std::vector<OfferClass> classes;
  return classes;
}

struct OfferList {
  bool built = false;
  std::vector<SceneOfferPtr> offers;
};

OfferList& List() {
  static OfferList list;
  return list;
}

bool Listed(const SceneOfferPtr& offer) {
  const auto& offers = List().offers;
  return std::find(offers.begin(), offers.end(), offer) != offers.end();
}

void Unlist(const SceneOfferPtr& offer) { std::erase(List().offers, offer); }

void Sort() {
  std::stable_sort(List().offers.begin(), List().offers.end(), [](const SceneOfferPtr& x, const SceneOfferPtr& y) {
    return SceneLoaderBase::SortByPriority(x, y) < 0;
  });
}

void EnsureList() {
  if (!List().built) SceneLoaderBase::InitializeSceneOffers();
}

}  // namespace

void SceneLoaderBase::RegisterOfferClass(const std::string& fullName, std::function<std::shared_ptr<void>()> create,
                                         std::function<SceneOfferPtr(const std::shared_ptr<void>&)> asOffer) {
  OfferClasses().push_back({fullName, std::move(create), std::move(asOffer)});
}

void SceneLoaderBase::InitializeSceneOffers() {
  OfferList& list = List();
  // Marked built first: an offer that adds offers while it is made must not
  // start a second discovery.
  list.built = true;
  list.offers.clear();
  list.offers.reserve(4);
  // A copy: a constructor may register further classes.
  const std::vector<OfferClass> classes = OfferClasses();
  for (const OfferClass& c : classes) {
    Utils::Guarded("SceneLoader: create offer", [&] {
      std::shared_ptr<void> instance = c.create();
      SceneOfferPtr offer = c.asOffer(instance);
      if (!offer) {
        engine::Log::Error("Offer " + c.fullName + " are not ISceneOffer");
        return;
      }
      if (!offer->IsEmpty() && !Listed(offer)) list.offers.push_back(offer);
    });
  }
  if (!list.offers.empty()) Sort();
}

void SceneLoaderBase::AddOffer(const SceneOfferPtr& offer) {
  if (!offer || offer->IsEmpty()) return;
  EnsureList();
  if (Listed(offer)) return;
  List().offers.push_back(offer);
  Sort();
}

void SceneLoaderBase::RemoveOffer(const SceneOfferPtr& offer) {
  if (List().built) Unlist(offer);
}

void SceneLoaderBase::RemoveOffersIf(const std::function<bool(const SceneOfferPtr&)>& predicate) {
  if (List().built) std::erase_if(List().offers, predicate);
}

std::vector<SceneOfferPtr> SceneLoaderBase::Offers() {
  EnsureList();
  return List().offers;
}

int SceneLoaderBase::SortByPriority(const SceneOfferPtr& x, const SceneOfferPtr& y) {
  const int a = x->priority();
  const int b = y->priority();
  return a < b ? -1 : (a > b ? 1 : 0);
}

OfferReply SceneLoaderBase::CheckAllOffers(const std::string& current_scene) {
  EnsureList();
  if (List().offers.empty()) {
    SetSuspendedScene({});
    ContinueSwitchSceneAfterAd();
    return OfferReply::Skipped;
  }
  const std::string target = GetTargetSceneName();
  // Offers may add or remove offers while they are asked: the walk goes over
  // the offers listed at its start that are still listed when reached.
  const std::vector<SceneOfferPtr> snapshot = List().offers;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    const SceneOfferPtr& offer = *it;
    if (!Listed(offer)) continue;
    if (!offer->IsValid()) {
      Unlist(offer);
      continue;
    }
    OfferReply reply = OfferReply::Skipped;
    if (!Utils::Guarded("SceneLoader: offer error", [&] { reply = offer->TryShow(current_scene, target); })) continue;
    if (reply == OfferReply::ShownNoAds) {
      SetSuspendedScene(target);
      ContinueSwitchSceneAfterAd();
      return OfferReply::ShownNoAds;
    }
    if (reply == OfferReply::ShowWithAds) {
      SetSuspendedScene({});
      return OfferReply::ShowWithAds;
    }
  }
  SetSuspendedScene({});
  ContinueSwitchSceneAfterAd();
  return OfferReply::Skipped;
}

}  // namespace QEV::SceneManagement
