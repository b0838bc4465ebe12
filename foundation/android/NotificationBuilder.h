#pragma once
// A scene component that schedules a localized local notification for the
// next day, at `info.targetTime` minutes after local midnight. Set the fields
// before the object is first active: on Android with `awakeBuild` it
// schedules 3 s of game time after it is created, from a copy of its fields,
// so the call survives the scene and the component.
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/platform/SystemLanguage.h"
#include "foundation/android/NativeNotifications.h"

namespace QEV {

class NotificationBuilder : public engine::Component {
 public:
  class LocalizedNotify {
   public:
    engine::SystemLanguage lang = engine::SystemLanguage::English;
    std::string title;
    std::string message;
  };

  static constexpr float kAwakeBuildDelay = 3.0f;

  bool awakeBuild = true;
  // The preference key that marks a repeating notification as scheduled.
  std::string prefsIndicatorName;
  // The notification; its targetTime holds minutes after midnight.
  NativeNotifications::Builder info;
  std::vector<LocalizedNotify> localizedText;

  // Schedules the notification in the device's language. A repeating one
  // with a marker key is scheduled once per installation.
  void Build() const;
  // The entry for the language, else for English, else the first, else none.
  std::optional<LocalizedNotify> SelectText(engine::SystemLanguage language) const;

 protected:
  void Awake() override;

 private:
  struct Notice {
    std::string prefsIndicatorName;
    NativeNotifications::Builder info;
    std::vector<LocalizedNotify> localizedText;
  };
  Notice Copy() const { return Notice{prefsIndicatorName, info, localizedText}; }
  static void Schedule(const Notice& notice);
  static std::optional<LocalizedNotify> SelectText(const std::vector<LocalizedNotify>& texts,
                                                   engine::SystemLanguage language);
};

}  // namespace QEV
