#pragma once
// Runs a binoculars level: copies its panoramas, plays them one after
// another (each change behind a blur), counts the finds and ends on the
// result panel with stars by the time taken.
#include <array>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/render/BlurEffect.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "game/minigames/binoculars/BinocularsBackground.h"
#include "game/pieces/ResultPanelNew.h"
#include "game/pieces/ResultPanelUI.h"

namespace QEV {

class BinocularsManager : public engine::Component {
 public:
  static constexpr const char* kStartPhrase = "ol_c_1-43";
  static constexpr const char* kNextPhrase = "ol_c_1-44";
  static constexpr float kMusicVolume = 0.3f;
  static constexpr float kBlurTop = 10;
  static constexpr float kBlurStep = 1.5f;

  // Panoramas to play (N), and at least N templates in play order.
  int _countOfBackgrounds = 1;
  std::vector<const engine::Template*> _allBackgrounds;
  engine::Ref<QEV::ResultPanelUI> _resultPanel;
  engine::Ref<engine::Transform> _levelsContainer;
  engine::Ref<engine::BlurEffect> _blur;
  // Things found in the current panorama, and things in it.
  std::array<engine::Ref<engine::Text>, 2> _current_Total_Progress;
  engine::Ref<QEV::ResultPanelNew> resultCounter;

  // Stars for a level of `panoramas` finished in `seconds`: 5, 4, 3 below
  // 40, 55, 70 seconds a panorama, else 2.
  static int StarsForTime(double seconds, int panoramas);

  void InitializeBackgrounds();
  void ActivateCurrentBG();
  float StartPhrases();
  void OnObjectFocus();
  void OnCompleteBackground();
  engine::Routine NextBackground();
  int CalcStars() const;
  bool IsLevelComplete() const { return _restOfBackgrounds <= 0; }

  BinocularsBackground* currentBackground() const { return _currentBackground.get(); }
  const std::vector<engine::Ref<BinocularsBackground>>& backgrounds() const { return _allBackgroundsNEW; }
  bool changing() const { return _changing; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine AllowPanningAfter(float seconds);

  std::vector<engine::Ref<BinocularsBackground>> _allBackgroundsNEW;
  engine::Ref<BinocularsBackground> _currentBackground;
  int _restOfBackgrounds = 0;
  double _loadedAt = 0;
  bool _changing = false;
  bool _finished = false;
};

}  // namespace QEV
