// "NecessaryThings": packing for the trip. One thing at a time: the task
// panel shows the one to find, a tap sends it into the suitcase and the
// panel shows the next. A tap on another thing only earns a "not that one".
// Stars by the time taken; the game starts with the scene.
#include "content/scenes/HiddenObjectRoom.h"
#include "content/scenes/Scenes.h"

namespace content::scenes {
namespace {

using QEV::HOType;
using rooms::SpawnLayout;
using rooms::S;

constexpr QEV::ResultValues kSeconds{0, 80, 60, 45, 30};
constexpr QEV::ResultValues kFound{0, 2, 3, 4, 5};

QEV::LevelTask Task(std::vector<QEV::HObjectTask> entries) {
  return rooms::MakeTask(std::move(entries), kSeconds, kFound);
}

rooms::RoomLayout Layout() {
  rooms::RoomLayout room;
  room.name = "NecessaryThings";
  room.background = "Sprites/HiddenObjects/NecessaryThings";
  room.spawns = {SpawnLayout{{-6, -2.6f, 0}, {S}},        SpawnLayout{{-3.6f, 0.8f, 0}, {S}, 1, false, 1},
                 SpawnLayout{{-1.2f, -3.2f, 0}, {S}},     SpawnLayout{{1.2f, 1.8f, 0}, {S}},
                 SpawnLayout{{3.4f, -1.6f, 0}, {S}},      SpawnLayout{{6, 1.2f, 0}, {S}, 1, false, 2},
                 SpawnLayout{{-6.2f, 2.2f, 0}, {S}},      SpawnLayout{{8.4f, -1.5f, 0}, {S}, 1, true}};
  room.targets = {{4.6f, -3.6f, 0}};
  room.tasks = {Task({{HOType::ToothBrush, 1}, {HOType::ToothPaste, 1}, {HOType::Slippers, 1}, {HOType::Hat, 1},
                      {HOType::Glasses, 1}}),
                Task({{HOType::Nipple, 1}, {HOType::ToothBrush, 1}, {HOType::Slippers, 1}, {HOType::Glasses, 1},
                      {HOType::ToothPaste, 1}})};
  room.kinds = {HOType::Glasses, HOType::Hat, HOType::Nipple, HOType::Slippers, HOType::ToothBrush,
                HOType::ToothPaste};
  room.timeForPlay = 90;
  room.resultType = QEV::ResultType::ByTime;
  room.taskPanelType = QEV::TaskPanelType::One;
  room.isMakeCheckMark = false;
  return room;
}

void BuildNecessaryThings() { rooms::BuildPlainRoom(Layout(), 5); }

}  // namespace

static SceneBuilder necessaryThings("NecessaryThings", &BuildNecessaryThings);

}  // namespace content::scenes
