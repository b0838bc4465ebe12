/*
 * Defines the fixed set of events and registers a text name for each value, which lets the enum
 * overloads of AnalyticsManager::Log turn a value into an event name through EnumToString.
 */
#pragma once
// The events that the libraries report. The value's name is the event name
// that is sent.
#include "foundation/utils/EnumNames.h"

namespace QEV {

enum class AnalyticsEvents : int {
  StartApplication = 0,
  CloseApplication = 1,
  LogScreen = 2,
  Promo = 3,
  VersionApplication = 4,
  Custom = 7,
  LevelComplete = 10,
  DownloadFromServer = 11,
  Notification = 12,
};

}  // namespace QEV

// The table is kept apart from the enum, so a new enumerator needs its own pair here to have a
// name.
QEV_ENUM_NAMES(QEV::AnalyticsEvents, {QEV::AnalyticsEvents::StartApplication, "StartApplication"},
               {QEV::AnalyticsEvents::CloseApplication, "CloseApplication"},
               {QEV::AnalyticsEvents::LogScreen, "LogScreen"}, {QEV::AnalyticsEvents::Promo, "Promo"},
               {QEV::AnalyticsEvents::VersionApplication, "VersionApplication"},
               {QEV::AnalyticsEvents::Custom, "Custom"}, {QEV::AnalyticsEvents::LevelComplete, "LevelComplete"},
               {QEV::AnalyticsEvents::DownloadFromServer, "DownloadFromServer"},
               {QEV::AnalyticsEvents::Notification, "Notification"});
