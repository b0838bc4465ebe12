#pragma once
// One room of the hidden-object game, at the root of a level template: the
// alternative tasks, the spawns the objects go to, the targets, the hint
// arrow. A running copy draws a task, places the objects, counts the finds,
// runs the find animation and rates the play with stars.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tween.h"
#include "game/minigames/hiddenobjects/HOTypes.h"

namespace QEV {

class HiddenObject;
class HOSpawn;
class UIManager;

using HODatabase = std::vector<engine::Ref<HiddenObject>>;

class HOLevel : public engine::Component {
 public:
  static constexpr const char* kFindSound = "SelectItem";

  // The level created last that is still alive, else null.
  static HOLevel* Instance() { return instance_.get(); }

  // Editor data, copied onto a copy of the template (MakeCopy).
  int32_t id = 0;
  int32_t timeForPlay = 60;
  bool isMakeCheckMark = false;
  bool isFadeIcon = false;
  bool isCompleted = false;
  bool flyToTarget = false;
  bool canMakeHint = true;
  ResultType resultType = ResultType::ByTime;
  TaskPanelType taskPanelType = TaskPanelType::Many;
  GatherMode gatherMode = GatherMode::Tap;
  std::vector<engine::Ref<engine::Transform>> targetHOPositions;
  engine::Ref<engine::Transform> hintArrow;
  std::vector<LevelTask> _levelTasks;
  // The registered template this level is built from.
  std::string templatePath;

  engine::Event<> OnInit;
  engine::Event<> OnItemFind;  // raised by nothing
  engine::Event<> OnComplete;

  // A copy of this template under `parent`, woken, with this template's
  // editor data; null when the template is not registered.
  HOLevel* MakeCopy(engine::Transform& parent) const;

  void InitLevel(const HODatabase& database);
  void Activate(bool enabled);
  void CreateHO(const HiddenObject& ho, int count);
  void OnHOMouseDown(HiddenObject* ho);
  engine::Vector3 GetOnUITargetPosition(const HiddenObject& ho) const;
  void AddFindedObject(HOType type);
  bool IsLevelComplete() const;
  void CheckCompleted();
  void DeactiveSpawns();
  void SetCompletedTime();
  // The time is up: every copy left is deactivated and the task can no
  // longer be met.
  void DeactiveAllHO();
  int GetStarsCount() const;
  void HOFindedLogic(HiddenObject* ho);
  void RandomHint();
  void NearestHint();

  const std::vector<engine::Ref<HiddenObject>>& GetAllExistingHO() const { return _allExistingHO; }
  const LevelTask& GetEtalonTask() const { return _etalonTask; }
  const LevelTask& GetCurrentTask() const { return _currentTask; }
  const std::vector<engine::Ref<HOSpawn>>& GetLevelSpawns() const { return _levelSpawns; }
  float GetCompletedTime() const { return _completedTime; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The most specialised free spawn that takes `size`, drawn at random among
  // equals; null when none is free.
  HOSpawn* ChooseSpawn(HOSize size) const;
  // The target of copy `index` of `count` in the two-target layouts.
  engine::Transform* TargetFor(int index, int count) const;
  void AfterFind(engine::Ref<HiddenObject> ho);
  void OnCellShown(HOType type, engine::Ref<class PanelCell> cell);
  UIManager* ui() const;

  static inline engine::Ref<HOLevel> instance_;

  std::vector<engine::Ref<HOSpawn>> _levelSpawns;
  std::vector<engine::Ref<HiddenObject>> _allExistingHO;
  engine::Ref<UIManager> _uIManager;
  LevelTask _etalonTask;
  LevelTask _currentTask;
  engine::tween::Sequence _tweenSequence;
  double _startTime = 0;
  float _completedTime = 0;
  bool timedOut_ = false;
};

}  // namespace QEV
