/*
 * Makes the zeroed task record that finds are counted in, and turns a result into stars.
 */
#include "game/minigames/hiddenobjects/HOTypes.h"

namespace QEV {

LevelTask LevelTask::CountingCopy(const LevelTask& etalonTask) {
  LevelTask copy;
  copy.objectTasks.reserve(etalonTask.objectTasks.size());
  for (const HObjectTask& entry : etalonTask.objectTasks) copy.objectTasks.emplace_back(entry.type, 0);
  copy.timeValues = etalonTask.timeValues;
  copy.countCollectedValues = etalonTask.countCollectedValues;
  return copy;
}

// The tests run from best to worst and the first match wins. Times must stay strictly below a
// threshold: with 20 seconds for five stars, 19 earns five and 20 at most four. Counts need
// exactly the five-star value, or at least the four- or three-star one.
int LevelTask::GetResultStars(int value, ResultType type) const {
  if (type == ResultType::ByTime) {
    const ResultValues& t = timeValues;
    if (value < t.fiveStarsValue) return 5;
    if (value < t.fourStarsValue) return 4;
    if (value < t.threeStarsValue) return 3;
    if (value < t.twoStarsValue) return 2;
    return 1;
  }
  const ResultValues& c = countCollectedValues;
  if (value == c.fiveStarsValue) return 5;
  if (value >= c.fourStarsValue) return 4;
  if (value >= c.threeStarsValue) return 3;
  if (value < c.twoStarsValue) return 1;
  return 2;
}

HObjectTask* LevelTask::Find(HOType type) {
  for (HObjectTask& entry : objectTasks)
    if (entry.type == type) return &entry;
  return nullptr;
}

const HObjectTask* LevelTask::Find(HOType type) const { return const_cast<LevelTask*>(this)->Find(type); }

}  // namespace QEV
