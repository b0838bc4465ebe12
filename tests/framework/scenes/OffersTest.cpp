/*
 * Sends scene switches past a list of offers and checks what each walk does to the switch. A test
 * adds offers, sets the target scene and calls CheckAllOffers with the scene being left; the
 * offers are asked from the highest priority down until one shows something. A shared journal
 * records who was asked and in which order, while a recording transition counts how often the load
 * was let go. Later tests cover discovery of offer classes, the interval between showings and the
 * sleep time-out of the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "framework/scenes/OffersTestSupport.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/SceneOfferBase.h"
#include "framework/scenes/SleeplessSceneBaseOffer.h"

using namespace engine;
using namespace QEV;
using namespace QEV::SceneManagement;
using namespace offerstest;

namespace {

// Redirects switches that leave "Stairs" into "RateMeScene".
class RateLikeOffer : public SceneOfferBase {
 public:
  int priority() override { return 50; }
  std::string OfferScene() override { return offerScene; }
  std::set<std::string> ScenesList() override { return scenes; }

  // Public, so that a test can take away the scene or the list and make the offer empty.
  std::string offerScene = "RateMeScene";
  std::set<std::string> scenes = {"Stairs"};
};

// Its two answers are plain fields, so a test can change them while the offer is registered.
class CutsceneSleepOffer : public SleeplessSceneBaseOffer {
 public:
  std::set<std::string> ScenesList() override { return scenes; }
  bool IsNeverSleepScreen() override { return neverSleep; }

  std::set<std::string> scenes = {"StairsCutScene"};
  bool neverSleep = false;
};

// Found through the registration macro; only offered where a test allows it,
// so the other tests of this program see no offer of it.
class DiscoveredOffer : public RecordingOffer {
 public:
  DiscoveredOffer() : RecordingOffer(10, OfferReply::Skipped, nullptr, "discovered") {
    // Adds to the list while discovery is still building it, which the list has to bear.
    if (addsAnother) SceneLoaderBase::AddOffer(std::make_shared<RecordingOffer>(5, OfferReply::Skipped, nullptr, "added"));
  }
  bool IsEmpty() override { return !discoverable; }
  // Static, because discovery makes the object itself and a test can't reach it beforehand.
  static inline bool discoverable = false;
  static inline bool addsAnother = false;
};
QEV_SCENE_OFFER(DiscoveredOffer);

// Has no tie to the offer interface; registering it must end in a log entry and no offer.
class NotAnOffer {};

class ThrowingConstructorOffer : public RecordingOffer {
 public:
  ThrowingConstructorOffer() : RecordingOffer(1, OfferReply::Skipped, nullptr, "never") {
    throw std::runtime_error("cannot make it");
  }
};

class EmptyOffer : public RecordingOffer {
 public:
  EmptyOffer() : RecordingOffer(2, OfferReply::Skipped, nullptr, "empty") {}
  // Empty offers are turned away when they are added, so this one should not appear in a list.
  bool IsEmpty() override { return true; }
};

std::shared_ptr<RecordingOffer> Add(int priority, OfferReply reply, Journal& journal, const std::string& label) {
  auto offer = std::make_shared<RecordingOffer>(priority, reply, &journal, label);
  SceneLoaderBase::AddOffer(offer);
  return offer;
}

// Puts a transition under way whose load count shows whether a walk let the switch go on.
std::shared_ptr<RecordingTransition> RunningSwitch() {
  auto transition = std::make_shared<RecordingTransition>();
  SceneLoaderBase::ApplyTransition(transition);
  return transition;
}

// Compares pointers, so another offer of equal priority doesn't count.
bool Listed(const SceneOfferPtr& offer) {
  auto offers = SceneLoaderBase::Offers();
  return std::find(offers.begin(), offers.end(), offer) != offers.end();
}

class Offers : public ::testing::Test {
 protected:
  void SetUp() override { MakeBuild(); }
  testsupport::TempDataDir dataDir;
};

}  // namespace

TEST_F(Offers, RedirectEndsTheWalkAndRemembersTheRequestedScene) {
  Journal journal;
  Add(80, OfferReply::Skipped, journal, "sleepless");
  // Its priority of 50 lies between 80 and -100: the first offer is still asked, and the two
  // behind it no longer are.
  auto rate = std::make_shared<RateLikeOffer>();
  SceneLoaderBase::AddOffer(rate);
  auto home = Add(-100, OfferReply::ShownNoAds, journal, "home");
  auto interstitial = Add(-300, OfferReply::ShowWithAds, journal, "interstitial");
  auto transition = RunningSwitch();
  SceneLoaderBase::SetTargetScene("Map");

  EXPECT_EQ(SceneLoaderBase::CheckAllOffers("Stairs"), OfferReply::ShownNoAds);

  EXPECT_EQ(journal, (Journal{"sleepless:Stairs>Map"}));
  EXPECT_EQ(home->asked + interstitial->asked, 0);
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "RateMeScene");
  EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), "Map");
  // A redirect shows no ad, so the load starts at once, only with the offer's scene as its target.
  EXPECT_EQ(transition->loads, 1);
  // The offer scene is never recorded as the previous scene.
  EXPECT_FALSE(SceneLoaderBase::TrySetPreviousSceneName("RateMeScene"));
}

TEST_F(Offers, AnAdHoldsTheSwitchAndNothingShownLetsItGoOn) {
  Journal journal;
  auto interstitial = Add(-300, OfferReply::ShowWithAds, journal, "interstitial");
  Add(20, OfferReply::Skipped, journal, "loadable");
  auto transition = RunningSwitch();
  SceneLoaderBase::SetTargetScene("Stairs");

  EXPECT_EQ(SceneLoaderBase::CheckAllOffers("Map"), OfferReply::ShowWithAds);
  // Priority 20 comes before -300, so the ad is the last to be asked. Its reply leaves the load
  // count at 0, since the load has to wait for the ad to close.
  EXPECT_EQ(journal, (Journal{"loadable:Map>Stairs", "interstitial:Map>Stairs"}));
  EXPECT_EQ(transition->loads, 0);
  EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), "");

  interstitial->reply = OfferReply::Skipped;
  EXPECT_EQ(SceneLoaderBase::CheckAllOffers("Map"), OfferReply::Skipped);
  EXPECT_EQ(transition->loads, 1);
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "Stairs");
}

TEST_F(Offers, NoOffersAtAllStillLetTheSwitchGoOn) {
  auto transition = RunningSwitch();
  EXPECT_EQ(SceneLoaderBase::CheckAllOffers("Map"), OfferReply::Skipped);
  EXPECT_EQ(transition->loads, 1);
}

TEST_F(Offers, InvalidOffersLeaveForGoodAndThrowingOffersStay) {
  Journal journal;
  auto invalid = Add(30, OfferReply::ShownNoAds, journal, "invalid");
  invalid->valid = false;
  auto throwing = Add(20, OfferReply::ShownNoAds, journal, "throwing");
  throwing->throws = true;
  auto last = Add(10, OfferReply::Skipped, journal, "last");
  LogCapture log;

  // The invalid offer is dropped without being asked, while the throwing one counts as skipped and
  // the walk goes on to the last.
  EXPECT_EQ(SceneLoaderBase::CheckAllOffers("Map"), OfferReply::Skipped);
  invalid->valid = true;  // too late: it is gone
  SceneLoaderBase::CheckAllOffers("Map");

  EXPECT_EQ(invalid->asked, 0);
  EXPECT_FALSE(Listed(invalid));
  EXPECT_EQ(throwing->asked, 2);
  EXPECT_TRUE(Listed(throwing));
  EXPECT_EQ(last->asked, 2);
  // One entry for each of the two walks, as the throwing offer was asked both times.
  EXPECT_EQ(log.Count("SceneLoader: offer error"), 2);
}

TEST_F(Offers, OffersThatChangeTheListWhileAskedDoNotBreakTheWalk) {
  Journal journal;
  auto first = Add(30, OfferReply::Skipped, journal, "first");
  auto removed = Add(20, OfferReply::Skipped, journal, "removed");
  auto last = Add(10, OfferReply::Skipped, journal, "last");
  std::shared_ptr<RecordingOffer> added;
  // Runs while the walk stands at this offer: it takes out itself and the next one, and adds one
  // whose priority of 25 would put it next.
  first->onAsk = [&] {
    SceneLoaderBase::RemoveOffer(first);
    SceneLoaderBase::RemoveOffer(removed);
    added = Add(25, OfferReply::Skipped, journal, "added");
  };
  SceneLoaderBase::SetTargetScene("Stairs");

  EXPECT_EQ(SceneLoaderBase::CheckAllOffers("Map"), OfferReply::Skipped);
  // The removed offer is no longer asked and the added one not yet; it has its turn in the second
  // walk.
  EXPECT_EQ(journal, (Journal{"first:Map>Stairs", "last:Map>Stairs"}));

  first->onAsk = nullptr;
  journal.clear();
  SceneLoaderBase::CheckAllOffers("Map");
  EXPECT_EQ(journal, (Journal{"added:Map>Stairs", "last:Map>Stairs"}));
}

TEST_F(Offers, ListHoldsEachOfferOnceInPriorityOrder) {
  Journal journal;
  auto low = std::make_shared<RecordingOffer>(-5, OfferReply::Skipped, &journal, "low");
  auto high = std::make_shared<RecordingOffer>(7, OfferReply::Skipped, &journal, "high");
  // Removing before any list exists neither fails nor builds anything odd.
  SceneLoaderBase::RemoveOffer(low);
  SceneLoaderBase::RemoveOffers<RecordingOffer>();

  SceneLoaderBase::AddOffer(high);
  SceneLoaderBase::AddOffer(low);
  SceneLoaderBase::AddOffer(high);
  SceneLoaderBase::AddOffer(nullptr);
  SceneLoaderBase::AddOffer(std::make_shared<EmptyOffer>());

  // The list runs from low to high although a walk asks from high to low, so a search by type
  // finds the lowest one first. The second adding of high, the null and the empty offer leave no
  // trace.
  EXPECT_EQ(SceneLoaderBase::Offers(), (std::vector<SceneOfferPtr>{low, high}));
  EXPECT_EQ(SceneLoaderBase::FindOffer<RecordingOffer>(), low);
  SceneLoaderBase::RemoveOffers<RecordingOffer>();
  EXPECT_TRUE(SceneLoaderBase::Offers().empty());
}

TEST_F(Offers, DiscoveryMakesTheRegisteredOfferClasses) {
  // Both flags must be set before the first use of the list, because discovery happens once.
  DiscoveredOffer::discoverable = true;
  DiscoveredOffer::addsAnother = true;
  SceneLoaderBase::RegisterOfferClass<NotAnOffer>("Game::NotAnOffer");
  SceneLoaderBase::RegisterOfferClass<ThrowingConstructorOffer>("Game::ThrowingConstructorOffer");
  SceneLoaderBase::RegisterOfferClass<EmptyOffer>("Game::EmptyOffer");
  LogCapture log;

  const std::vector<SceneOfferPtr> offers = SceneLoaderBase::Offers();

  std::vector<int> priorities;
  for (auto& offer : offers) priorities.push_back(offer->priority());
  // The discovered offer has 10 and the one added by its constructor has 5; the other three
  // classes contribute nothing.
  EXPECT_EQ(priorities, (std::vector<int>{5, 10}));
  EXPECT_NE(SceneLoaderBase::FindOffer<DiscoveredOffer>(), nullptr);
  EXPECT_TRUE(log.Contains("Offer Game::NotAnOffer are not ISceneOffer"));
  // Stands for the class whose constructor throws; its failure must not stop the discovery of the
  // rest.
  EXPECT_EQ(log.Count("SceneLoader: create offer"), 1);
  // Built once: later uses make nothing new.
  EXPECT_EQ(SceneLoaderBase::Offers().size(), 2u);
}

TEST_F(Offers, OfferBaseShowsOncePerIntervalOfGameTime) {
  auto offer = std::make_shared<RateLikeOffer>();
  ASSERT_FALSE(offer->IsEmpty());

  // Far in the past at first, so the very first switch may show it.
  EXPECT_EQ(offer->TryShow("Stairs", "Map"), OfferReply::ShownNoAds);
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "RateMeScene");
  World::Step(5);
  EXPECT_EQ(offer->TryShow("RateMeScene", "Map"), OfferReply::Skipped);  // leaving its scene starts the interval

  // 119 s after the offer scene was left, just short of the interval.
  World::Step(119);
  EXPECT_EQ(offer->TryShow("Stairs", "Map"), OfferReply::Skipped);
  Time::SetTimeScale(0);
  World::Step(30);  // paused: real time passes, game time does not
  Time::SetTimeScale(1);
  EXPECT_EQ(offer->TryShow("Stairs", "Map"), OfferReply::Skipped);

  // Now 121 s of game time, as the 30 paused seconds don't count. The interval is over, so each
  // refusal below must have another cause.
  World::Step(2);
  Application::SetInternetReachability(Application::NetworkReachability::NotReachable);
  EXPECT_EQ(offer->TryShow("Stairs", "Map"), OfferReply::Skipped);
  Application::SetInternetReachability(Application::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(offer->TryShow("Map", "Stairs"), OfferReply::Skipped);  // not a scene it follows
  EXPECT_EQ(offer->TryShow("Stairs", "Stairs"), OfferReply::Skipped);
  EXPECT_EQ(offer->TryShow("Stairs", "Map"), OfferReply::ShownNoAds);
  offer->allowOnSameScene = true;
  // Shown again with no wait in between: the interval starts when the offer scene is left, not
  // when the offer is shown.
  EXPECT_EQ(offer->TryShow("Stairs", "Stairs"), OfferReply::ShownNoAds);
}

TEST_F(Offers, OfferBaseRefusesSwitchesIntoItsOwnSceneAndScenesOutOfTheBuild) {
  auto offer = std::make_shared<RateLikeOffer>();
  LogCapture log;
  // A switch into the offer's own scene would redirect to itself, so it is refused with a hint in
  // the log.
  EXPECT_EQ(offer->TryShow("Stairs", "RateMeScene"), OfferReply::Skipped);
  EXPECT_TRUE(log.Contains(
      "You can't call transition to RateMeScene! You must configure offer handler in CustomSettings scripts."));

  for (const std::string scene : {"", "None", "NotInBuild"}) {
    auto broken = std::make_shared<RateLikeOffer>();
    broken->offerScene = scene;
    EXPECT_TRUE(broken->IsEmpty()) << scene;
    // Adding a broken offer has no effect, which the empty list at the end confirms.
    SceneLoaderBase::AddOffer(broken);
  }
  auto noScenes = std::make_shared<RateLikeOffer>();
  noScenes->scenes.clear();
  EXPECT_TRUE(noScenes->IsEmpty());
  SceneLoaderBase::AddOffer(noScenes);
  EXPECT_TRUE(SceneLoaderBase::Offers().empty());
}

TEST_F(Offers, SleeplessOfferSetsTheSleepTimeOutForTheTargetScene) {
  auto offer = std::make_shared<CutsceneSleepOffer>();
  SceneLoaderBase::AddOffer(offer);

  SceneLoaderBase::SetTargetScene("StairsCutScene");
  // What counts is the scene being entered: the cutscene keeps the screen awake, and leaving it
  // sets 60 again.
  SceneLoaderBase::CheckAllOffers("Map");
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);

  SceneLoaderBase::SetTargetScene("Map");
  SceneLoaderBase::CheckAllOffers("StairsCutScene");
  EXPECT_EQ(Screen::sleepTimeout(), 60);

  // A value that the offer doesn't set itself, so any write during the reload would show.
  Screen::SetSleepTimeout(Screen::kSystemSetting);
  SceneLoaderBase::CheckAllOffers("Map");  // a reload changes nothing
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kSystemSetting);

  // With no scene left to keep awake, the offer goes and the screen sleeps again.
  offer->scenes.clear();
  // Without scenes the offer has become empty, so this walk drops it, and the time-out has to be
  // restored on the way out.
  SceneLoaderBase::CheckAllOffers("Stairs");
  EXPECT_EQ(Screen::sleepTimeout(), 60);
  EXPECT_FALSE(Listed(offer));
}

TEST_F(Offers, NeverSleepingScreenNeedsNoOffer) {
  auto offer = std::make_shared<CutsceneSleepOffer>();
  offer->neverSleep = true;
  SceneLoaderBase::AddOffer(offer);
  // Already set by the adding, without a walk; the offer has nothing left to decide for single
  // scenes and is not kept.
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
  EXPECT_FALSE(Listed(offer));
}
