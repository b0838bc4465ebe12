#pragma once
// The hidden-object game's kinds, sizes and modes, and the task records that
// a room's level data is made of.
#include <cstdint>
#include <vector>

#include "foundation/utils/EnumNames.h"

namespace QEV {

// The kind of a hidden object; also the key of its task-panel cell.
enum class HOType : int32_t {
  Empty = 0,
  Apple = 1,
  Ball = 2,
  Banana = 3,
  CameraM = 4,
  CameraH = 5,
  Cube = 6,
  Cup = 7,
  Duck = 8,
  Fork = 9,
  Glasses = 10,
  Hat = 11,
  Money = 12,
  Nipple = 13,
  Orange = 14,
  OtherToy = 15,
  Pan = 16,
  Pineapple = 17,
  Pirate = 18,
  Plate = 19,
  Ring = 20,
  Slippers = 21,
  Spoon = 22,
  Tech = 23,
  ToothBrush = 24,
  ToothPaste = 25,
  Typewriter = 26,
  Vase = 27,
  WheelToy = 28,
};

enum class HOSize : int32_t { Small = 0, Medium = 1, Large = 2 };

// How an object is found: tapped, or dragged onto its target.
enum class GatherMode : int32_t { Tap = 0, Dragging = 1 };

// Stars by the seconds used, or by how much was found.
enum class ResultType : int32_t { ByTime = 0, ByCountCollected = 1 };

// One findable object at a time, two task rows, or one row with every kind.
enum class TaskPanelType : int32_t { One = 0, Dual = 1, Many = 2 };

// A value's name is the sprite sorting layer it selects.
enum class SLayer : int32_t { Default = 0, Intermediate = 1, UI = 2, Foreground = 3 };

// Star thresholds; the one-star value is never consulted.
struct ResultValues {
  int32_t oneStarValue = 0;
  int32_t twoStarsValue = 0;
  int32_t threeStarsValue = 0;
  int32_t fourStarsValue = 0;
  int32_t fiveStarsValue = 0;
};

// The game's own sorting record: a layer and an order inside it.
struct SortingLayer {
  SLayer layer = SLayer::Default;
  int32_t order = 0;
};

// How many objects of a kind a task asks for (in a running copy: how many
// were found).
class HObjectTask {
 public:
  HObjectTask() = default;
  HObjectTask(HOType kind, int32_t asked) : type(kind), count(asked) {}

  HOType type = HOType::Empty;
  int32_t count = 0;
};

// One of a room's alternative tasks with its star thresholds.
class LevelTask {
 public:
  LevelTask() = default;
  // The counting copy of a task: the same kinds in the same order, every
  // count 0, the same thresholds.
  static LevelTask CountingCopy(const LevelTask& etalonTask);

  // Stars (1 to 5) for `value`: seconds used for ByTime (fewer is better),
  // for ByCountCollected the task's entries less the copies left.
  int GetResultStars(int value, ResultType type) const;

  // The first entry of that kind, or null.
  HObjectTask* Find(HOType type);
  const HObjectTask* Find(HOType type) const;

  std::vector<HObjectTask> objectTasks;
  ResultValues timeValues;
  ResultValues countCollectedValues;
};

}  // namespace QEV

QEV_ENUM_NAMES(QEV::HOType, {QEV::HOType::Empty, "Empty"}, {QEV::HOType::Apple, "Apple"},
               {QEV::HOType::Ball, "Ball"}, {QEV::HOType::Banana, "Banana"}, {QEV::HOType::CameraM, "CameraM"},
               {QEV::HOType::CameraH, "CameraH"}, {QEV::HOType::Cube, "Cube"}, {QEV::HOType::Cup, "Cup"},
               {QEV::HOType::Duck, "Duck"}, {QEV::HOType::Fork, "Fork"}, {QEV::HOType::Glasses, "Glasses"},
               {QEV::HOType::Hat, "Hat"}, {QEV::HOType::Money, "Money"}, {QEV::HOType::Nipple, "Nipple"},
               {QEV::HOType::Orange, "Orange"}, {QEV::HOType::OtherToy, "OtherToy"}, {QEV::HOType::Pan, "Pan"},
               {QEV::HOType::Pineapple, "Pineapple"}, {QEV::HOType::Pirate, "Pirate"},
               {QEV::HOType::Plate, "Plate"}, {QEV::HOType::Ring, "Ring"}, {QEV::HOType::Slippers, "Slippers"},
               {QEV::HOType::Spoon, "Spoon"}, {QEV::HOType::Tech, "Tech"},
               {QEV::HOType::ToothBrush, "ToothBrush"}, {QEV::HOType::ToothPaste, "ToothPaste"},
               {QEV::HOType::Typewriter, "Typewriter"}, {QEV::HOType::Vase, "Vase"},
               {QEV::HOType::WheelToy, "WheelToy"});
QEV_ENUM_NAMES(QEV::SLayer, {QEV::SLayer::Default, "Default"}, {QEV::SLayer::Intermediate, "Intermediate"},
               {QEV::SLayer::UI, "UI"}, {QEV::SLayer::Foreground, "Foreground"});
