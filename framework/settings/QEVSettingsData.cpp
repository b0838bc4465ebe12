/*
 * Turns the settings JSON into a record and derives the analytics id and the asset version from
 * it. nlohmann finds the from_json functions by argument-dependent lookup; the one for the whole
 * record goes through its fields in turn with Read, which picks a strict reader by the field's
 * type. A missing field is skipped and a present one of the wrong kind throws, which leaves the
 * fields read before it changed.
 */
#include "framework/settings/QEVSettingsData.h"

#include <limits>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "foundation/store/ConstSettings.h"
#include "foundation/utils/Utils.h"

namespace QEV {
namespace {

using nlohmann::json;

// Must run before the field reads: nlohmann's find returns end() on anything but an object, so
// Read would take each field as missing and an array would pass as a record of defaults.
void RequireObject(const json& j, const char* what) {
  if (!j.is_object()) throw std::invalid_argument(std::string(what) + " is not a JSON object");
}

// Enum values are stored by number or by value name.
template <NamedEnum E>
E ReadEnum(const json& j, const std::string& field) {
  E value{};
  if (j.is_string() && EnumTryParse(j.get<std::string>(), value)) return value;
  if (j.is_number_integer()) {
    const auto number = j.get<long long>();
    using Underlying = std::underlying_type_t<E>;
    // The range test refuses a number too wide for the enum's storage before its text is parsed.
    // TextFormat is stored in a uint8_t, so 256 goes to the throw below and never reaches
    // EnumTryParse.
    if (number >= std::numeric_limits<Underlying>::min() && number <= std::numeric_limits<Underlying>::max() &&
        EnumTryParse(std::to_string(number), value))
      return value;
  }
  throw std::invalid_argument(field + ": " + j.dump() + " is not a value of the field's type");
}

template <class T>
T ReadInteger(const json& j, const std::string& field) {
  // nlohmann's parser stores non-negative whole numbers as unsigned and negative ones as signed,
  // so each is compared in its own type and nothing wraps before the test. For a uint32_t field
  // 4294967295 passes and 4294967296 throws, while -1 takes the signed branch and fails against
  // the minimum of 0.
  if (j.is_number_integer()) {
    if (j.is_number_unsigned()) {
      const auto number = j.get<unsigned long long>();
      if (number <= static_cast<unsigned long long>(std::numeric_limits<T>::max())) return static_cast<T>(number);
    } else {
      const auto number = j.get<long long>();
      // A negative number skips the upper test, because the cast to unsigned would make it huge
      // and refuse it even for a signed field.
      if (number >= static_cast<long long>(std::numeric_limits<T>::min()) &&
          (number < 0 || static_cast<unsigned long long>(number) <=
                             static_cast<unsigned long long>(std::numeric_limits<T>::max())))
        return static_cast<T>(number);
    }
    throw std::out_of_range(field + ": " + j.dump() + " is out of range");
  }
  // Also reached by 1.0 and 1e3, which nlohmann holds as floating point.
  throw std::invalid_argument(field + ": " + j.dump() + " is not a whole number");
}

template <class T>
void Read(const json& j, const char* field, T& out) {
  const auto it = j.find(field);
  if (it == j.end()) return;
  // The order of the branches matters: bool counts as integral in C++, so it is handled before
  // is_integral_v; ReadInteger would refuse true and false.
  if constexpr (NamedEnum<T>) {
    out = ReadEnum<T>(*it, field);
  } else if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T>) {
    // nlohmann would turn a number into a bool and a bool into a number.
    if (std::is_same_v<T, bool> ? !it->is_boolean() : !it->is_number())
      throw std::invalid_argument(std::string(field) + ": " + it->dump() + " has the wrong type");
    it->get_to(out);
  } else if constexpr (std::is_integral_v<T>) {
    out = ReadInteger<T>(*it, field);
  } else {
    // Strings, PathInfo and lists of records end here; for the records nlohmann calls the
    // from_json overloads below.
    it->get_to(out);
  }
}

template <NamedEnum E>
void ReadEnumList(const json& j, const char* field, std::vector<E>& out) {
  const auto it = j.find(field);
  if (it == j.end()) return;
  if (!it->is_array()) throw std::invalid_argument(std::string(field) + " is not a list");
  // Collected aside so that a bad element leaves `out` untouched. An empty list is valid and
  // clears the defaults, unlike a missing field, which keeps them.
  std::vector<E> values;
  for (const auto& element : *it) values.push_back(ReadEnum<E>(element, field));
  out = std::move(values);
}

}  // namespace

namespace Audio {
void from_json(const json& j, AudioGroupSettings& group) {
  RequireObject(j, "an audio group");
  Read(j, "isMusicLike", group.isMusicLike);
  Read(j, "isSoloGroup", group.isSoloGroup);
  Read(j, "volume_multiplier", group.volume_multiplier);
}
}  // namespace Audio

void from_json(const json& j, PathInfo& path) {
  RequireObject(j, "a path");
  Read(j, "prefix", path.prefix);
  Read(j, "postfix", path.postfix);
}

void from_json(const json& j, QEVSettingsData& d) {
  RequireObject(j, "ProjectSettings");
  Read(j, "click_btn_sound", d.click_btn_sound);
  Read(j, "audio_controller_debug", d.audio_controller_debug);
  Read(j, "audio_standard_lang", d.audio_standard_lang);
  // A present list replaces the three default groups as a whole. A field missing from an element
  // takes the default of AudioGroupSettings, not the value of the group that stood at that index.
  Read(j, "audio_groups", d.audio_groups);
  Read(j, "android_analytics_id", d.android_analytics_id);
  Read(j, "ios_analytics_id", d.ios_analytics_id);
  Read(j, "ads_target_group", d.ads_target_group);
  Read(j, "async_load", d.async_load);
  Read(j, "transition_duration", d.transition_duration);
  Read(j, "first_scene_name", d.first_scene_name);
  Read(j, "video_player_scene_name", d.video_player_scene_name);
  Read(j, "transition_method", d.transition_method);
  ReadEnumList(j, "available_languages", d.available_languages);
  ReadEnumList(j, "localized_local_storage", d.localized_local_storage);
  Read(j, "locale_text_format", d.locale_text_format);
  // Read in place, so an object with only "postfix" keeps the default prefix "LanguageText/Text".
  Read(j, "localized_text_path", d.localized_text_path);
  Read(j, "asset_bundle_storage_enabled", d.asset_bundle_storage_enabled);
  Read(j, "global_bundle_storage_path", d.global_bundle_storage_path);
  Read(j, "custom_global_assets_version", d.custom_global_assets_version);
  Read(j, "asssetbundle_pathes", d.asssetbundle_pathes);
  Read(j, "popul_notify_style", d.popul_notify_style);
  Read(j, "popul_notify_background_res", d.popul_notify_background_res);
  Read(j, "experimental_logic", d.experimental_logic);
  Read(j, "portrait_orientation_only", d.portrait_orientation_only);
  Read(j, "static_awake_initialization", d.static_awake_initialization);
  Read(j, "resized_capture_hotkey", d.resized_capture_hotkey);
  Read(j, "locking_capture_aspects", d.locking_capture_aspects);
}

std::string QEVSettingsData::analytics_id() const {
  using engine::RuntimePlatform;
  const RuntimePlatform platform = Utils::GetTargetPlatform();
  const bool editor = engine::Application::isEditor();
  // The desktop platforms count only together with the editor flag, so a standalone macOS or
  // Windows build gets the empty id.
  if (platform == RuntimePlatform::IPhonePlayer || (editor && platform == RuntimePlatform::OSXPlayer))
    return ios_analytics_id;
  if (platform == RuntimePlatform::Android || (editor && platform == RuntimePlatform::WindowsPlayer))
    return android_analytics_id;
  return {};
}

uint32_t QEVSettingsData::global_assets_version() const {
  if (custom_global_assets_version == PathInfo::without_version_folder) return 1;
  if (custom_global_assets_version == 0) return ConstSettings::GetVersionNumber();
  return custom_global_assets_version;
}

std::string QEVSettingsData::global_assets_version_folder() const {
  // Tested here again because global_assets_version() turns this marker into 1, which would name a
  // folder "1" instead of none. A custom version of 7 gives "7".
  if (custom_global_assets_version == PathInfo::without_version_folder) return {};
  return std::to_string(global_assets_version());
}

}  // namespace QEV
