#pragma once
// Steps the engine's quality level up and down, shows its name and a bar,
// and remembers it under "QualitySettingsLevel". The saved level is applied
// when the menu is created; the chosen one takes full effect when the menu
// closes.
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"
#include "framework/ui/components/PointerClickBase.h"

namespace QEV {

class QualitySettingsMenu : public engine::Component {
 public:
  static constexpr const char* kPrefsKey = "QualitySettingsLevel";

  engine::Ref<engine::Text> levelName;
  // Its right anchor shows the level.
  engine::Ref<engine::RectTransform> fillProgress;
  engine::Ref<PointerClickHandler> increaseLevel;
  engine::Ref<PointerClickHandler> decreaseLevel;

  int targetLevel = 0;
  // The highest level index.
  int levelCount = 0;

  void SetLevel(int level);
  void IncreaseLevel(const engine::PointerEventData* eventData);
  void DecreseLevel(const engine::PointerEventData* eventData);
  virtual std::string GetLevelName(int level);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace QEV
