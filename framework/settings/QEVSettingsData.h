#pragma once
// The project settings record: how the maker's libraries are set up for this
// game. Built-in resource "ProjectSettings", JSON by field name; missing
// fields keep the defaults below.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/settings/AudioGroupSettings.h"
#include "framework/settings/Language.h"
#include "framework/settings/PathInfo.h"
#include "framework/settings/TextFormat.h"
#include "framework/settings/TransitionMethod.h"

namespace QEV {

struct QEVSettingsData {
  // The engine's key code of F12.
  static constexpr int kKeyCodeF12 = 293;

  std::string click_btn_sound = "Button - Click";
  bool audio_controller_debug = false;
  Language audio_standard_lang = Language::Russian;
  std::vector<Audio::AudioGroupSettings> audio_groups = {
      {false, false, 0.8f},  // FX
      {false, false, 1.0f},  // VOICE
      {true, true, 0.3f},    // MUSIC
  };
  std::string android_analytics_id;
  std::string ios_analytics_id;
  std::string ads_target_group;
  bool async_load = true;
  float transition_duration = 0.5f;
  std::string first_scene_name = "MainMenu";
  std::string video_player_scene_name = "VideoPlayer";
  TransitionMethod transition_method = TransitionMethod::Tween;
  std::vector<Language> available_languages = {Language::English, Language::Russian};
  std::vector<Language> localized_local_storage;
  TextFormat locale_text_format = TextFormat::none;
  PathInfo localized_text_path{"LanguageText/Text", ""};
  bool asset_bundle_storage_enabled = false;
  std::string global_bundle_storage_path;
  uint32_t custom_global_assets_version = PathInfo::without_version_folder;
  std::vector<PathInfo> asssetbundle_pathes;
  uint8_t popul_notify_style = 1;
  std::string popul_notify_background_res;
  bool experimental_logic = false;
  bool portrait_orientation_only = false;
  bool static_awake_initialization = true;
  int resized_capture_hotkey = kKeyCodeF12;
  bool locking_capture_aspects = false;

  // By the target platform: iOS and the macOS editor read `ios_analytics_id`,
  // Android and the Windows editor `android_analytics_id`, others get "".
  std::string analytics_id() const;
  // `custom_global_assets_version`, except: all bits set gives 1 and 0 gives
  // the application's version number.
  uint32_t global_assets_version() const;
  // "" when all bits are set, else the decimal global assets version.
  std::string global_assets_version_folder() const;
};

// Reads the fields that the JSON object has; throws (nlohmann's exceptions,
// std::invalid_argument or std::out_of_range) when the text is not such an
// object or a field has the wrong type or range.
void from_json(const nlohmann::json& json, QEVSettingsData& data);
void from_json(const nlohmann::json& json, PathInfo& path);
namespace Audio {
void from_json(const nlohmann::json& json, AudioGroupSettings& group);
}

}  // namespace QEV
