/*
 * Checks the settings record from its built-in defaults through loading, rejection and reloading,
 * and then the values derived from it: the assets version, the analytics id and whether asset
 * bundles are allowed. The loading tests point the resources at a folder and read
 * QEVSettings::settings(); after rewriting the file they call QEVSettings::Init() to load it
 * again. A load also sets the shared flag AwakeStatic::enabled, which decides whether start-up
 * entries may run. A record with one bad value is dropped as a whole.
 */
#include "framework/settings/QEVSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/core/EditorHolders.h"
#include "framework/settings/LinkerRecords.h"
#include "SettingsTestSupport.h"

namespace QEV {
namespace {

using Audio::AudioGroupSettings;
using engine::RuntimePlatform;

// The malformed objects below all name "Map" as the first scene, so "MainMenu" here shows that
// nothing of a rejected record was kept.
void ExpectDefaults(const QEVSettingsData& s) {
  const QEVSettingsData defaults;
  EXPECT_EQ(s.first_scene_name, "MainMenu");
  EXPECT_FLOAT_EQ(s.transition_duration, 0.5f);
  EXPECT_EQ(s.transition_method, TransitionMethod::Tween);
  EXPECT_EQ(s.audio_groups, defaults.audio_groups);
  EXPECT_EQ(s.available_languages, defaults.available_languages);
  EXPECT_EQ(s.locale_text_format, TextFormat::none);
  EXPECT_EQ(s.custom_global_assets_version, PathInfo::without_version_folder);
  EXPECT_TRUE(s.static_awake_initialization);
}

TEST(QEVSettings, DefaultsAreTheDocumentedOnes) {
  const QEVSettingsData d;
  EXPECT_EQ(d.click_btn_sound, "Button - Click");
  EXPECT_EQ(d.audio_standard_lang, Language::Russian);
  ASSERT_EQ(d.audio_groups.size(), 3u);
  // The constants are indexes into the vector, so its size is asserted first; a shorter one would
  // be read past its end.
  EXPECT_EQ(d.audio_groups[AudioGroupSettings::FX], AudioGroupSettings(false, false, 0.8f));
  EXPECT_EQ(d.audio_groups[AudioGroupSettings::VOICE], AudioGroupSettings(false, false, 1.0f));
  EXPECT_EQ(d.audio_groups[AudioGroupSettings::MUSIC], AudioGroupSettings(true, true, 0.3f));
  EXPECT_TRUE(d.async_load);
  EXPECT_EQ(d.video_player_scene_name, "VideoPlayer");
  EXPECT_EQ(d.available_languages, (std::vector<Language>{Language::English, Language::Russian}));
  EXPECT_EQ(d.localized_text_path, PathInfo("LanguageText/Text", ""));
  EXPECT_EQ(d.popul_notify_style, 1);
  EXPECT_EQ(d.resized_capture_hotkey, 293);
}

TEST(QEVSettings, WithoutTheResourceTheDefaultsServeQuietly) {
  // The helper creates the folder but writes no record, and this alone makes the case.
  settingstest::ProjectSettingsFile file;
  engine::LogCapture log;
  ExpectDefaults(QEVSettings::settings());
  // A missing record is a normal state and logs no problem, unlike a malformed one.
  EXPECT_TRUE(log.Problems().empty());
}

TEST(QEVSettings, LoadsTheGamesOwnRecord) {
  // Reads the record in the game's own content folder, so a change there to the first scene, the
  // text format, the audio groups or the local-storage languages has to be followed here.
  engine::Resources::SetDataRoot(std::string(OLLOP_CONTENT_DIR) + "/resources");
  engine::LogCapture log;
  const QEVSettingsData& s = QEVSettings::settings();
  EXPECT_TRUE(log.Problems().empty());
  EXPECT_EQ(s.first_scene_name, "MainMenu");
  EXPECT_TRUE(s.static_awake_initialization);
  EXPECT_EQ(s.locale_text_format, TextFormat::JsonSingleRoot);
  EXPECT_EQ(s.localized_local_storage, (std::vector<Language>{Language::English, Language::Russian}));
  EXPECT_EQ(s.audio_groups, QEVSettingsData().audio_groups);
}

TEST(QEVSettings, ReadsFieldsByNameAndKeepsDefaultsForTheRest) {
  settingstest::ProjectSettingsFile file;
  // Languages may be given by name or by number, here 10 for English, and the transition method by
  // number. The assets version needs the full unsigned 32-bit range, and the unknown last key must
  // be passed over without a log entry.
  file.Write(R"({
    "first_scene_name": "Map",
    "transition_method": 2,
    "available_languages": ["German", 10],
    "audio_groups": [{"isMusicLike": true, "volume_multiplier": 0.25}],
    "localized_text_path": {"prefix": "https://texts.example/LanguageText/Text"},
    "custom_global_assets_version": 4294967294,
    "popul_notify_style": 255,
    "some_key_of_a_later_version": {"nested": [1, 2]}
  })");
  engine::LogCapture log;
  const QEVSettingsData& s = QEVSettings::settings();
  EXPECT_TRUE(log.Problems().empty());
  EXPECT_EQ(s.first_scene_name, "Map");
  EXPECT_EQ(s.transition_method, TransitionMethod::None);
  EXPECT_EQ(s.available_languages, (std::vector<Language>{Language::German, Language::English}));
  // The list replaces the three default groups instead of merging with them. A key left out of a
  // group takes that group type's own default, here false for the second flag.
  ASSERT_EQ(s.audio_groups.size(), 1u);
  EXPECT_EQ(s.audio_groups[0], AudioGroupSettings(true, false, 0.25f));
  // Only the prefix is given in the nested object, so the second part stays empty.
  EXPECT_EQ(s.localized_text_path, PathInfo("https://texts.example/LanguageText/Text", ""));
  EXPECT_EQ(s.custom_global_assets_version, 4294967294u);
  EXPECT_EQ(s.popul_notify_style, 255);
  // Untouched fields keep their defaults.
  EXPECT_FLOAT_EQ(s.transition_duration, 0.5f);
  EXPECT_TRUE(s.async_load);
  EXPECT_EQ(s.click_btn_sound, "Button - Click");
}

TEST(QEVSettings, AMalformedRecordIsLoggedAndTheDefaultsAreUsed) {
  settingstest::ProjectSettingsFile file;
  // In each case that is an object, a valid scene name stands before the bad part, which would
  // expose a loader that assigns fields while it reads. The 256 is one past the 255 accepted
  // above. The last case also tries to shut the start-up gate before it fails.
  const char* cases[] = {
      R"({"first_scene_name": "Map",)",                        // cut short
      R"(["first_scene_name", "Map"])",                         // not an object
      R"({"first_scene_name": "Map", "async_load": 1})",       // a number for a flag
      R"({"first_scene_name": "Map", "available_languages": ["Klingon"]})",
      R"({"first_scene_name": "Map", "transition_method": 7})",
      R"({"first_scene_name": "Map", "popul_notify_style": 256})",
      R"({"first_scene_name": "Map", "custom_global_assets_version": -1})",
      R"({"first_scene_name": "Map", "audio_groups": [3]})",
      R"({"first_scene_name": "Map", "static_awake_initialization": false, "transition_duration": "fast"})",
  };
  for (const char* text : cases) {
    file.Write(text);
    // A new capture for each round, so that exactly one exception can be expected per record.
    engine::LogCapture log;
    ASSERT_NO_THROW(QEVSettings::Init()) << text;
    ExpectDefaults(QEVSettings::settings());
    const auto exceptions = log.OfType(engine::LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u) << text;
    // rfind with position 0 matches only at the start, so this is a test for a prefix.
    EXPECT_EQ(exceptions[0].message.rfind("QEVSettings: ProjectSettings is malformed", 0), 0u) << exceptions[0].message;
    // Matters most for the last case, whose false must not reach the gate because its duration is
    // malformed.
    EXPECT_TRUE(AwakeStatic::enabled) << text;
  }
}

// An empty type that serves only as the template argument of Done, in the place of a start-up
// entry.
struct GateProbe {};

TEST(QEVSettings, EveryLoadSetsTheStartUpGate) {
  settingstest::ProjectSettingsFile file;
  file.Write(R"({"static_awake_initialization": false})");
  EXPECT_NO_THROW(AwakeStatic::Done<GateProbe>());  // open until the first load
  // This call makes the first load, which shuts the gate; before it the record had no effect.
  EXPECT_FALSE(QEVSettings::settings().static_awake_initialization);
  EXPECT_FALSE(AwakeStatic::enabled);
  try {
    AwakeStatic::Done<GateProbe>();
    // Reached only if Done returned without throwing.
    ADD_FAILURE() << "the gate let the entry pass";
  } catch (const AwakeStatic::SkipAwakeStatic& e) {
    EXPECT_EQ(e.Message(), "by QEV Settings.");
  }

  file.Write(R"({"static_awake_initialization": true})");
  QEVSettings::Init();
  EXPECT_TRUE(AwakeStatic::enabled);
  file.Remove();
  // Shut by hand, so that the true below can come only from loading the defaults.
  AwakeStatic::enabled = false;
  QEVSettings::Init();  // the defaults open it too
  EXPECT_TRUE(AwakeStatic::enabled);
}

TEST(QEVSettings, GlobalAssetsVersion) {
  engine::Application::SetVersion("1.2.10");
  // A custom version of 0 takes the application's version with the dots dropped, so 1.2.10 becomes
  // 1210. The without_version_folder value counts as version 1 with an empty folder name, and 7
  // stands for itself in both.
  const struct {
    uint32_t custom;
    uint32_t version;
    const char* folder;
  } cases[] = {{0, 1210, "1210"}, {PathInfo::without_version_folder, 1, ""}, {7, 7, "7"}};
  for (const auto& c : cases) {
    QEVSettingsData d;
    d.custom_global_assets_version = c.custom;
    EXPECT_EQ(d.global_assets_version(), c.version) << c.custom;
    EXPECT_EQ(d.global_assets_version_folder(), c.folder) << c.custom;
  }
}

TEST(QEVSettings, AnalyticsIdFollowsTheTargetPlatform) {
  QEVSettingsData d;
  d.android_analytics_id = "A";
  d.ios_analytics_id = "I";
  // In the editor the host system stands for a target: macOS takes the iOS id and Windows the
  // Android id. The same macOS as a player, outside the editor, has no id.
  const struct {
    RuntimePlatform platform;
    bool editor;
    const char* id;
  } cases[] = {
      {RuntimePlatform::IPhonePlayer, false, "I"}, {RuntimePlatform::OSXPlayer, true, "I"},
      {RuntimePlatform::Android, false, "A"},      {RuntimePlatform::WindowsPlayer, true, "A"},
      {RuntimePlatform::OSXPlayer, false, ""},     {RuntimePlatform::LinuxPlayer, false, ""},
  };
  for (const auto& c : cases) {
    engine::Application::SetPlatform(c.platform);
    engine::Application::SetIsEditor(c.editor);
    EXPECT_EQ(d.analytics_id(), c.id) << engine::ToString(c.platform) << " editor " << c.editor;
  }
}

TEST(QEVSettings, AssetBundlesInTheEditorNeedTheEditorSwitch) {
  settingstest::ProjectSettingsFile file;
  file.Write(R"({"asset_bundle_storage_enabled": true})");
  // Outside the editor the record's own switch is enough.
  EXPECT_TRUE(QEVSettings::AllowedAssetBundles());

  engine::Application::SetIsEditor(true);
  EXPECT_FALSE(QEVSettings::AllowedAssetBundles());  // no editor settings assigned
  // A default-made editor record allows bundles, as the check after the assignment shows; turning
  // its flag off forbids them again.
  Linker::EditorQEVSettingsData editor;
  EditorQEVSettings::settings = &editor;
  EXPECT_TRUE(QEVSettings::AllowedAssetBundles());
  editor.allow_asset_bundles_in_editor = false;
  EXPECT_FALSE(QEVSettings::AllowedAssetBundles());
  // The pointer refers to a local object, so it must be cleared before that object is gone.
  EditorQEVSettings::settings = nullptr;
}

TEST(AudioGroupSettings, DefaultGroupNames) {
  // An index without a named group, negative ones included, falls back to "Id" and the number.
  const std::pair<int, const char*> cases[] = {{0, "FX"}, {1, "VOICE"}, {2, "MUSIC"}, {3, "Id 3"}, {-1, "Id -1"}};
  for (auto [index, name] : cases) EXPECT_EQ(AudioGroupSettings::GetDefaultNameGroup(index), name);
}

}  // namespace
}  // namespace QEV
