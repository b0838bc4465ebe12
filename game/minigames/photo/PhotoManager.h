#pragma once
// Runs the photo hunt: plays the first level template under the level
// container, starts the level timer, and ends the game once, on the level's
// completion or when the time is up, with stars from the photos still
// missing (each level left unplayed counts as four).
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/resources/Resources.h"
#include "game/minigames/photo/PhotoLevel.h"
#include "game/pieces/ResultPanelUI.h"
#include "game/pieces/UITimer.h"

namespace QEV {

class PhotoManager : public engine::Component {
 public:
  static constexpr const char* kStartPhrase = "ol_c_1-40";
  static constexpr float kPhraseVolume = 0.6f;
  static constexpr float kMusicVolume = 0.3f;
  // Photos missing for each level not played.
  static constexpr int kPhotosPerLevel = 4;

  engine::Ref<engine::Transform> _levelContainer;
  // Level templates; the first is played.
  std::vector<const engine::Template*> _levels;
  int _levelsToPlay = 1;
  float _timeForPlay = 60;

  // The last manager created that is still alive, else null.
  static PhotoManager* Instance() { return instance_.get(); }

  // Stars for `missing` photos: 5 below 3, 4 below 5, 3 below 7, 2 below 9,
  // else 1.
  static int StarsForMissing(int missing);

  void ActivateLevel();
  void OnLevelComplete();
  // Once: the camera's pan and the timer stop, the photo objects go, the
  // result panel shows.
  void EndGame();
  int CountStars(int rest) const;

  PhotoLevel* currentLevel() const { return _currentLevel.get(); }
  int countOfPlayedLevels() const { return _countOfPlayedLevels; }
  bool gameEnded() const { return _gameEnded; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<PhotoManager> instance_;
  engine::Ref<PhotoLevel> _currentLevel;
  engine::Ref<ResultPanelUI> _resultPanel;
  engine::Ref<UITimer> _timer;
  int _countOfPlayedLevels = 0;
  bool _gameEnded = false;
};

}  // namespace QEV
