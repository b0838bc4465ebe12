/*
 * Loads language tables from built-in files, from a local HTTP server and from the download cache,
 * and checks what each load reports. Start creates a loadable and begins its load, Finish steps
 * the world until it is done, and a Reports object keeps what the callback delivered. TableServer
 * plays the download side: it counts requests and can delay, pad, refuse or spoil its answers.
 * Cached files are named after the app version, so tests set the version before they expect a
 * file. The later tests run the same loads through LocalizationManager, including the fallback to
 * the main language and a switch during a download.
 */
#include "framework/localization/LoadableLangText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "foundation/core/RoutineHandler.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"
#include "LocalizationTestSupport.h"
#include "support/LoopbackServer.h"

namespace QEV {
namespace {

using engine::LogCapture;
namespace fs = std::filesystem;

// What a loadable reported.
struct Reports {
  int calls = 0;
  bool successfully = false;
  Language lang = Language::None;
  std::shared_ptr<LocalizationText> table;

  // The callback keeps a pointer to this object, so the Reports must outlive the load it listens
  // to.
  LoadableLangText::LoadResult Listener() {
    return [this](std::shared_ptr<LocalizationText> result, bool ok, Language l) {
      ++calls;
      successfully = ok;
      lang = l;
      table = std::move(result);
    };
  }
};

// Serves "/texts/Text<language>.json" and counts the requests.
class TableServer {
 public:
  // The handler runs outside the test's own thread, which is why the settings it reads and the
  // counter are atomic.
  TableServer() {
    http_.server().Get(R"(/texts/(\w+)\.json)", [this](const httplib::Request& request, httplib::Response& response) {
      // Counted before the delay, so a test can see that a request has arrived while its answer is
      // still pending.
      ++requests;
      if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
      const std::string name = request.matches[1];
      // Only the Russian table exists here. A request for English would get a 404, so an English
      // table in a test must come from a built-in file.
      if (name == "Textrussian" && !missingRussian) {
        std::string table = localizationtest::JsonTable("Igrat");
        // Blanks after the JSON keep it valid, so only its size changes. The comparison keeps a
        // small paddedTo from cutting the table short.
        if (table.size() < paddedTo) table.resize(paddedTo, ' ');
        response.set_content(htmlAnswer ? "<html><body>Bad gateway</body></html>" : table, "application/json");
      } else {
        response.status = 404;
      }
    });
    // Started before origin() is used, since the origin contains the server's port. The tests use
    // plain HTTP, which is fetched only from the accepted origin.
    http_.Start();
    LoadableLangText::accepted_http_origin = origin();
  }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(http_.port()); }
  // Settings whose text path lies on this server; English stays built in.
  std::string Settings() const {
    // The address is prefix, lower-case language name and postfix, with the extension added for
    // the format: Russian is requested as /texts/Textrussian.json.
    return R"({"available_languages": ["English", "Russian"], "localized_local_storage": ["English"],
               "locale_text_format": "JsonSingleRoot",
               "localized_text_path": {"prefix": ")" +
           origin() + R"(/texts/Text", "postfix": ""}})";
  }

  std::atomic<int> requests{0};
  std::atomic<int> delayMs{0};
  std::atomic<bool> missingRussian{false};
  std::atomic<bool> htmlAnswer{false};
  // Blanks after the table up to this many bytes.
  std::atomic<size_t> paddedTo{0};

 private:
  // Declared last and therefore destroyed first, while the fields its handler uses still exist.
  testsupport::LoopbackServer http_;
};

// The load may already be over on return, as with a format that is refused at once.
std::shared_ptr<LoadableLangText> Start(const PathInfo& path, TextFormat format, Reports& reports, Language lang) {
  auto loadable = std::make_shared<LoadableLangText>(path, format, reports.Listener(), lang);
  loadable->LoadAsync();
  return loadable;
}

bool Finish(const std::shared_ptr<LoadableLangText>& loadable) {
  return localizationtest::StepUntil([&] { return loadable->isDone(); });
}

TEST(LoadableLangText, IdentifierFollowsThePathRule) {
  localizationtest::Project project;
  project.Settings(R"({"localized_local_storage": ["Russian"], "global_bundle_storage_path": "https://cdn.example/qev/LanguageText/Text"})");
  Reports reports;
  struct Case {
    PathInfo path;
    Language lang;
    std::string identifier;
  };
  // Russian is listed as local, so it gets the built-in path even when the prefix is a web
  // address. English is not, so it keeps the full address and its postfix. The prefix "main"
  // stands for the global bundle path in the settings, and a prefix without a host stays local for
  // either language.
  const std::vector<Case> cases = {
      {{"LanguageText/Text", ""}, Language::Russian, "LanguageText/Textrussian"},
      {{"LanguageText/Text", ""}, Language::English, "LanguageText/Textenglish"},
      {{"https://cdn.example/qev/LanguageText/Text", ""}, Language::Russian, "LanguageText/Textrussian"},
      {{"https://cdn.example/qev/LanguageText/Text", ".v2"}, Language::English,
       "https://cdn.example/qev/LanguageText/Textenglish.v2"},
      {{"main", ""}, Language::English, "https://cdn.example/qev/LanguageText/Textenglish"},
  };
  for (const Case& c : cases) {
    LoadableLangText loadable(c.path, TextFormat::JsonSingleRoot, reports.Listener(), c.lang);
    EXPECT_EQ(loadable.identifier(), c.identifier);
  }
}

TEST(LoadableLangText, BuiltInTablesAreReportedWithTheirLanguage) {
  localizationtest::Project project;
  project.Write("LanguageText/Textrussian.xml",
                R"(<LocalizationText><data><String key="play_btn" text="Igrat"/></data></LocalizationText>)");
  // Cut off in the middle, so the file is found but cannot be parsed. French has no file at all,
  // and both must report the same failure.
  project.Write("LanguageText/Textenglish.xml", "<LocalizationText><data>");
  const PathInfo path("LanguageText/Text", "");

  Reports found;
  ASSERT_TRUE(Finish(Start(path, TextFormat::XmlSingleRoot, found, Language::Russian)));
  EXPECT_EQ(found.calls, 1);
  EXPECT_TRUE(found.successfully);
  EXPECT_EQ(found.lang, Language::Russian);
  ASSERT_TRUE(found.table);
  EXPECT_EQ(found.table->Get("play_btn", ""), "Igrat");

  for (Language lang : {Language::English, Language::French}) {  // broken, missing
    LogCapture log;
    Reports failed;
    ASSERT_TRUE(Finish(Start(path, TextFormat::XmlSingleRoot, failed, lang)));
    EXPECT_EQ(failed.calls, 1) << EnumToString(lang);
    EXPECT_FALSE(failed.successfully);
    EXPECT_EQ(failed.table, nullptr);
  }
}

TEST(LoadableLangText, ObsoleteFormatEndsAtOnceAndReportsNothing) {
  localizationtest::Project project;
  project.Settings(R"({"available_languages": ["English", "Russian"], "locale_text_format": "Obsolete"})");
  // The table file exists, so the refusal is due to the format and not to a missing file.
  project.Write("LanguageText/Textrussian.csv", "Keys,Russian\nplay_btn,Igrat\n");
  LogCapture log;
  Reports reports;
  auto loadable = Start(PathInfo("LanguageText/Text", ""), TextFormat::Obsolete, reports, Language::Russian);
  // Checked without stepping the world: the load has to end inside LoadAsync.
  EXPECT_TRUE(loadable->isDone());
  EXPECT_EQ(reports.calls, 0);
  EXPECT_TRUE(log.Contains("LoadableLangText: are not supported text format Obsolete"));

  // Through the manager: every request is refused and no table loads.
  log.Clear();
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::Russian);
  engine::World::RunFrames(5);
  // Exactly one refusal: the manager does not go on to request the main language's table as well.
  EXPECT_EQ(log.Count("LoadableLangText: are not supported text format Obsolete"), 1);
  EXPECT_EQ(LocalizationManager::localization_text(), nullptr);
  EXPECT_EQ(LocalizationManager::GetString("play_btn", "Play"), "Play");
}

TEST(LoadableLangText, DownloadIsCachedPerAppVersion) {
  localizationtest::Project project;
  TableServer server;
  project.Settings(server.Settings());
  engine::Application::SetVersion("1.4");
  const PathInfo path(server.origin() + "/texts/Text", "");

  Reports first;
  ASSERT_TRUE(Finish(Start(path, TextFormat::JsonSingleRoot, first, Language::Russian)));
  EXPECT_TRUE(first.successfully);
  ASSERT_TRUE(first.table);
  EXPECT_EQ(first.table->Get("play_btn", ""), "Igrat");
  EXPECT_EQ(server.requests, 1);
  // The name is the last part of the address, the app version and the extension .t.
  const fs::path cached = project.cacheFolder() / "Textrussian1.4.t";
  // The file may appear some frames after the load has reported, so the test waits for it.
  ASSERT_TRUE(localizationtest::StepUntil([&] { return fs::exists(cached); }));

  // The next start of the same version reads the cache and asks nothing.
  Reports second;
  ASSERT_TRUE(Finish(Start(path, TextFormat::JsonSingleRoot, second, Language::Russian)));
  EXPECT_TRUE(second.successfully);
  EXPECT_EQ(second.table->Get("play_btn", ""), "Igrat");
  // Still one request, so the second table came from the cache file.
  EXPECT_EQ(server.requests, 1);

  // An update has a cache file of its own.
  engine::Application::SetVersion("1.5");
  Reports updated;
  ASSERT_TRUE(Finish(Start(path, TextFormat::JsonSingleRoot, updated, Language::Russian)));
  EXPECT_TRUE(updated.successfully);
  EXPECT_EQ(server.requests, 2);
  EXPECT_TRUE(localizationtest::StepUntil([&] { return fs::exists(project.cacheFolder() / "Textrussian1.5.t"); }));
}

TEST(LoadableLangText, ACorruptCacheFileIsDeletedAndTheTableFetchedAgain) {
  localizationtest::Project project;
  TableServer server;
  project.Settings(server.Settings());
  engine::Application::SetVersion("1.4");
  fs::create_directories(project.cacheFolder());
  const fs::path cached = project.cacheFolder() / "Textrussian1.4.t";
  // The JSON breaks off inside a key. The unnamed stream closes at the end of the statement, so
  // the file is complete on disk before the load starts.
  std::ofstream(cached) << R"({"data": [{"key": "play_btn", "te)";

  LogCapture log;
  Reports reports;
  auto loadable = Start(PathInfo(server.origin() + "/texts/Text", ""), TextFormat::JsonSingleRoot, reports,
                        Language::Russian);
  // The bad file is removed during LoadAsync, before any frame is stepped.
  EXPECT_FALSE(fs::exists(cached));
  ASSERT_TRUE(Finish(loadable));
  EXPECT_EQ(server.requests, 1);
  EXPECT_EQ(reports.calls, 1);
  EXPECT_TRUE(reports.successfully);
  ASSERT_TRUE(localizationtest::StepUntil([&] { return fs::exists(cached); }));
  std::ifstream in(cached);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The cache holds the answer's text exactly as the server sent it.
  EXPECT_EQ(written, localizationtest::JsonTable("Igrat"));
}

TEST(LoadableLangText, AnAnswerThatIsNoTableReportsFailureAndIsNotCached) {
  localizationtest::Project project;
  TableServer server;
  // The page is sent with status 200 and a JSON content type, so only parsing can tell that it is
  // no table.
  server.htmlAnswer = true;
  project.Settings(server.Settings());
  LogCapture log;
  Reports reports;
  auto loadable = Start(PathInfo(server.origin() + "/texts/Text", ""), TextFormat::JsonSingleRoot, reports,
                        Language::Russian);
  ASSERT_TRUE(Finish(loadable));
  // Extra frames give a late report or cache write time to show up before the checks.
  engine::World::RunFrames(5);
  EXPECT_EQ(reports.calls, 1);
  EXPECT_FALSE(reports.successfully);
  EXPECT_EQ(reports.table, nullptr);
  EXPECT_TRUE(fs::is_empty(project.cacheFolder()));
}

TEST(LoadableLangText, ATableOverOneMebibyteIsNeitherDownloadedNorReadFromTheCache) {
  localizationtest::Project project;
  TableServer server;
  // One byte over the cap of 1048576.
  server.paddedTo = LocalizationText::max_bytes + 1;
  project.Settings(server.Settings());
  engine::Application::SetVersion("1.4");
  const PathInfo path(server.origin() + "/texts/Text", "");
  LogCapture log;
  Reports reports;
  ASSERT_TRUE(Finish(Start(path, TextFormat::JsonSingleRoot, reports, Language::Russian)));
  engine::World::RunFrames(5);
  EXPECT_FALSE(reports.successfully);
  EXPECT_TRUE(log.Contains("larger than 1048576 bytes"));
  EXPECT_TRUE(fs::is_empty(project.cacheFolder()));

  // A cache file over the cap is deleted unread and the table fetched again.
  const fs::path cached = project.cacheFolder() / "Textrussian1.4.t";
  // The old table is valid JSON apart from its size and holds another text, so Igrat below can
  // only come from the server.
  std::string oversize = localizationtest::JsonTable("Old");
  oversize.resize(LocalizationText::max_bytes + 1, ' ');
  std::ofstream(cached) << oversize;
  // Exactly at the cap, which is still accepted.
  server.paddedTo = LocalizationText::max_bytes;
  Reports refetched;
  ASSERT_TRUE(Finish(Start(path, TextFormat::JsonSingleRoot, refetched, Language::Russian)));
  EXPECT_TRUE(refetched.successfully);
  ASSERT_TRUE(refetched.table);
  EXPECT_EQ(refetched.table->Get("play_btn", ""), "Igrat");
  // One request for the refused download and one for the refetch; the oversized cache file counts
  // for neither.
  EXPECT_EQ(server.requests, 2);
}

TEST(LoadableLangText, PlainHttpOutsideTheAcceptedOriginIsNeverFetched) {
  localizationtest::Project project;
  TableServer server;
  project.Settings(server.Settings());
  // Has to follow the server's construction, which sets this value to its own origin.
  LoadableLangText::accepted_http_origin.clear();
  LogCapture log;
  Reports reports;
  ASSERT_TRUE(Finish(Start(PathInfo(server.origin() + "/texts/Text", ""), TextFormat::JsonSingleRoot, reports,
                           Language::Russian)));
  EXPECT_EQ(server.requests, 0);
  EXPECT_FALSE(reports.successfully);

  // An origin that only starts like the accepted one is another origin.
  LoadableLangText::accepted_http_origin = server.origin().substr(0, server.origin().size() - 1);
  ASSERT_TRUE(Finish(Start(PathInfo(server.origin() + "/texts/Text", ""), TextFormat::JsonSingleRoot, reports,
                           Language::Russian)));
  EXPECT_EQ(server.requests, 0);
}

TEST(LoadableLangText, CacheFileNamesKeepASafeAlphabet) {
  localizationtest::Project project;
  engine::Application::SetVersion("1.4");
  struct Case {
    std::string url;
    std::string name;
  };
  // The name starts from the last path segment, without query or fragment. Characters such as %,
  // blank, ; and ~ are dropped, and so are leading dots: "..%2F..%2Fprefs.json" becomes
  // "2F..2Fprefs.json". An empty result leaves only the version and the extension.
  const std::vector<Case> cases = {
      {"https://cdn.example/texts/Textrussian", "Textrussian1.4.t"},
      {"https://cdn.example/texts/..", "1.4.t"},
      {"https://cdn.example/texts/..%2F..%2Fprefs.json", "2F..2Fprefs.json1.4.t"},
      {"https://cdn.example/texts/Text russian;rm -rf ~?v=1#top", "Textrussianrm-rf1.4.t"},
      {"https://cdn.example/texts/", "1.4.t"},
  };
  for (const Case& c : cases) {
    const fs::path path = LoadableLangText::GetCachePath(c.url);
    EXPECT_EQ(path.filename().string(), c.name) << c.url;
    // Whatever the address holds, the file must lie directly in the cache folder.
    EXPECT_EQ(fs::weakly_canonical(path).parent_path(), fs::weakly_canonical(project.cacheFolder())) << c.url;
  }
  // The version is filtered as well: without its slashes, 1.4/../../x becomes 1.4....x and can no
  // longer lead out of the folder.
  engine::Application::SetVersion("1.4/../../x");
  EXPECT_EQ(fs::path(LoadableLangText::GetCachePath("https://cdn.example/texts/T")).filename().string(),
            "T1.4....x.t");
}

TEST(LoadableLangText, AFailedDownloadFallsBackToTheMainLanguagesTable) {
  localizationtest::Project project;
  TableServer server;
  server.missingRussian = true;
  project.Settings(server.Settings());
  // English is local, so the host is cut off the address and the rest, texts/Textenglish, is read
  // as a built-in file.
  project.Write("texts/Textenglish.json", localizationtest::JsonTable("Play"));
  LogCapture log;
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::Russian);
  ASSERT_TRUE(localizationtest::StepUntil([] { return LocalizationManager::localization_text() != nullptr; }));
  // The one request was for Russian; the fallback never asked the server.
  EXPECT_EQ(server.requests, 1);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::English);
  EXPECT_EQ(LocalizationManager::GetString("play_btn"), "Play");
  // Only the table falls back. The chosen language stays Russian while the loaded text is English.
  EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
  EXPECT_TRUE(log.Contains("LocalizationManager: Text file for Russian not found !"));
}

TEST(LoadableLangText, ADownloadThatEndsAfterALanguageChangeIsDropped) {
  localizationtest::Project project;
  TableServer server;
  // Long enough for the switch to English below to happen while the Russian answer is still
  // pending.
  server.delayMs = 300;
  project.Settings(server.Settings());
  engine::Application::SetVersion("1.4");
  project.Write("texts/Textenglish.json", localizationtest::JsonTable("Play"));
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::Russian);
  Languages::SetLanguage(Language::English);
  // The English table is built in and is current as soon as SetLanguage returns, with no frame
  // stepped.
  ASSERT_EQ(LocalizationManager::loaded_text_lang(), Language::English);

  // The Russian answer still arrives and is cached, but English stays current.
  ASSERT_TRUE(localizationtest::StepUntil([&] { return fs::exists(project.cacheFolder() / "Textrussian1.4.t"); }));
  EXPECT_EQ(server.requests, 1);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::English);
  EXPECT_EQ(LocalizationManager::GetString("play_btn"), "Play");
}

TEST(LoadableLangText, StoppingTheLoadReleasesTheRequest) {
  localizationtest::Project project;
  TableServer server;
  // Longer than the 2500 ms allowed below, so waiting for the answer would fail the test.
  server.delayMs = 3000;
  project.Settings(server.Settings());
  Reports reports;
  auto loadable = std::make_shared<LoadableLangText>(PathInfo(server.origin() + "/texts/Text", ""),
                                                     TextFormat::JsonSingleRoot, reports.Listener(), Language::Russian);
  const auto start = std::chrono::steady_clock::now();
  {
    // The routine lives only in this block; its destruction at the closing brace is what ends the
    // request.
    auto routine = loadable->GetInstruction();
    ASSERT_TRUE(routine->MoveNext());  // waits on the request
    // Makes sure the server has the request, so that the routine is dropped with a transfer in
    // progress and not before it began.
    ASSERT_TRUE(localizationtest::StepUntil([&] { return server.requests == 1; }));
  }
  // The request was aborted with its routine, long before the answer.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  // A load that was stopped reports neither success nor failure.
  EXPECT_EQ(reports.calls, 0);
}

}  // namespace
}  // namespace QEV
