/*
 * Fixes the numbers and the texts of the ads enums. Each enum has explicit values, and a
 * QEV_ENUM_NAMES table below the namespace pairs every one of them with its text. The JSON helpers
 * write an enum as its number, while ReadEnum takes a number back only if it names a value or is
 * expressly allowed. A new value therefore needs an unused number and its own table entry.
 */
#pragma once
// The enums that describe the ads configuration and a provider slot's live
// state. Their numbers are stored in the settings records and the remote
// order JSON, so they never change.
#include <cstdint>

#include "foundation/utils/EnumNames.h"

namespace QEV::ADS::Core {

// One byte wide, so Json::Convert refuses 256 as out of range, while 11 converts but names no
// status.
enum class AdStatus : uint8_t {
  Idle = 0,
  Loading = 1,
  Timeout = 2,
  Error = 3,
  Pending = 4,
  InitFailed = 5,
  NotSupportedType = 6,
  Ignored = 7,
  Skiped = 8,
  FirstStart = 9,
  Cached = 10,
};

// The numbers run without a gap from FastestRequests at 0 to HighestPerformance at 4.
enum class LoadingManagerMode : int {
  FastestRequests = 0,
  FastRequests = 1,
  Optimal = 2,
  HighePerformance = 3,
  HighestPerformance = 4,
};

// How requests of one network are shared between the slots.
enum class LoadingNetMode : int { Unknown = 0, Default = 1, SingleRequest = 2, SingleCache = 3 };

// The ad content filter.
enum class ContentRating : int { None = 0, G = 1, PG = 2, T = 3, MA = 4 };

// Number 1 is not used: it has neither an enumerator nor a name, so the values cannot be walked by
// counting up.
enum class AdSizeName : int { Standard = 0, Adaptive = 2 };

}  // namespace QEV::ADS::Core

// The tables stand outside the namespace, hence the full qualification. Each text repeats its
// enumerator letter for letter, so renaming one means deciding about the other.
QEV_ENUM_NAMES(QEV::ADS::Core::AdStatus, {QEV::ADS::Core::AdStatus::Idle, "Idle"},
               {QEV::ADS::Core::AdStatus::Loading, "Loading"}, {QEV::ADS::Core::AdStatus::Timeout, "Timeout"},
               {QEV::ADS::Core::AdStatus::Error, "Error"}, {QEV::ADS::Core::AdStatus::Pending, "Pending"},
               {QEV::ADS::Core::AdStatus::InitFailed, "InitFailed"},
               {QEV::ADS::Core::AdStatus::NotSupportedType, "NotSupportedType"},
               {QEV::ADS::Core::AdStatus::Ignored, "Ignored"}, {QEV::ADS::Core::AdStatus::Skiped, "Skiped"},
               {QEV::ADS::Core::AdStatus::FirstStart, "FirstStart"},
               {QEV::ADS::Core::AdStatus::Cached, "Cached"});

QEV_ENUM_NAMES(QEV::ADS::Core::LoadingManagerMode,
               {QEV::ADS::Core::LoadingManagerMode::FastestRequests, "FastestRequests"},
               {QEV::ADS::Core::LoadingManagerMode::FastRequests, "FastRequests"},
               {QEV::ADS::Core::LoadingManagerMode::Optimal, "Optimal"},
               {QEV::ADS::Core::LoadingManagerMode::HighePerformance, "HighePerformance"},
               {QEV::ADS::Core::LoadingManagerMode::HighestPerformance, "HighestPerformance"});

QEV_ENUM_NAMES(QEV::ADS::Core::LoadingNetMode, {QEV::ADS::Core::LoadingNetMode::Unknown, "Unknown"},
               {QEV::ADS::Core::LoadingNetMode::Default, "Default"},
               {QEV::ADS::Core::LoadingNetMode::SingleRequest, "SingleRequest"},
               {QEV::ADS::Core::LoadingNetMode::SingleCache, "SingleCache"});

QEV_ENUM_NAMES(QEV::ADS::Core::ContentRating, {QEV::ADS::Core::ContentRating::None, "None"},
               {QEV::ADS::Core::ContentRating::G, "G"}, {QEV::ADS::Core::ContentRating::PG, "PG"},
               {QEV::ADS::Core::ContentRating::T, "T"}, {QEV::ADS::Core::ContentRating::MA, "MA"});

QEV_ENUM_NAMES(QEV::ADS::Core::AdSizeName, {QEV::ADS::Core::AdSizeName::Standard, "Standard"},
               {QEV::ADS::Core::AdSizeName::Adaptive, "Adaptive"});
