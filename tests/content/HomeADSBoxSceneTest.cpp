// The home-ads chest as a child meets it: the game started from the
// promotion notification on a children's game, the first switch detours
// through the chest; a tap opens it, a card flips to a game whose store page
// opens once, and the blocker behind the cards closes it into the scene that
// was asked for.
#include <gtest/gtest.h>

#include "support/PlayerBoot.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/JavaRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/store/MakerServers.h"
#include "foundation/store/Texture2DUtils.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "promotion/homeads/HomeAdsBox.h"
#include "promotion/homeads/HomeAdsChildrenElem.h"
#include "promotion/homeads/HomeAdsOffer.h"
#include "promotion/homeads/HomeChildrenBox.h"
#include "promotion/popular/HomeChildrenAdsData.h"
#include "support/LoopbackServer.h"
#include "support/TempDataDir.h"

namespace contenttest {
namespace {

using engine::Application;
using engine::SceneObject;
using QEV::PopularNotify::HomeAdsBox;
using QEV::PopularNotify::HomeAdsChildrenElem;
using QEV::PopularNotify::HomeAdsOffer;
using QEV::PopularNotify::HomeChildrenAdsData;
using QEV::SceneManagement::SceneLoaderBase;

// The tests boot an Android children's game with a stored selection of games and a fake
// notification plugin, then follow a scene switch into the chest's scene and out to the scene that
// was asked for. Each test calls LaunchedBy and StoreSelection before Boot, so the launch reason
// and the list are in place when the first switch decides on a detour. Icons come from a loopback
// server that answers in real time, while the game runs on stepped frames, so whatever waits for
// an icon goes through StepUntil and not a fixed number of frames. Fixed frame counts are kept for
// the chest's own timing.
constexpr float kFrame = 1.0f / 60.0f;

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

// Gives null both when no such object is found and when it has no Button, so callers either check
// the result or first wait until the button is there.
engine::Button* FindButton(const std::string& name) {
  SceneObject* object = SceneObject::Find(name);
  return object ? object->GetComponent<engine::Button>() : nullptr;
}

// Frames (with a little real time for the loopback icon) until `done`.
bool StepUntil(const std::function<bool()>& done, int frames = 1200) {
  // The condition is checked before each step, so one that already holds costs no frame, and it is
  // asked once more for the result; it must be fit to be called repeatedly. The default of 1200
  // frames is 20 seconds of game time.
  for (int i = 0; i < frames && !done(); ++i) {
    engine::World::Step(kFrame);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return done();
}

// An Android build of a children's game whose selection is stored; the
// notification plugin says how the game was launched.
class HomeADSBoxSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1280, 720);
    // Platform, identifier and reachability are set here, before any test calls Boot, so the game
    // starts up as that Android build. The loopback server still answers although the game is told
    // it has no network.
    Application::SetPlatform(engine::RuntimePlatform::Android);
    Application::SetIdentifier("com.qev.ollop");
    Application::SetInternetReachability(Application::NetworkReachability::NotReachable);
    server.server().Get("/icons/(.*)", [this](const httplib::Request&, httplib::Response& response) {
      // The count goes up before the missing-icon check, so requests answered with 404 are counted
      // too; the test with no icon relies on that.
      ++iconRequests;
      if (iconMissing) {
        response.status = 404;
        return;
      }
      response.set_content(icon, "image/png");
    });
    server.Start();
    ASSERT_TRUE(QEV::MakerServers::PointAllAt(server.url("")));
    // Only these two event names are kept, each joined with its fields into one string, so a test
    // can compare the whole sequence at once and other analytics events do not disturb it.
    QEV::AnalyticsManager::OnLogEvent() += [this](const std::string& name, const QEV::AnalyticsFields* fields) {
      if (name == "Promo" || name == "Notification")
        events.push_back(name + " " + QEV::AnalyticsManager::ConvertFieldsToString(fields));
    };
  }

  // The plugin's static method hands back the given text as the content of the last intent. The
  // lambda holds its own copy, because it is called long after this function has returned.
  void LaunchedBy(const std::string& intent) {
    auto plugin = engine::android::JavaRegistry::Register("com.zavedivaza.notification.Notification");
    plugin->AddStaticMethod("getLastIntentContent",
                            [intent](const engine::android::Args&) { return engine::android::Value(intent); });
  }

  void StoreSelection(bool children, std::vector<std::string> games = {"com.qev.sea", "com.qev.zoo", ""},
                      int countShow = 2) {
    // For a game that is no children's game the pref is left unset; no "0" is written.
    if (children) engine::Prefs::SetString(HomeChildrenAdsData::thisAppForChildrenPref, "1");
    engine::Prefs::SetInt(HomeChildrenAdsData::savedVersionPref, 1000);
    HomeChildrenAdsData selection;
    // Icon addresses and aliases are parallel lists, so an empty place stays an empty string in
    // both and the indexes keep matching: for {"g.a", "g.b", "", "g.c"} entry 2 is empty in each.
    // The loop has to run before the names are moved into the alias list.
    for (const std::string& game : games) selection.content.push_back(game.empty() ? "" : server.url("/icons/" + game));
    selection.alias = std::move(games);
    selection.countShow = countShow;
    selection.Save();
  }

  // The chest of a forced switch from the main menu, opened by a tap once it
  // counts, run until its cards have come.
  HomeAdsBox* OpenForcedChest() {
    // The force counts for the next switch, so it has to come before SwitchToScene.
    HomeAdsOffer::ForceShowNextScene();
    EXPECT_TRUE(SceneLoaderBase::SwitchToScene("Map"));
    // The chest's scene becomes active before the switch is over, so both conditions are awaited.
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "HomeADSBox" && !SceneLoaderBase::IsLoadingLevel(); }));
    SceneObject* chest = SceneObject::Find("ChestButton");
    if (!chest) return nullptr;
    // The chest ignores taps during its first second; 61 frames are just past it. The 73 frames
    // after the tap are one more than the 72 (1.2 s) after which the cards show.
    engine::World::RunFrames(61, kFrame);
    chest->GetComponent<engine::Button>()->Press();
    engine::World::RunFrames(73, kFrame);
    return chest->GetComponent<HomeAdsBox>();
  }

  // Stops at the first scene after InitScene, which is the chest or the main menu depending on the
  // launch and the selection. An ASSERT leaves only the function it stands in, so the tests wrap
  // this call in ASSERT_NO_FATAL_FAILURE to stop as well.
  void Boot() {
    ASSERT_NO_FATAL_FAILURE(BootAsThePlayer());
    ASSERT_TRUE(StepUntil([] { return ActiveScene() != "InitScene" && !SceneLoaderBase::IsLoadingLevel(); }));
    engine::World::RunFrames(2, kFrame);
  }

  testsupport::TempDataDir dir;
  engine::LogCapture log;
  std::vector<std::string> events;
  // A real PNG, made once for each fixture from a flat 4 by 4 texture, so the game's own image
  // decoding has something valid to read.
  std::string icon = [] {
    engine::Ref<engine::Texture2D> t = engine::Texture2D::CreateFlat(4, 4, {30, 160, 60, 255});
    const std::vector<uint8_t> bytes = QEV::Texture2DUtils::EncodeToPNG(t);
    return std::string(bytes.begin(), bytes.end());
  }();
  // The server's handler runs on another thread than the test, so what the two share is atomic.
  std::atomic<int> iconRequests{0};
  std::atomic<bool> iconMissing{false};
  // Declared last and therefore destroyed first: the handler uses the icon and the two atomics
  // above, which must outlive the server.
  testsupport::LoopbackServer server;
};

}  // namespace

TEST_F(HomeADSBoxSceneTest, FromTheNotificationTheFirstSwitchShowsTheChestWhoseCardOpensTheStoreOnce) {
  LaunchedBy("NotificationPushAds");
  StoreSelection(true);
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_EQ(ActiveScene(), "HomeADSBox");
  // The scene asked for is held back while the chest is shown; closing the chest leads there.
  EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), "MainMenu");

  engine::Button* chest = FindButton("ChestButton");
  ASSERT_NE(chest, nullptr);
  SceneObject* chestObject = SceneObject::Find("ChestButton");
  HomeAdsBox* box = chestObject->GetComponent<HomeAdsBox>();
  // The largest float in delayTime marks a tap that was taken. This first tap comes too early and
  // must leave the value alone; the one after 61 frames must set it.
  chest->Press();
  EXPECT_NE(box->delayTime, std::numeric_limits<float>::max()) << "a tap in the first second is ignored";
  engine::World::RunFrames(61, kFrame);
  chest->Press();
  EXPECT_EQ(box->delayTime, std::numeric_limits<float>::max());

  // One card (a notification launch), shown 1.2 s after the tap and
  // tappable once it has scaled in.
  engine::World::RunFrames(71, kFrame);
  ASSERT_TRUE(box->homeChildrenBox);
  SceneObject* container = &box->homeChildrenBox->gamesContainer->gameObject();
  // 71 frames are 1.183 s, just short of the delay; the 72nd completes 1.2 s and shows the cards.
  EXPECT_FALSE(container->activeSelf());
  engine::World::RunFrames(1, kFrame);
  EXPECT_TRUE(container->activeSelf());
  engine::Button* card = FindButton("CardButton");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->interactable());
  ASSERT_TRUE(StepUntil([&] { return card->interactable(); }, 200));
  // The notification launch has been used up by now, so it does not ask for the chest again.
  EXPECT_FALSE(QEV::PopularNotify::HomeAdsBaseOffer::nextShowByOpenNotify());

  HomeAdsChildrenElem* elem = card->gameObject().GetComponent<HomeAdsChildrenElem>();
  // The alias is filled in once the card has its game. Pressed earlier, the card could turn over
  // without one, and there would be no store page to check.
  ASSERT_TRUE(StepUntil([&] { return !elem->targetAlias.empty(); }));
  card->Press();
  ASSERT_TRUE(StepUntil([&] { return elem->isOpen(); }, 120));
  engine::Button* close = FindButton("CloseButton");
  ASSERT_NE(close, nullptr);
  // Closing needs all cards turned over; a notification launch has a single card, so one flip is
  // enough.
  EXPECT_TRUE(close->interactable()) << "every card is open";

  card->Press();
  const std::string link = Application::lastOpenedURL();
  EXPECT_NE(link.find(elem->targetAlias), std::string::npos) << link;
  // %3D is an encoded equals sign: the source tag travels inside the value of another parameter of
  // the link.
  EXPECT_NE(link.find("utm_source%3DChildrenBoxPush"), std::string::npos) << link;
  // A second press on the open card must add nothing: the list below holds one Promo event, not
  // two.
  card->Press();
  EXPECT_EQ(events, (std::vector<std::string>{"Notification message:Open game by Push ads",
                                              "Promo ChildrenBoxPush:" + elem->targetAlias + ";Platform:Android"}));

  close->Press();
  ASSERT_TRUE(StepUntil([] { return ActiveScene() == "MainMenu" && !SceneLoaderBase::IsLoadingLevel(); }));
  // The stored selection has two games, but only the icon of the one card shown is fetched.
  EXPECT_EQ(iconRequests.load(), 1);
}

// Opened from the notification with no icon to be had (offline, or the
// server has none), the card turns over without a game and the chest can
// still be closed: the child is never shut in.
TEST_F(HomeADSBoxSceneTest, ACardWhoseIconNeverComesStillLetsTheChestClose) {
  // Set before Boot, so that even the earliest icon request gets the 404.
  iconMissing = true;
  LaunchedBy("NotificationPushAds");
  StoreSelection(true);
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_EQ(ActiveScene(), "HomeADSBox");
  engine::World::RunFrames(61, kFrame);
  FindButton("ChestButton")->Press();
  engine::Button* card = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    // The button is looked up anew in each frame, since the card may not exist yet or may still be
    // scaling in.
    card = FindButton("CardButton");
    return card && card->gameObject().activeInHierarchy() && card->interactable();
  }));
  EXPECT_FALSE(FindButton("CloseButton")->interactable()) << "not before the card was looked at";
  card->Press();
  ASSERT_TRUE(StepUntil([] {
    engine::Button* close = FindButton("CloseButton");
    return close && close->gameObject().activeInHierarchy() && close->interactable();
  }));
  // At least one request shows that the icon was really asked for and refused; how often the game
  // tries is left open.
  EXPECT_GE(iconRequests.load(), 1);
  FindButton("CloseButton")->Press();
  ASSERT_TRUE(StepUntil([] { return ActiveScene() == "MainMenu" && !SceneLoaderBase::IsLoadingLevel(); }));
  EXPECT_TRUE(Application::lastOpenedURL().empty()) << "no store page for a card without its game";
}

TEST_F(HomeADSBoxSceneTest, NotStartedFromTheNotificationTheOfferLeavesAtTheFirstSwitch) {
  LaunchedBy("SomethingElse");
  StoreSelection(true);
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_EQ(ActiveScene(), "MainMenu");
  // The offer is gone from the loader after the first switch, so later switches do not detour on
  // their own.
  EXPECT_FALSE(SceneLoaderBase::FindOffer<HomeAdsOffer>());

  // Code may still force it for the next switch, once.
  HomeAdsOffer::ForceShowNextScene();
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map"));
  ASSERT_TRUE(StepUntil([] { return ActiveScene() == "HomeADSBox"; }));
}

// Four of the six places are filled and the count is 3, so one filled game is left out and the two
// empty places must never be drawn.
TEST_F(HomeADSBoxSceneTest, InLandscapeTheListsCountOfCardsIsDrawnAmongTheFilledPlaces) {
  LaunchedBy("");
  StoreSelection(true, {"g.a", "g.b", "", "g.c", "g.d", ""}, 3);
  ASSERT_NO_FATAL_FAILURE(Boot());
  HomeAdsBox* chest = OpenForcedChest();
  ASSERT_TRUE(chest);
  const auto& cards = chest->homeChildrenBox->elements;
  ASSERT_EQ(cards.size(), 3u);
  std::set<std::string> games;
  // The aliases arrive card by card, so all of them are awaited before they are collected.
  ASSERT_TRUE(StepUntil([&] {
    return std::all_of(cards.begin(), cards.end(), [](const auto& card) { return !card->targetAlias.empty(); });
  }));
  for (const auto& card : cards) games.insert(card->targetAlias);
  // A set drops duplicates, so three entries from three cards mean that no game was drawn twice.
  EXPECT_EQ(games.size(), 3u) << "three distinct games";
  EXPECT_FALSE(games.contains("")) << "no card for an empty place";
}

TEST_F(HomeADSBoxSceneTest, WithoutDataTheChestGivesUpTwoSecondsAfterTheCardsWereDue) {
  LaunchedBy("");
  StoreSelection(true);
  ASSERT_NO_FATAL_FAILURE(Boot());
  // The system cleared the temporary cache: the data comes only with the
  // next rebuild of the list.
  std::filesystem::remove(*HomeChildrenAdsData::GetStorageDataFolderPath() + "/" +
                          HomeChildrenAdsData::storageFileName);
  HomeAdsBox* chest = OpenForcedChest();
  ASSERT_TRUE(chest);
  EXPECT_TRUE(chest->homeChildrenBox->openAutomatic);
  // The helper returned 73 frames after the tap and the cards were due at 72, so giving up falls
  // at 72 + 120 = 192. These 118 frames reach 191, still open; two more reach 193, closed.
  engine::World::RunFrames(118, kFrame);
  EXPECT_FALSE(chest->isClosed());
  engine::World::RunFrames(2, kFrame);
  EXPECT_TRUE(chest->isClosed());
  ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Map" && !SceneLoaderBase::IsLoadingLevel(); }));
}

TEST_F(HomeADSBoxSceneTest, AForcedOfferOfAGameThatIsNoChildrensGameIsNotShown) {
  LaunchedBy("");
  StoreSelection(false);
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_EQ(ActiveScene(), "MainMenu");
  HomeAdsOffer::ForceShowNextScene();
  // Nothing is tapped from here on, so the map has to be reached without any help from the child,
  // within 600 frames or ten seconds.
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map"));
  ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Map"; }, 600))
      << "not a children's game: the forced offer cannot be shown";
}

}  // namespace contenttest
