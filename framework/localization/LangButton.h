#pragma once
// The language button: shows the current language's flag and its name
// written in that language, and (as an editor command) builds the menu's
// toggles, one per flag. Flags are sprites named after a language.
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/settings/Language.h"

namespace QEV {

class LangButton : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Sprite>> lang_array;
  // Language to index in lang_array, in the order the flags were found.
  std::vector<std::pair<Language, int>> lang_icons;
  engine::Ref<engine::Image> img;
  // Hidden when the project offers one language or none.
  engine::Ref<engine::SceneObject> parentSettings;
  engine::Ref<engine::Transform> toggles_parrent;
  const engine::Template* toggle_template = nullptr;
  engine::Ref<engine::Text> language_text;

  static std::string GetLangText(Language lang);
  // The flag, or null with the error "No language icon for " + name.
  engine::Ref<engine::Sprite> GetLangSprite(Language lang);
  void SetSprite(Language lang);
  engine::Image* GetButtonImage() const { return img.get(); }
  void ParseIcons();
  // The editor command "SpawnAllToggles": rebuilds the menu's toggles.
  void SpawnToggles();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace QEV
