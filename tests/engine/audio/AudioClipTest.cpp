/*
 * Loads clips from a JSON catalogue that each test writes into its own temporary resources folder,
 * and also makes clips directly. Catalogue texts are replaced within a test, and the next LoadAll
 * has to reflect the new text. Faults in a catalogue are logged and skipped, while the same kind
 * of fault passed to Create throws.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempDataDir.h"

namespace engine {
namespace {

class AudioClipTest : public ::testing::Test {
 protected:
  AudioClipTest() {
    // The folder has to exist before a catalogue is written, because an ofstream creates the file
    // but not its directories.
    std::filesystem::create_directories(dir_.path() / "resources");
    Resources::SetDataRoot((dir_.path() / "resources").string());
  }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // next LoadAll reads a complete file. Opening it also empties the previous catalogue.
  void Catalogue(const std::string& json) { std::ofstream(dir_.path() / "resources" / "AudioClips.json") << json; }

  static std::vector<std::string> Names(const std::vector<Ref<AudioClip>>& clips) {
    std::vector<std::string> names;
    for (const auto& clip : clips) names.push_back(clip->name());
    return names;
  }

 private:
  testsupport::TempDataDir dir_;
};

TEST_F(AudioClipTest, LoadAllGivesTheClipsUnderAFolder) {
  // RussianOld begins with the same letters as Russian. It must stay out even when the folder is
  // asked for without its closing slash, so matching has to respect whole path parts.
  Catalogue(R"({"clips": {
      "Sounds/MultiLanguage/Russian/n_c_1-3": 2.5,
      "Sounds/MultiLanguage/Russian/Story/CutScene_1": 12,
      "Sounds/MultiLanguage/RussianOld/n_c_1-4": 1,
      "Sounds/NonLanguage/Loop_1": 30.25}})");
  const auto russian = AudioClip::LoadAll("Sounds/MultiLanguage/Russian/");
  // In path order: "Story/..." sorts before "n_...".
  EXPECT_EQ(Names(russian), (std::vector<std::string>{"CutScene_1", "n_c_1-3"}));
  EXPECT_FLOAT_EQ(russian[1]->length(), 2.5f);
  EXPECT_EQ(Names(AudioClip::LoadAll("Sounds/MultiLanguage/Russian")), Names(russian));
  EXPECT_EQ(AudioClip::LoadAll("").size(), 4u);
  EXPECT_TRUE(AudioClip::LoadAll("Sounds/MultiLanguage/German/").empty());
  // The same clip objects on a second load.
  EXPECT_EQ(AudioClip::LoadAll("Sounds/MultiLanguage/Russian/")[0], russian[0]);
}

TEST_F(AudioClipTest, BadCataloguesAndEntriesAreLoggedAndGiveNothing) {
  LogCapture log;
  EXPECT_TRUE(AudioClip::LoadAll("Sounds/").empty());  // no catalogue: quietly none
  EXPECT_TRUE(log.Problems().empty());

  // The first text is cut off, the second has an array where an object of clips is needed, and the
  // third has an array at the root. All three end in the same message.
  for (const char* text : {R"({"clips": {"Sounds/a": 1)", R"({"clips": ["Sounds/a"]})", "[]"}) {
    Catalogue(text);
    // Clearing before each load means the message found has to come from this text and not from
    // the one before.
    log.Clear();
    EXPECT_TRUE(AudioClip::LoadAll("Sounds/").empty()) << text;
    EXPECT_TRUE(log.Contains("AudioClip: the clip catalogue is malformed")) << text;
  }

  // One bad entry does not spoil the others: the negative length and the text length are each
  // logged, and c still loads.
  Catalogue(R"({"clips": {"Sounds/a": -1, "Sounds/b": "long", "Sounds/c": 0.5}})");
  log.Clear();
  EXPECT_EQ(Names(AudioClip::LoadAll("Sounds/")), std::vector<std::string>{"c"});
  EXPECT_EQ(log.Problems().size(), 2u);
}

TEST_F(AudioClipTest, ACatalogueEntryMayGiveAFrequency) {
  LogCapture log;
  // An entry is either a bare length or an object with a length and an optional frequency, which
  // falls back to 44100. Samples are length times frequency: 2 * 44100 = 88200 for a, and 1.5 *
  // 22050 = 33075 for b.
  Catalogue(R"({"clips": {
      "Sounds/a": 2, "Sounds/b": {"length": 1.5, "frequency": 22050},
      "Sounds/c": {"length": 1}, "Sounds/d": {"frequency": 8000},
      "Sounds/e": {"length": 1, "frequency": 0}, "Sounds/f": {"length": 1, "frequency": 8000.5}}})");
  const auto clips = AudioClip::LoadAll("Sounds/");
  ASSERT_EQ(Names(clips), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(clips[0]->frequency(), 44100);
  EXPECT_EQ(clips[0]->samples(), 88200);
  EXPECT_EQ(clips[1]->frequency(), 22050);
  EXPECT_FLOAT_EQ(clips[1]->length(), 1.5f);
  EXPECT_EQ(clips[1]->samples(), 33075);
  EXPECT_EQ(clips[2]->frequency(), 44100);
  EXPECT_EQ(log.Problems().size(), 3u);  // d without a length, e and f without a valid frequency
  EXPECT_THROW(AudioClip::Create("x", 1, 0), ArgumentException);
}

TEST_F(AudioClipTest, CreateRefusesLengthsThatAreNoDuration) {
  // Zero is not tried here; the refused lengths are a negative one and an infinite one.
  EXPECT_THROW(AudioClip::Create("x", -0.1f), ArgumentException);
  EXPECT_THROW(AudioClip::Create("x", std::numeric_limits<float>::infinity()), ArgumentException);
  const auto clip = AudioClip::Create("ph-1", 0.75f);
  EXPECT_EQ(clip->name(), "ph-1");
  EXPECT_FLOAT_EQ(clip->length(), 0.75f);
}

}  // namespace
}  // namespace engine
