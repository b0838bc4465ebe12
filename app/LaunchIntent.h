#pragma once
// A run that starts as if the game had been opened from one of its own
// notifications: the notification plugin, which the desktop has not, is
// stood in for by a class on the Android bridge that reports the given
// launch-intent content (e.g. "NotificationPushAds", the promotion
// notification). Other plugin calls fail as with no plugin at all.
#include <string>

namespace ollop {

void StandInLaunchIntent(const std::string& content);

}  // namespace ollop
