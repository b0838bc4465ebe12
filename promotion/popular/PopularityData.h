#pragma once
// The maker's popularity list of its games, as its data server publishes it:
// store aliases by rank, which are children's games, which games the
// home-ads chest advertises and with which icons, and the notification
// schedule and texts that only the priority plugin reads.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/routines/Routine.h"

namespace QEV::PopularNotify {

struct WeekByCount {
  std::vector<uint8_t> day;
  bool operator==(const WeekByCount&) const = default;
};

struct PopularityData {
  // Each version is processed once per device.
  int version = 0;
  int delayUpdateDays = 0;
  std::optional<std::vector<WeekByCount>> scheduleOfWeek;
  std::optional<std::vector<int>> triggerTime;
  // Store aliases, best rank first (rank = index + 1).
  std::optional<std::vector<std::string>> rating;
  // Per entry of `rating`: 0 for a game that is not a children's game, else
  // the number of cards its chest shows.
  std::optional<std::vector<uint8_t>> isChildrens;
  // 1-based indexes into `rating`: the games the chest advertises.
  std::optional<std::vector<int>> adsAlias;
  // Per entry of `adsAlias`: its icon address, or empty.
  std::optional<std::vector<std::string>> adsContent;
  std::optional<std::vector<std::string>> languages;
  std::optional<std::vector<std::string>> localTitle;
  std::optional<std::vector<std::string>> localMessage;

  bool operator==(const PopularityData&) const = default;

  // The list in `text`; throws nlohmann::json::exception for text that is
  // not a JSON object of this layout (unknown keys are ignored).
  static PopularityData Parse(const std::string& text);

  // The largest list answer accepted.
  static constexpr size_t kMaxDownloadBytes = 1024 * 1024;
  static constexpr long kDownloadTimeoutSeconds = 15;

  // GETs `url` and calls back with the answer text; with the empty text when
  // there is no internet (at once), the address is not one the game may
  // fetch, the request fails (logged) or the answer is empty.
  static engine::Routine DownloadData(std::string url, std::function<void(const std::string&)> callback);
};

void from_json(const nlohmann::json& json, WeekByCount& week);
void from_json(const nlohmann::json& json, PopularityData& data);

}  // namespace QEV::PopularNotify
