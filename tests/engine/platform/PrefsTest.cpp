/*
 * Drives the process-wide Prefs store through its static calls and checks the results in memory,
 * in prefs.json and in the captured log. The fixture gives each test a new folder and reloads,
 * because values set by one test would otherwise still be in memory for the next. A Save followed
 * by a Reload plays the part of quitting and starting again. Tests about damaged or foreign files
 * write the file first and then call Reload, with a LogCapture made beforehand so that it catches
 * what the load reports.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using platform_test::TempDir;
using platform_test::WriteText;

// Every test starts from an empty store in a folder of its own.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { UseFreshFolder(); }
  // The table tests also call this inside their loops, so that a case does not meet the aside
  // files of the one before. The order counts: the folder must exist before its path is handed
  // over, and Reload comes last so that the store drops what it holds in memory and looks in the
  // new place.
  void UseFreshFolder() {
    // A TempDir already held is destroyed before the next is built, so paths taken earlier from
    // File() or Dir() name the old folder after this.
    dir_.emplace();
    Application::SetDataDirectory(dir_->path());
    Prefs::Reload();
  }
  fs::path File() const { return dir_->path() / "prefs.json"; }
  const TempDir& Dir() const { return *dir_; }

 private:
  // Optional so that UseFreshFolder can build another folder in place. It is empty until SetUp has
  // run, so File and Dir must not be called from a constructor.
  std::optional<TempDir> dir_;
};

// Each number is read back by its own type and by the other one. The second read must give the
// caller's default, which shows that the type goes through the file together with the value.
TEST_F(PrefsTest, ValuesSurviveSaveAndRestart) {
  using Value = std::variant<int, float, std::string>;
  // The cases sit at the edges of what the file can carry: JSON has no literal for infinity or
  // NaN, so these need another notation, and the smallest denormal is lost when too few digits are
  // written.
  const std::vector<std::pair<std::string, Value>> cases = {
      {"int.max", INT_MAX},
      {"int.min", INT_MIN},
      {"float.tenth", 0.1f},
      {"float.negative", -1234.5f},
      {"float.whole", 2.0f},  // must come back a float, not an int
      {"float.smallest", std::numeric_limits<float>::denorm_min()},
      {"float.infinite", -std::numeric_limits<float>::infinity()},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"string.empty", std::string()},
      {"string.text", std::string("Ünïcødé ✓ \"quoted\" \\ \n\t{}")},
      {"string.bad utf-8", std::string("a\xff" "b")},
      {"", std::string("an empty key is a key")},
      {"key/with.odd \"chars\"", 7},
  };
  for (const auto& [key, value] : cases) {
    // The init capture gives the key a real variable name, since C++17 does not let a lambda
    // capture a structured binding directly.
    std::visit([&key = key](const auto& v) {
      using T = std::decay_t<decltype(v)>;
      // The branches for other types are dropped from each instantiation. With a plain if, SetInt
      // would have to compile for a std::string as well.
      if constexpr (std::is_same_v<T, int>) Prefs::SetInt(key, v);
      if constexpr (std::is_same_v<T, float>) Prefs::SetFloat(key, v);
      if constexpr (std::is_same_v<T, std::string>) Prefs::SetString(key, v);
    }, value);
  }
  // The count belongs to the whole process, so it is compared with a reading taken here and not
  // with a fixed number.
  const int savesBefore = Prefs::SaveCount();
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(Prefs::SaveCount(), savesBefore + 1);
  // A missing file turns into an empty string, which is not valid JSON either, so this one check
  // catches both a file that was not written and a malformed one.
  EXPECT_TRUE(nlohmann::json::accept(ReadFile(File()).value_or("")));
  Prefs::Reload();

  for (const auto& [key, value] : cases) {
    SCOPED_TRACE("key \"" + key + "\"");
    ASSERT_TRUE(Prefs::HasKey(key));
    if (const int* i = std::get_if<int>(&value)) {
      EXPECT_EQ(Prefs::GetInt(key, -1), *i);
      EXPECT_EQ(Prefs::GetFloat(key, -1.0f), -1.0f);
    } else if (const float* f = std::get_if<float>(&value)) {
      // NaN is unequal to itself, so EXPECT_EQ would fail even after a perfect round trip.
      if (std::isnan(*f)) {
        EXPECT_TRUE(std::isnan(Prefs::GetFloat(key)));
      } else {
        EXPECT_EQ(Prefs::GetFloat(key, -1.0f), *f);
      }
      // For float.whole this is the telling check: had 2.0 been written as a bare 2 and read back
      // as an int, GetInt would give 2 here and not -1.
      EXPECT_EQ(Prefs::GetInt(key, -1), -1);
    } else {
      // The byte FF cannot occur in UTF-8, so in a value it comes back as U+FFFD, the bytes EF BF
      // BD. Keys with such bytes are refused instead. The literal is split before the b because a
      // hex escape swallows every hex digit that follows it, and b is one.
      const std::string expected = key == "string.bad utf-8" ? "a\xEF\xBF\xBD" "b" : std::get<std::string>(value);
      EXPECT_EQ(Prefs::GetString(key, "default"), expected);
    }
  }
}

// Reading a key by the wrong type acts like reading a missing key: the caller's default comes back
// and nothing is converted, so the string 5 does not read as the number 5.
TEST_F(PrefsTest, AKeyHoldsOneTypedValue) {
  EXPECT_EQ(Prefs::GetInt("missing"), 0);
  EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(Prefs::GetString("missing"), "");
  EXPECT_EQ(Prefs::GetInt("missing", 4), 4);
  EXPECT_FALSE(Prefs::HasKey("missing"));

  Prefs::SetString("level", "5");
  EXPECT_EQ(Prefs::GetInt("level", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("level", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("level"), "5");

  Prefs::SetInt("level", 3);  // replaces value and type
  EXPECT_EQ(Prefs::GetString("level", "none"), "none");
  EXPECT_EQ(Prefs::GetFloat("level", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetInt("level"), 3);
}

// Reload throws away what is in memory in favour of the file, so edits made since the last Save
// vanish: a is back at 1, b is 2 again and not 20, and the unsaved key is gone. The second part
// repeats the deletion with a Save in between, and then it lasts.
TEST_F(PrefsTest, DeletionsAndChangesCountOnlyOnceSaved) {
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  ASSERT_TRUE(Prefs::Save());

  Prefs::DeleteKey("a");
  Prefs::SetInt("b", 20);
  Prefs::SetInt("unsaved", 1);
  EXPECT_FALSE(Prefs::HasKey("a"));
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("a"), 1);
  EXPECT_EQ(Prefs::GetInt("b"), 2);
  EXPECT_FALSE(Prefs::HasKey("unsaved"));

  Prefs::DeleteKey("a");
  // Deleting a key that does not exist must do no harm; the Save after it still succeeds.
  Prefs::DeleteKey("never there");
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_TRUE(Prefs::HasKey("b"));

  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("b"));
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("b"));
}

// The file is written by hand, so a change made to the writer and the reader together cannot slip
// through as it would in a round trip. It also fixes what the reader tolerates without a log
// message: extra members beside the values or inside an entry, a whole number for a float, and
// infinity spelled as a string.
TEST_F(PrefsTest, ReadsTheDocumentedFileLayout) {
  WriteText(File(), R"({
    "format": 1, "written by": "a later version",
    "values": {
      "coins": {"type": "int", "value": -12},
      "volume": {"type": "float", "value": 1},
      "far": {"type": "float", "value": "inf"},
      "name": {"type": "string", "value": "Zoë", "note": "ignored"}
    }})");
  LogCapture log;
  Prefs::Reload();
  EXPECT_TRUE(log.Problems().empty());
  EXPECT_EQ(Prefs::GetInt("coins"), -12);
  EXPECT_EQ(Prefs::GetFloat("volume"), 1.0f);
  EXPECT_EQ(Prefs::GetFloat("far"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Prefs::GetString("name"), "Zoë");
}

// A fault in the document as a whole costs the store all its entries, unlike a fault within one
// entry, which the next test covers. The bytes are kept under the aside name so that nothing is
// lost for good.
TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  // Faults of the document itself; the last ones hold a good entry "k" beside
  // the fault, so that a half-read store would show.
  const std::vector<std::string> cases = {
      "",
      "{\"format\": 1, \"values\": {\"k\": {\"type\": \"int\", \"value\": 1}",  // cut short
      "[1, 2, 3]",
      "\"format\"",
      R"({"values": {"k": {"type": "int", "value": 1}}})",                    // no format
      R"({"format": 2, "values": {"k": {"type": "int", "value": 1}}})",       // unknown format
      R"({"format": 1, "values": [["k", 1]]})",
      R"({"format": 1, "values": {"k": {"type": "int", "value": 1}, "x": 5}, "values": 7})",
  };
  // The last case has values twice, first an object with a good k and then a number. The whole
  // file must be rejected without k staying behind from the first one.
  for (const auto& text : cases) {
    SCOPED_TRACE("file: " + text);
    // In a shared folder the second case would find the first one's aside file, and its own would
    // be given a numbered name.
    UseFreshFolder();
    WriteText(File(), text);
    LogCapture log;
    Prefs::Reload();

    EXPECT_FALSE(Prefs::HasKey("k"));
    const fs::path aside = Dir() / "prefs.json.corrupt";
    // ReadFile returns an optional, so this fails for a missing aside file too, even in the first
    // case, where the expected text is empty.
    EXPECT_EQ(ReadFile(aside), text);
    EXPECT_FALSE(fs::exists(File()));
    const auto warnings = log.OfType(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message,
              "Prefs: " + File().string() + " was unreadable and was moved to " + aside.string());

    // The next save starts a good file and leaves the moved one alone.
    Prefs::SetInt("k", 2);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("k"), 2);
    EXPECT_EQ(ReadFile(aside), text);
    // Counted after the save and the second Reload: the one warning from the damaged file is still
    // the whole tally, so the new file loaded without complaint.
    EXPECT_EQ(log.Problems().size(), 1u);
  }
}

// The faulty x stands between two good entries, so keeping both k and z shows that reading goes on
// past the fault. The file itself is neither moved nor rewritten.
TEST_F(PrefsTest, AnEntryOfTheWrongTypeIsLeftOutAndTheRestKept) {
  // Two faults are about range: 3000000000 is above the largest 32-bit int, 2147483647, and 1e300
  // is above the largest float, about 3.4e38. They must be left out and not wrapped or turned into
  // infinity.
  const std::vector<std::string> faults = {
      R"(5)",
      R"({"type": "bool", "value": true})",
      R"({"type": "int", "value": "1"})",
      R"({"type": "int", "value": 1.5})",
      R"({"type": "int", "value": 3000000000})",
      R"({"type": "float", "value": 1e300})",
      R"({"type": "float", "value": "fast"})",
      R"({"type": "string", "value": 1})",
      R"({"type": "string"})",
      R"({"value": "no type"})",
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE("entry: " + fault);
    UseFreshFolder();
    const std::string text = R"({"format": 1, "values": {"k": {"type": "int", "value": 1}, "x": )" + fault +
                             R"(, "z": {"type": "string", "value": "kept"}}})";
    WriteText(File(), text);
    LogCapture log;
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("k"), 1);
    EXPECT_EQ(Prefs::GetString("z"), "kept");
    EXPECT_FALSE(Prefs::HasKey("x"));
    EXPECT_EQ(ReadFile(File()), text);
    // The folder holding nothing but prefs.json shows that no aside copy was made.
    EXPECT_EQ(Dir().Entries(), std::vector<std::string>{"prefs.json"});
    const auto warnings = log.OfType(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message, "Prefs: entry \"x\" in " + File().string() +
                                       " is not an int, float or string of the known layout and is left out");
    EXPECT_EQ(log.Problems().size(), 1u);
  }
}

TEST_F(PrefsTest, KeysThatAreNotUtf8AreRefusedWithAnError) {
  // The keys break UTF-8 in different ways: FF and FE do not occur in it, C0 AF is a slash in an
  // overlong form, ED A0 80 encodes the surrogate U+D800, E2 82 lacks its third byte, F4 90 80 80
  // would be U+110000, one past the last code point, and a lone 80 is a continuation byte with
  // nothing to continue.
  const std::vector<std::string> bad = {
      "coins\xff", "coins\xfe", "\xc0\xaf" "overlong", "\xed\xa0\x80" "surrogate", "cut\xe2\x82",
      "\xf4\x90\x80\x80" "beyond", "\x80" "lone",
  };
  LogCapture log;
  for (const auto& key : bad) {
    Prefs::SetInt(key, 1);
    Prefs::SetFloat(key, 2);
    Prefs::SetString(key, "3");
    EXPECT_FALSE(Prefs::HasKey(key)) << testing::PrintToString(key);
  }
  const auto errors = log.OfType(LogType::Error);
  // Each of the three setters logs its own error, so seven keys give 21.
  ASSERT_EQ(errors.size(), bad.size() * 3);
  // The bad byte shows in the message as the six plain characters of the escape, not as the
  // replacement character itself.
  EXPECT_EQ(errors[0].message, "Prefs: the key \"coins\\ufffd\" is not valid UTF-8; the value is not stored");

  // Keys in any script, up to the four-byte forms, are stored and read back.
  const std::vector<std::string> good = {"Zoë", "ключ", "\xe2\x82\xac", "\xf0\x9f\x90\xa2", "\xf4\x8f\xbf\xbf"};
  // Two of these keys lie right next to refused ones: E2 82 AC is the cut key completed, and F4 8F
  // BF BF is U+10FFFF, the last code point.
  for (size_t i = 0; i < good.size(); ++i) Prefs::SetInt(good[i], static_cast<int>(i));
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();
  // The default of -1 is outside the stored range 0 to 4, so a lost key cannot pass for the first
  // one, whose value is 0.
  for (size_t i = 0; i < good.size(); ++i) EXPECT_EQ(Prefs::GetInt(good[i], -1), static_cast<int>(i)) << good[i];
  EXPECT_EQ(log.Problems().size(), bad.size() * 3);
}

TEST_F(PrefsTest, AFileOverFourMebibytesIsMovedAsideUnread) {
  std::string text = R"({"format": 1, "values": {"k": {"type": "int", "value": 1}}})";
  // Blanks after a JSON document are allowed, so the padding changes the size and nothing else.
  // The limit is inclusive: 4194305 bytes are set aside here, while the same text cut to 4194304
  // bytes is read further down.
  text.resize((size_t{4} << 20) + 1, ' ');
  WriteText(File(), text);
  LogCapture log;
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("k"));
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(fs::file_size(Dir() / "prefs.json.corrupt"), text.size());
  EXPECT_TRUE(log.Contains("Prefs: " + File().string() + " was larger than 4194304 bytes and was moved to " +
                           (Dir() / "prefs.json.corrupt").string()));

  // Just under the limit it reads.
  text.resize(size_t{4} << 20);
  WriteText(File(), text);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("k"), 1);

  // Values that would make a larger file are not saved over the good one.
  Prefs::SetString("huge", std::string(size_t{4} << 20, 'h'));
  // The string alone has 4194304 characters, and its key and the punctuation push the file over
  // the limit. Saving it would make the next load set the whole store aside, so Save refuses and
  // the old file stays as it was.
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(log.Contains("Prefs: could not save " + File().string() + ": the values take "));
  EXPECT_EQ(ReadFile(File()), text);
  Prefs::DeleteKey("huge");
  EXPECT_TRUE(Prefs::Save());
}

TEST_F(PrefsTest, ALinkToALargeFileIsSetAsideUnreadAndSavesWorkAfterwards) {
  // A store of the known layout, only too large: read through the link, its
  // values would make every later save too large as well.
  const fs::path target = Dir() / "elsewhere.json";
  // Five mebibytes of padding in an otherwise valid store, so the size is the one thing that can
  // cause the refusal. That size belongs to the target; the link itself is tiny.
  WriteText(target, R"({"format": 1, "values": {"k": {"type": "int", "value": 1}, "pad": {"type": "string", )"
                    R"("value": ")" + std::string(size_t{5} << 20, 'p') + R"("}}})");
  const uintmax_t targetSize = fs::file_size(target);
  fs::create_symlink(target, File());
  LogCapture log;
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("k"));
  EXPECT_FALSE(Prefs::HasKey("pad"));
  EXPECT_TRUE(log.Contains("Prefs: " + File().string() + " was larger than 4194304 bytes and was moved to " +
                           (Dir() / "prefs.json.corrupt").string()));
  EXPECT_TRUE(fs::is_symlink(Dir() / "prefs.json.corrupt")) << "the link is set aside, the file it names left alone";
  EXPECT_EQ(fs::file_size(target), targetSize);

  // Play goes on and its progress is saved.
  Prefs::SetInt("RewardLevel", 7);
  EXPECT_TRUE(Prefs::Save());
  // Save leaves a regular file under the name, so the progress is not written through to the old
  // target.
  EXPECT_FALSE(fs::is_symlink(File()));
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("RewardLevel"), 7);
  EXPECT_FALSE(log.Contains("could not save"));
}

// The words are not JSON, so each Reload moves the file aside. The first takes the plain name and
// later ones a rising number.
TEST_F(PrefsTest, OnlyTheThreeNewestAsideFilesAreKept) {
  for (const char* text : {"first", "second", "third"}) {
    WriteText(File(), text);
    Prefs::Reload();
  }
  EXPECT_EQ(ReadFile(Dir() / "prefs.json.corrupt"), "first");
  EXPECT_EQ(ReadFile(Dir() / "prefs.json.corrupt.1"), "second");
  EXPECT_EQ(ReadFile(Dir() / "prefs.json.corrupt.2"), "third");
  for (const char* text : {"fourth", "fifth"}) {
    WriteText(File(), text);
    Prefs::Reload();
  }
  // Numbers go on rising and do not fill gaps. After the fifth file the plain name and .1 are free
  // again, yet the sixth becomes .5, and .2, then the oldest, is removed.
  EXPECT_EQ(Dir().Entries(), (std::vector<std::string>{"prefs.json.corrupt.2", "prefs.json.corrupt.3",
                                                       "prefs.json.corrupt.4"}));
  EXPECT_EQ(ReadFile(Dir() / "prefs.json.corrupt.2"), "third");
  EXPECT_EQ(ReadFile(Dir() / "prefs.json.corrupt.4"), "fifth");
  // Other files of the folder are no aside files.
  WriteText(Dir() / "prefs.json.corrupt.old", "mine");
  WriteText(File(), "sixth");
  Prefs::Reload();
  EXPECT_EQ(ReadFile(Dir() / "prefs.json.corrupt.5"), "sixth");
  EXPECT_EQ(ReadFile(Dir() / "prefs.json.corrupt.old"), "mine");
  EXPECT_FALSE(fs::exists(Dir() / "prefs.json.corrupt.2"));
}

TEST_F(PrefsTest, ACorruptFileThatCannotBeMovedAsideIsLoggedAndLeftInPlace) {
  // A data folder so deep that "prefs.json" still fits in a path and
  // "prefs.json.corrupt" does not: the rename fails for root as well.
  fs::path deep = Dir().path();
  // PATH_MAX counts the terminating null, so a path may have PATH_MAX - 1 characters. With a
  // PATH_MAX of 4096 and 11 characters for "/prefs.json", the folder may take 4084.
  const size_t room = PATH_MAX - 1 - std::string("/prefs.json").size();
  while (deep.string().size() + 1 + 200 <= room) deep /= std::string(200, 'd');
  // The last folder name fills what is left, less one for its slash. That brings the file's path
  // to exactly the limit, and the eight characters of ".corrupt" go beyond it.
  deep /= std::string(room - deep.string().size() - 1, 'e');
  ASSERT_EQ((deep / "prefs.json").string().size(), static_cast<size_t>(PATH_MAX - 1));
  fs::create_directories(deep);
  Application::SetDataDirectory(deep);
  const fs::path file = deep / "prefs.json";
  WriteText(file, "{\"format\": 1,");

  LogCapture log;
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("k"));
  const auto errors = log.OfType(LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  // rfind from position 0 can match at the start alone, so this is a prefix test. The system's
  // reason after the colon is left open, as its wording may vary.
  EXPECT_EQ(errors[0].message.rfind("Prefs: " + file.string() + " was unreadable and could not be moved aside to " +
                                        file.string() + ".corrupt: ",
                                    0),
            0u)
      << errors[0].message;
  EXPECT_EQ(ReadFile(file), "{\"format\": 1,");

  // The game goes on from defaults; a save that cannot replace the file
  // reports it and leaves the file as it was.
  Prefs::SetInt("k", 3);
  EXPECT_EQ(Prefs::GetInt("k"), 3);
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(ReadFile(file), "{\"format\": 1,");
}

TEST_F(PrefsTest, FailedSaveIsLoggedAndLosesNothing) {
  Prefs::SetInt("coins", 5);
  ASSERT_TRUE(Prefs::Save());
  const int saves = Prefs::SaveCount();

  // A folder in the file's place makes the replacing rename fail.
  Prefs::SetInt("coins", 9);
  // The saved file has to go first, since a folder cannot be made where a file stands.
  fs::remove(File());
  fs::create_directory(File());
  WriteText(File() / "blocker", "");
  LogCapture log;
  EXPECT_FALSE(Prefs::Save());
  // The count goes up with a successful save, not with an attempt.
  EXPECT_EQ(Prefs::SaveCount(), saves);
  const auto errors = log.OfType(LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  const std::string prefix = "Prefs: could not save " + File().string() + ": ";
  EXPECT_EQ(errors[0].message.rfind(prefix, 0), 0u) << errors[0].message;
  EXPECT_GT(errors[0].message.size(), prefix.size()) << "a reason follows";
  EXPECT_EQ(Prefs::GetInt("coins"), 9);

  // remove_all is needed because the folder holds the blocker. Once it is gone the value still in
  // memory, 9, is saved without being set again.
  fs::remove_all(File());
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(Prefs::SaveCount(), saves + 1);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("coins"), 9);
}

TEST_F(PrefsTest, SaveRecreatesAMissingDataDirectory) {
  Prefs::SetString("name", "Ana");
  // The folder itself is removed, not just the file in it, so Save has to create the directory
  // before it can write.
  fs::remove_all(Dir().path());
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetString("name"), "Ana");
}

}  // namespace
}  // namespace engine
