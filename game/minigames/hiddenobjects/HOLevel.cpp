/*
 * Runs one hidden-object level from filling its spawns to the result. InitLevel picks a task and
 * places its things in the spawns Awake has gathered, lowering _etalonTask where something can't
 * be placed; finds are counted in _currentTask and the two are compared. A find goes through
 * HOFindedLogic, the flight, AfterFind and OnCellShown, which counts it and checks for the end.
 * After DeactiveAllHO a find still on its way no longer completes the level.
 */
#include "game/minigames/hiddenobjects/HOLevel.h"

#include <algorithm>

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/hiddenobjects/DragObject.h"
#include "game/minigames/hiddenobjects/HOManager.h"
#include "game/minigames/hiddenobjects/HOSpawn.h"
#include "game/minigames/hiddenobjects/HiddenObject.h"
#include "game/minigames/hiddenobjects/HOSceneUtils.h"
#include "game/minigames/hiddenobjects/UIManager.h"

namespace QEV {

namespace tw = engine::tween;

namespace {
constexpr engine::Vector3 kFindPunch{-0.2f, -0.2f, -0.2f};
constexpr float kFindPunchTime = 0.25f;
constexpr float kFindMoveTime = 0.5f;
constexpr float kJumpPower = 3;
// Taken off the cell's position, so a cell at y 4 gives 3.5; kDualAboveCell is added and gives 5.
constexpr engine::Vector3 kOneBelowCell{0, 0.5f, 0};
constexpr engine::Vector3 kDualAboveCell{0, 1, 0};
// Game time is summed from frame steps: a whole second reached on its frame
// counts as reached, not as the second before.
constexpr double kWholeSecondSlack = 1e-4;

// Logs a listener's std::exception and lets the caller go on, so a failing OnInit listener can't
// keep the start time from being set.
void Guarded(const char* what, engine::Event<>& event) {
  try {
    event.Invoke();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("HOLevel: ") + what + " listener failed: " + e.what());
  }
}
}  // namespace

HOLevel* HOLevel::MakeCopy(engine::Transform& parent) const {
  engine::SceneObject* root = InstantiateInactive(templatePath, &parent, "HOLevel");
  if (!root) return nullptr;
  auto* copy = root->GetComponent<HOLevel>();
  if (!copy) {
    engine::Log::Error("HOLevel: template \"" + templatePath + "\" has no level");
    engine::DestroyImmediate(root);
    return nullptr;
  }
  // The settings are carried over while the copy is still inactive, so they are in place before it
  // is switched on.
  copy->id = id;
  copy->timeForPlay = timeForPlay;
  copy->isMakeCheckMark = isMakeCheckMark;
  copy->isFadeIcon = isFadeIcon;
  copy->isCompleted = isCompleted;
  copy->flyToTarget = flyToTarget;
  copy->canMakeHint = canMakeHint;
  copy->resultType = resultType;
  copy->taskPanelType = taskPanelType;
  copy->gatherMode = gatherMode;
  copy->_levelTasks = _levelTasks;
  copy->templatePath = templatePath;
  root->SetActive(true);
  return copy;
}

void HOLevel::Awake() {
  instance_ = this;
  _levelSpawns.clear();
  std::vector<engine::Transform*> pending{&transform()};
  while (!pending.empty()) {
    engine::Transform* node = pending.back();
    pending.pop_back();
    if (!node->gameObject().activeInHierarchy()) continue;
    for (HOSpawn* spawn : node->gameObject().GetComponents<HOSpawn>()) _levelSpawns.emplace_back(spawn);
    // Pushed last to first, so the stack hands them out in hierarchy order. An inactive node was
    // skipped above together with its whole subtree, so spawns under it are not used.
    for (int i = node->childCount() - 1; i >= 0; --i) pending.push_back(node->GetChild(i));
  }
  canMakeHint = true;
}

void HOLevel::Start() { _uIManager = UIManager::Instance(); }

void HOLevel::OnDestroy() {
  // A newer level may have taken instance_ in its Awake; only the level still registered clears
  // it.
  if (instance_.get() == this) instance_.reset();
}

UIManager* HOLevel::ui() const {
  // The HUD of this scene: a kept one that died is looked up again.
  if (_uIManager) return _uIManager.get();
  return UIManager::Instance();
}

void HOLevel::Activate(bool enabled) { gameObject().SetActive(enabled); }

void HOLevel::InitLevel(const HODatabase& database) {
  Activate(true);
  if (_levelTasks.empty()) {
    engine::Log::Error("HOLevel: \"" + name() + "\" has no task");
    _etalonTask = {};
  } else {
    _etalonTask = _levelTasks[engine::Random::Range(0, static_cast<int>(_levelTasks.size()))];
  }
  _currentTask = LevelTask::CountingCopy(_etalonTask);

  const bool twoTargets = gatherMode == GatherMode::Dragging || taskPanelType == TaskPanelType::Dual;
  if (twoTargets && targetHOPositions.size() < 2)
    engine::Log::Error("HOLevel: \"" + name() + "\" needs two target positions, has " +
                       std::to_string(targetHOPositions.size()));

  for (HObjectTask& entry : _etalonTask.objectTasks) {
    const auto ho = std::find_if(database.begin(), database.end(),
                                 [&](const engine::Ref<HiddenObject>& t) { return t && t->type == entry.type; });
    if (ho == database.end()) {
      if (entry.count > 0)
        engine::Log::Error("HOLevel: no hidden-object template of kind " + EnumToString(entry.type) +
                           "; the task asks for " + std::to_string(entry.count) + " fewer");
      entry.count = 0;
      continue;
    }
    // A kind named twice builds the first entry's count each time.
    CreateHO(**ho, _etalonTask.Find(entry.type)->count);
  }

  Guarded("OnInit", OnInit);
  _startTime = engine::Time::timeAsDouble();

  // With a One panel the copies are taken in turn instead: CreateHO activates the first,
  // OnCellShown the next one after each find.
  if (taskPanelType != TaskPanelType::One)
    for (auto& copy : _allExistingHO)
      if (copy) copy->isActive = true;

  if (gatherMode == GatherMode::Dragging) {
    const int n = static_cast<int>(_allExistingHO.size());
    for (int i = 0; i < n; ++i) {
      HiddenObject* copy = _allExistingHO[i].get();
      engine::Transform* target = TargetFor(i, n);
      if (copy && copy->gather && target) copy->gather->targetPosition = target->position();
    }
  }
}

engine::Transform* HOLevel::TargetFor(int index, int count) const {
  if (targetHOPositions.empty()) return nullptr;
  // The second half goes to the second target, the odd one included: of 5 things, 5 / 2 is 2, so 0
  // and 1 go to target 0 and 2 to 4 go to target 1.
  const size_t wanted = index >= count / 2 ? 1 : 0;
  // Short data falls back to the one target there is.
  return targetHOPositions[std::min(wanted, targetHOPositions.size() - 1)].get();
}

HOSpawn* HOLevel::ChooseSpawn(HOSize size) const {
  // Spawns that take one size are tried first, then two, then three, which keeps the flexible ones
  // free for later things. A spawn listing no size or more than three is not picked; among equals
  // the choice is random.
  for (size_t sizes = 1; sizes <= 3; ++sizes) {
    std::vector<HOSpawn*> candidates;
    for (const auto& spawn : _levelSpawns)
      if (spawn && !spawn->isBusy && spawn->availableSizes.size() == sizes && spawn->Fits(size))
        candidates.push_back(spawn.get());
    if (!candidates.empty()) return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  }
  return nullptr;
}

void HOLevel::CreateHO(const HiddenObject& ho, int count) {
  // The loop runs on its own copy of the count, so lowering the task's entry inside does not
  // shorten it: with 3 asked for and 2 free spawns, the third round leaves the entry at 2.
  for (int i = 0; i < count; ++i) {
    HOSpawn* spawn = ChooseSpawn(ho.size);
    HiddenObject* copy = spawn ? ho.MakeCopy(spawn->transform()) : nullptr;
    if (!copy) {
      if (!spawn)
        engine::Log::Error("HOLevel: no free spawn for a " + EnumToString(ho.type) + "; the task asks for one fewer");
      // The task asks only for what could be placed, so it can still be met.
      if (HObjectTask* entry = _etalonTask.Find(ho.type); entry && entry->count > 0) --entry->count;
      continue;
    }
    copy->SetSortingLayer(spawn->sortingSettings);
    copy->transform().SetLocalScale(copy->transform().localScale() * spawn->scaleFactor);
    copy->transform().SetLocalPosition({0, 0, 0});
    const engine::Vector3 euler = copy->transform().localEulerAngles();
    copy->transform().SetLocalEulerAngles({euler.x, euler.y, ho.transform().rotationZ()});

    spawn->hiddenObject = copy;
    spawn->isBusy = true;
    _allExistingHO.emplace_back(copy);
    if (_allExistingHO.front()) _allExistingHO.front()->isActive = true;
    copy->OnMouseBDown += engine::Delegate<void(HiddenObject*)>(this, &HOLevel::OnHOMouseDown);
  }
}

void HOLevel::OnHOMouseDown(HiddenObject* ho) { HOFindedLogic(ho); }

engine::Vector3 HOLevel::GetOnUITargetPosition(const HiddenObject& ho) const {
  if (UIManager* hud = ui())
    if (PanelCell* cell = hud->FindCell(ho.type)) return WorldPositionOnScreen(cell->transform());
  // With no panel or no cell of this kind the thing's own place stands in, so the find still has a
  // target.
  return ho.transform().position();
}

void HOLevel::AddFindedObject(HOType type) {
  if (HObjectTask* entry = _currentTask.Find(type)) ++entry->count;
}

bool HOLevel::IsLevelComplete() const {
  size_t met = 0;
  for (const HObjectTask& asked : _etalonTask.objectTasks) {
    const HObjectTask* found = _currentTask.Find(asked.type);
    // The counts must be equal, not just reached. With 2 and 1 asked for and 2 and 0 found, one of
    // two entries is met and the level goes on.
    if (found && found->count == asked.count) ++met;
  }
  return met == _etalonTask.objectTasks.size();
}

void HOLevel::CheckCompleted() {
  // The level ends once: after the task was met, or after the time ran out
  // with a find still on its way, a check raises nothing.
  if (isCompleted || timedOut_ || !IsLevelComplete()) return;
  // Set before the event, so a listener that leads back here raises nothing twice. The time is
  // stored before it too, so listeners can already ask for the stars.
  isCompleted = true;
  DeactiveSpawns();
  SetCompletedTime();
  Guarded("OnComplete", OnComplete);
}

void HOLevel::DeactiveSpawns() {
  for (const auto& spawn : _levelSpawns) {
    if (!spawn) continue;
    engine::Transform* parent = spawn->transform().parent();
    if (!parent) continue;
    if (auto* cover = parent->gameObject().GetComponent<engine::BoxCollider2D>()) cover->SetEnabled(false);
  }
}

void HOLevel::SetCompletedTime() {
  _completedTime = static_cast<float>(engine::Time::timeAsDouble() - _startTime);
}

void HOLevel::DeactiveAllHO() {
  timedOut_ = true;
  // Switched off, not destroyed: the references stay valid, so GetStarsCount still counts these
  // copies as left.
  for (auto& copy : _allExistingHO)
    if (copy) copy->gameObject().SetActive(false);
}

int HOLevel::GetStarsCount() const {
  if (resultType == ResultType::ByTime) {
    // The cast drops the fraction: 29.99995 s with the slack is 30.00005 and counts as 30, while
    // 29.9 stays 29.
    const int seconds = static_cast<int>(static_cast<double>(_completedTime) + kWholeSecondSlack);
    return _currentTask.GetResultStars(seconds, ResultType::ByTime);
  }
  // Entries of the task less the copies still there: a task whose entries
  // each ask for one object counts the objects found; one that asks for more
  // of a kind counts less, down to 0.
  const auto left = std::count_if(_allExistingHO.begin(), _allExistingHO.end(),
                                  [](const engine::Ref<HiddenObject>& copy) { return static_cast<bool>(copy); });
  // Three entries with one copy left give 2. With two entries and three copies left the difference
  // is -1 and becomes 0.
  const int value = std::max(0, static_cast<int>(_etalonTask.objectTasks.size()) - static_cast<int>(left));
  return _currentTask.GetResultStars(value, ResultType::ByCountCollected);
}

void HOLevel::HOFindedLogic(HiddenObject* ho) {
  if (!ho) return;
  canMakeHint = false;

  engine::Vector3 target;
  // Read before the running animation is completed below, since with a One panel its last steps
  // reset the top panel and set up the cell for the next thing.
  const engine::Vector3 cell = GetOnUITargetPosition(*ho);
  switch (taskPanelType) {
    case TaskPanelType::One:
      target = !targetHOPositions.empty() && targetHOPositions[0] ? targetHOPositions[0]->position()
                                                                  : cell - kOneBelowCell;
      break;
    case TaskPanelType::Many:
      target = cell;
      break;
    case TaskPanelType::Dual:
      target = gatherMode == GatherMode::Dragging && ho->gather ? ho->gather->targetPosition : cell + kDualAboveCell;
      break;
  }

  Audio::AudioController::PlaySound(kFindSound, Audio::StreamGroup::FX, 1.0f, false);

  // The animation still running ends now, its after-find steps included;
  // they destroy objects, so the found one is held by a checked handle.
  const engine::Ref<HiddenObject> found = ho;
  if (_tweenSequence.IsActive()) _tweenSequence.Complete();
  if (!found) return;
  tw::Complete(&ho->gameObject());

  engine::Transform& t = ho->transform();
  const bool straight = gatherMode == GatherMode::Dragging || taskPanelType == TaskPanelType::Many || flyToTarget;
  const tw::Tween move =
      straight ? tw::Move(t, target, kFindMoveTime) : tw::Jump(t, target, kJumpPower, 1, kFindMoveTime);
  // The punch takes 0.25 s, then move and rotation run together for 0.5 s, so AfterFind comes 0.75
  // s after the find unless another find completes the sequence sooner.
  _tweenSequence = tw::NewSequence()
                       .Append(tw::PunchScale(t, kFindPunch, kFindPunchTime, 10, 1))
                       .Append(move)
                       .Join(tw::Rotate(t, {0, 0, 0}, kFindMoveTime));
  _tweenSequence.SetLink(this).OnComplete([this, found] { AfterFind(found); });

  if (HOManager* manager = HOManager::Instance()) manager->SpeakUP(true);
}

void HOLevel::AfterFind(engine::Ref<HiddenObject> ho) {
  if (!ho) return;
  // Kept now, because the thing is destroyed before its kind is needed for the count.
  const HOType type = ho->type;
  std::erase(_allExistingHO, ho);
  UIManager* hud = ui();
  engine::Ref<PanelCell> cell = hud ? hud->FindCell(type) : nullptr;
  engine::DestroyImmediate(&ho->gameObject());
  // With a cell the count waits for the callback of UnfadeShadow; without one it is made at once.
  if (cell)
    cell->UnfadeShadow([this, type, cell] { OnCellShown(type, cell); });
  else
    OnCellShown(type, nullptr);
}

void HOLevel::OnCellShown(HOType type, engine::Ref<PanelCell> cell) {
  AddFindedObject(type);
  CheckCompleted();
  if (taskPanelType == TaskPanelType::One) {
    // References to destroyed copies are dropped first, so the front is a live thing.
    std::erase_if(_allExistingHO, [](const engine::Ref<HiddenObject>& c) { return !c; });
    if (_allExistingHO.empty()) return;  // the hint stays closed
    HiddenObject* next = _allExistingHO.front().get();
    next->isActive = true;
    if (UIManager* hud = ui()) {
      hud->TopPanelReset();
      hud->TopPanelCellInit(next->type, next->GetSprite(), isFadeIcon, -1);
    }
    canMakeHint = true;
    return;
  }
  canMakeHint = true;
  if (isMakeCheckMark && cell) cell->SetCheckMark();
}

void HOLevel::RandomHint() {
  // Without this the random index could land on a destroyed copy.
  std::erase_if(_allExistingHO, [](const engine::Ref<HiddenObject>& c) { return !c; });
  if (_allExistingHO.empty() || !hintArrow) return;
  _allExistingHO[engine::Random::Range(0, static_cast<int>(_allExistingHO.size()))]->Hint(*hintArrow);
}

void HOLevel::NearestHint() {
  if (!hintArrow) return;
  // Copies that are not active are passed over; each active one is handed the same arrow, in list
  // order.
  for (auto& copy : _allExistingHO)
    if (copy && copy->isActive) copy->Hint(*hintArrow);
}

}  // namespace QEV
