/*
 * Checks how a popularity list becomes the stored selection of games to advertise, and how the
 * icons for it are fetched. InitChildrenAds decides whether this is a children's game, builds the
 * selection, writes it to a file and raises OnDataUpdate; Load and LoadAsync read that file back.
 * LoadContent then takes a game's icon from the cache or over HTTP, asking the server for the
 * address when the record has none. The icon tests run against a loopback server and need frames
 * to be stepped before answers arrive.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "foundation/store/ConstSettings.h"
#include "foundation/store/MakerServers.h"
#include "foundation/utils/Utils.h"
#include "promotion/PromotionTestSupport.h"
#include "promotion/popular/HomeChildrenAdsData.h"
#include "promotion/popular/PopularityData.h"
#include "promotion/popular/PopularityRating.h"
#include "support/LoopbackServer.h"
#include "support/TempDataDir.h"

using engine::Application;
using QEV::MakerServers;
using QEV::PopularNotify::HomeChildrenAdsData;
using QEV::PopularNotify::PopularityData;
using QEV::PopularNotify::PopularityRating;

namespace {

using Strings = std::vector<std::string>;

// Adverts are ranks counted from 1, so 3 means "g.three", and contents runs parallel to adverts.
// The advert list is set even when it is empty.
PopularityData Games(std::vector<int> adverts, Strings contents = {}) {
  PopularityData data;
  data.version = 4;
  data.rating = Strings{"g.one", "g.two", "g.three", "g.four", "g.five"};
  data.adsAlias = std::move(adverts);
  data.adsContent = std::move(contents);
  return data;
}

}  // namespace

// Adverts are taken in order, then unused games by rank until the list is as long as the advert
// count or the minimum, whichever is larger. {3, 0, 99} with a minimum of 2 gives g.three, drops
// the two bad ranks with their contents, and adds g.one and g.two to reach 3. When games run out,
// as with three of five installed, empty entries fill the rest.
TEST(HomeChildrenAdsDataSelection, AdvertisedGamesFirstThenTheRestByRank) {
  struct Case {
    const char* name;
    PopularityData data;
    Strings installed;
    int minimum;
    Strings alias;
    Strings content;
    int countShow;
  };
  PopularityData noAdverts = Games({});
  // An absent list differs from an empty one: without it the selection stays empty and countShow
  // is 0 in spite of the minimum of 3.
  noAdverts.adsAlias.reset();
  const Case cases[] = {
      {"indexes outside the list are skipped", Games({3, 0, 99}, {"cdn.example/3.png", "x", "y"}), {}, 2,
       {"g.three", "g.one", "g.two"}, {"https://cdn.example/3.png", "", ""}, 2},
      {"an address with a scheme is kept", Games({2}, {"http://127.0.0.1/i.png"}), {}, 1, {"g.two"},
       {"http://127.0.0.1/i.png"}, 1},
      {"installed games are left out", Games({1, 2}, {"a", "b"}), {"g.one", "g.two", "g.three"}, 3,
       {"g.four", "g.five", ""}, {"", "", ""}, 3},
      {"duplicates stay", Games({2, 2}), {}, 0, {"g.two", "g.two"}, {"", ""}, 0},
      // Checked before any arithmetic (the sanitizer build sees an overflow).
      {"the ends of the int range", Games({std::numeric_limits<int>::min(), 2, std::numeric_limits<int>::max()}), {},
       0, {"g.two", "g.one", "g.three"}, {"", "", ""}, 0},
      {"no adverts at all", noAdverts, {}, 3, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HomeChildrenAdsData selection = HomeChildrenAdsData::SelectChildrenAdsContent(c.data, c.installed, c.minimum);
    EXPECT_EQ(selection.alias, c.alias);
    EXPECT_EQ(selection.content, c.content);
    EXPECT_EQ(selection.countShow, c.countShow);
  }
}

namespace {

// A build whose temporary cache and preferences are fresh, with this game's
// alias "g.self".
class HomeChildrenAdsDataTest : public testing::Test {
 protected:
  // The listener keeps each selection raised, so the size of raised counts the rebuilds.
  void SetUp() override {
    Application::SetPlatform(engine::RuntimePlatform::Android);
    Application::SetIdentifier("g.self");
    HomeChildrenAdsData::OnDataUpdate().Add([this](HomeChildrenAdsData::DataPtr built) { raised.push_back(built); });
  }

  testsupport::TempDataDir data;
  engine::LogCapture log;
  std::vector<HomeChildrenAdsData::DataPtr> raised;
};

}  // namespace

// With no plugin position the game is looked up in the list: "g.self" stands second, so the second
// flag decides, and 3 means yes. A position must lie within both lists; 2 is refused for a list of
// one although a second flag exists.
TEST_F(HomeChildrenAdsDataTest, OutOfRangeIndexesOrAMissingRatingMeanNotAChildrensGame) {
  struct Case {
    const char* name;
    std::optional<Strings> rating;
    std::vector<uint8_t> isChildrens;
    int position;  // what the plugin reported, or below 1 for none
    bool children;
  };
  const Case cases[] = {
      {"listed with cards", Strings{"g.a", "g.self"}, {0, 3}, 0, true},
      {"flags shorter than the list", Strings{"g.a", "g.self"}, {3}, 0, false},
      {"no rating at all", std::nullopt, {3, 3}, 0, false},
      {"plugin position past the flags", Strings{"g.a", "g.self"}, {3, 3}, 9, false},
      {"plugin position past the list", Strings{"g.self"}, {3, 3}, 2, false},
  };
  // Rising versions keep a selection stored by one case from making the next look up to date.
  int version = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopularityData list;
    list.version = ++version;
    list.rating = c.rating;
    list.isChildrens = c.isChildrens;
    list.adsAlias = std::vector<int>{1};
    PopularityRating rating;
    rating.positionInRatingList = c.position;
    HomeChildrenAdsData::InitChildrenAds(&list, rating);
    EXPECT_EQ(HomeChildrenAdsData::isChildrenGame(), c.children);
  }
  // Short lists and bad positions count as ordinary input, so they must not show up as problems in
  // the log.
  EXPECT_TRUE(log.Problems().empty());
}

// "g.self" is added as the sixth game, so InitChildrenAds writes the position 6 back into the
// rating, and the sixth flag, 2, makes this a children's game.
TEST_F(HomeChildrenAdsDataTest, TheSelectionIsRebuiltOnlyForANewerListOrAMissingFile) {
  PopularityData list = Games({2});
  list.rating->push_back("g.self");
  list.isChildrens = std::vector<uint8_t>{0, 0, 0, 0, 0, 2};
  PopularityRating rating;
  HomeChildrenAdsData::InitChildrenAds(&list, rating);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(rating.positionInRatingList, 6);
  EXPECT_EQ(HomeChildrenAdsData::StorageVersion(), 4);
  HomeChildrenAdsData::DataPtr stored = HomeChildrenAdsData::Load();
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, *raised[0]);
  EXPECT_EQ(stored->alias, (Strings{"g.two", "g.one"}));

  HomeChildrenAdsData::InitChildrenAds(&list, rating);
  EXPECT_EQ(raised.size(), 1u) << "same version, file present";

  // The list still has version 4, so the missing file alone causes the second rebuild.
  std::filesystem::remove(*HomeChildrenAdsData::GetStorageDataFolderPath() + "/AdsData.json");
  HomeChildrenAdsData::InitChildrenAds(&list, rating);
  EXPECT_EQ(raised.size(), 2u) << "the file was gone";

  // A null list is logged and otherwise ignored.
  HomeChildrenAdsData::InitChildrenAds(nullptr, rating);
  EXPECT_EQ(log.Count("HomeChildrenAdsData: Initialization skipped because popularity data is null!"), 1);
}

// No frames are run, so the answers come within the calls. The first callback waits until
// InitChildrenAds raises its selection, making calls 1. The second finds the file and adds 10,
// giving 11; a null record would have added 100.
TEST_F(HomeChildrenAdsDataTest, LoadAsyncAnswersAtOnceFromTheFileElseWithTheNextSelection) {
  int calls = 0;
  HomeChildrenAdsData::LoadAsync([&](HomeChildrenAdsData::DataPtr) { ++calls; });
  EXPECT_EQ(calls, 0);
  PopularityData list = Games({1});
  PopularityRating rating;
  HomeChildrenAdsData::InitChildrenAds(&list, rating);
  EXPECT_EQ(calls, 1);
  HomeChildrenAdsData::LoadAsync([&](HomeChildrenAdsData::DataPtr stored) { calls += stored ? 10 : 100; });
  EXPECT_EQ(calls, 11);

  // A broken file is logged and reads as none.
  const std::string file = *HomeChildrenAdsData::GetStorageDataFolderPath() + "/AdsData.json";
  const std::string junk = "{not json";
  // Overwrites the stored file in place, so Load finds a file but cannot parse it.
  engine::Files::WriteAllBytes(file, std::span(reinterpret_cast<const uint8_t*>(junk.data()), junk.size()));
  EXPECT_FALSE(HomeChildrenAdsData::Load());
  EXPECT_EQ(log.Count("HomeChildrenAdsData: Read cache error:"), 1);

  // So is a card count beyond an int.
  const std::string huge = R"({"alias": ["g.one"], "content": [""], "countShow": 1e20})";
  // 1e20 is valid JSON but far above the largest int, about 2.1e9. It is refused instead of
  // converted, and the log count goes on from the earlier error to 2.
  engine::Files::WriteAllBytes(file, std::span(reinterpret_cast<const uint8_t*>(huge.data()), huge.size()));
  EXPECT_FALSE(HomeChildrenAdsData::Load());
  EXPECT_EQ(log.Count("HomeChildrenAdsData: Read cache error:"), 2);
  EXPECT_TRUE(log.Contains("'countShow' holds 1e+20, outside the range of its field"));
}

namespace {

// The promotion server as a loopback stand-in: the icon address handler and
// the icons.
class ChildrenIconsTest : public HomeChildrenAdsDataTest {
 protected:
  // The base fixture comes first, as it sets the platform and the identifier. The server must be
  // started before its address is handed to MakerServers.
  void SetUp() override {
    HomeChildrenAdsDataTest::SetUp();
    server.server().Get("/Scr/popular_notify.php", [this](const httplib::Request& request, httplib::Response& response) {
      // Handlers run on the server's threads while the test steps frames, hence the lock around
      // queries and the atomic counters.
      std::lock_guard lock(mutex);
      ++addressRequests;
      queries.push_back(request.get_param_value("alias") + "|" + request.get_param_value("platform") + "|" +
                        request.get_param_value("hash"));
      response.status = addressStatus;
      response.set_content(address, "text/plain");
    });
    server.server().Get("/icons/(.*)", [this](const httplib::Request&, httplib::Response& response) {
      ++iconRequests;
      response.set_content(icon, "image/png");
    });
    server.Start();
    ASSERT_TRUE(MakerServers::PointAllAt(server.url("")));
  }

  struct Heard {
    std::string alias;
    bool icon = false;
  };
  // Asks for the icon of the record's only game and runs frames until the
  // routine has surely ended.
  std::vector<Heard> LoadIcon(const std::string& alias, const std::string& content) {
    HomeChildrenAdsData record;
    record.alias = {alias};
    record.content = {content};
    record.countShow = 1;
    // The list is shared with the callback, so an answer that arrives after this function has
    // returned still writes to live memory.
    auto heard = std::make_shared<std::vector<Heard>>();
    record.LoadContent(0, [heard](const std::string& a, engine::Ref<engine::Sprite> sprite) {
      heard->push_back({a, static_cast<bool>(sprite)});
    });
    // A new log line ends the wait as well as an answer does, since a refused or failed load may
    // log without calling back.
    const size_t logged = log.Entries().size();
    // A routine that ends silently (a failed icon request) is given its time.
    testsupport::RunUntil([&] { return !heard->empty() || log.Entries().size() > logged; }, 600);
    // A few more frames let a second callback show itself, which the size checks in the tests
    // would catch.
    engine::World::RunFrames(3);
    return *heard;
  }

  std::mutex mutex;
  Strings queries;
  int addressStatus = 200;
  std::string address;
  std::string icon = testsupport::TinyPng();
  std::atomic<int> addressRequests{0};
  std::atomic<int> iconRequests{0};
  // Declared last and so destroyed first, before the mutex, strings and counters its handlers use.
  testsupport::LoopbackServer server;
};

}  // namespace

// The empty content makes the routine ask the server for the address, and the newline at its end
// must not spoil the download. The hash is the MD5 of the alias, the platform number 0 and the
// salt, joined without separators.
TEST_F(ChildrenIconsTest, AnAddressAskedWithASignedQueryGivesTheIconWhichIsCachedForNextTime) {
  address = server.url("/icons/sea.png") + "\n";
  const std::vector<Heard> heard = LoadIcon("com.qev.sea", "");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].alias, "com.qev.sea");
  EXPECT_TRUE(heard[0].icon);
  const std::string salt = MakerServers::Salt("childrenAds");
  ASSERT_EQ(salt.size(), 7u);
  EXPECT_EQ(queries, Strings{"com.qev.sea|0|" + QEV::Utils::Md5Sum("com.qev.sea0" + salt)});
  EXPECT_TRUE(engine::Files::Exists(QEV::ConstSettings::GetStorageIconPath("com.qev.sea")));

  // The cached icon comes at once, before the new download.
  HomeChildrenAdsData record;
  record.alias = {"com.qev.sea"};
  record.content = {server.url("/icons/sea.png")};
  bool atOnce = false;
  // No frame is run before the check below, so just a callback made inside LoadContent can set the
  // flag. That one can come from the cache alone.
  record.LoadContent(0, [&](const std::string&, engine::Ref<engine::Sprite> sprite) { atOnce = atOnce || sprite; });
  EXPECT_TRUE(atOnce);
  EXPECT_FALSE(log.Contains("childrenAds")) << "the salt's name may be logged, never its value";
  EXPECT_FALSE(log.Contains(salt));
}

// A blank address is an answer, "no icon", so the callback runs with an empty sprite. Status 500
// is a failure: its body is not used as an address, one line is logged and the callback stays
// silent.
TEST_F(ChildrenIconsTest, AnEmptyAddressReportsNoIconAndAFailedOneNothing) {
  address = "  ";
  std::vector<Heard> heard = LoadIcon("com.qev.sea", "");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FALSE(heard[0].icon);

  addressStatus = 500;
  address = "broken";
  heard = LoadIcon("com.qev.sea", "");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(log.Count("HomeChildrenAdsData: Can't get content URL from server. Error: "), 1);
  EXPECT_EQ(iconRequests.load(), 0);
}

// Plain http passes for the loopback server but not for example.com. The three given addresses and
// the one sent by the server are refused before a request is made, which makes four log lines.
TEST_F(ChildrenIconsTest, OnlyHttpsOrTheLoopbackOriginIsFetchedAndWithinTheSizeCap) {
  for (const std::string& refused : {std::string("ftp://127.0.0.1/icons/a.png"), std::string("file:///etc/passwd"),
                                     std::string("http://example.com/icons/a.png")}) {
    SCOPED_TRACE(refused);
    EXPECT_TRUE(LoadIcon("com.qev.sea", refused).empty());
  }
  address = "file:///etc/hostname";
  EXPECT_TRUE(LoadIcon("com.qev.sea", "").empty()) << "an address from the server is checked too";
  EXPECT_EQ(iconRequests.load(), 0);
  EXPECT_EQ(log.Count("refused to fetch a non-https address"), 4);

  // One byte above the cap is enough: the request goes out, as the counter shows, but no icon is
  // delivered.
  icon.assign(HomeChildrenAdsData::kMaxIconBytes + 1, 'x');
  EXPECT_TRUE(LoadIcon("com.qev.sea", server.url("/icons/big.png")).empty());
  EXPECT_EQ(iconRequests.load(), 1);
}

// The cache file is named after the alias, and "../" in it would lead out of the icon folder. The
// icon is still shown, but no png may appear in the data directory or beside it.
TEST_F(ChildrenIconsTest, AnAliasThatIsNoPlainFileNameIsShownButNotCached) {
  const std::vector<Heard> heard = LoadIcon("../../escape", server.url("/icons/x.png"));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].icon);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path()))
    EXPECT_NE(entry.path().extension(), ".png") << entry.path();
  EXPECT_FALSE(std::filesystem::exists(data.path().parent_path() / "escape.png"));
}
