#pragma once
// Runs one hidden-object scene: copies the room's level template, builds the
// task panel and starts the level timer, lets the brand character comment on
// the picks, nudges the child towards the hint button after ten seconds
// without a tap, and hands the stars to the result panel when the task is
// met or the time is up. A room host may hold the game back (AutoLoad off)
// and start it with LoadHOLevel.
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "game/extensions/RandomList.h"
#include "game/minigames/hiddenobjects/HOLevel.h"

namespace QEV {

class UIManager;

enum class HOManagerState : int32_t { Empty = 0, Initialized = 1 };

class HOManager : public engine::Component {
 public:
  static constexpr const char* kTimerKey = "Timer";
  static constexpr const char* kOnKey = "On";
  static constexpr float kAttentionPeriod = 10;
  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kTalk = "Talk";
  static constexpr float kMusicVolume = 0.4f;
  static constexpr float kStartPhrasesMargin = 2;
  inline static const std::vector<std::string> kRightPhrases{"uv-ol-18", "uv-ol-23", "uv-ol-30"};
  inline static const std::vector<std::string> kWrongPhrases{"uv-ol-56", "uv-ol-57", "uv-ol-59"};

  // The manager created last that is still alive, else null.
  static HOManager* Instance() { return instance_.get(); }

  HOManagerState state = HOManagerState::Empty;
  std::vector<std::string> _StartPhrases;
  engine::Ref<engine::Transform> _levelContainer;
  HODatabase _HODatabase;
  // The level template (an inactive instance).
  engine::Ref<HOLevel> level;
  int32_t levelId = 0;
  bool IsComplete = false;
  bool AutoLoad = true;
  engine::Ref<engine::Animator> _ollopiAnimator;
  bool talkOllop = false;
  float timer = kAttentionPeriod;
  engine::Ref<engine::SceneObject> reloading;
  bool triger = true;

  void ActivateSelectedLevel();
  void InitCurrentLevel();
  void InitUI();
  void LoadHOLevel();
  void OnTimeEnd();
  void CallResultPanel();
  void SpeakUP(bool isRightPhrase);
  void CanSpeakUP(bool canSpeak) { _canSpeak = canSpeak; }
  bool canSpeak() const { return _canSpeak; }
  HOLevel* GetCurrentLevel() const { return _currentLevel.get(); }
  void R() { triger = false; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine OpenPhrasesAfter(float seconds, bool talkEnds);
  engine::Routine ClearTrigerAfter(float seconds);
  void OnHintClick();
  void SetPlayerTalk(bool talk);
  void EnableLevelColliders(bool enabled);

  static inline engine::Ref<HOManager> instance_;

  engine::Ref<HOLevel> _currentLevel;
  engine::Ref<UIManager> _uIManager;
  std::optional<Extensions::RandomList<std::string>> _rightPhrases;
  std::optional<Extensions::RandomList<std::string>> _wrongPhrases;
  bool _canSpeak = false;
  bool uiInitialised_ = false;
};

}  // namespace QEV
