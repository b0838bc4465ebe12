// "SpecialThings": the food for the trip. Every kind is on the task panel at
// once; a tap on any of them counts. Stars by how many were found before the
// time ran out; the game starts with the scene.
#include "content/scenes/HiddenObjectRoom.h"
#include "content/scenes/Scenes.h"

namespace content::scenes {
namespace {

using QEV::HOType;
using rooms::SpawnLayout;
using rooms::S;
using rooms::M;

constexpr QEV::ResultValues kSeconds{0, 80, 60, 45, 30};
// Counted in entries: each task has five, one of them asking for two.
constexpr QEV::ResultValues kFound{0, 2, 3, 4, 5};

QEV::LevelTask Task(std::vector<QEV::HObjectTask> entries) {
  return rooms::MakeTask(std::move(entries), kSeconds, kFound);
}

rooms::RoomLayout Layout() {
  rooms::RoomLayout room;
  room.name = "SpecialThings";
  room.background = "Sprites/HiddenObjects/SpecialThings";
  room.spawns = {SpawnLayout{{-6.2f, -3, 0}, {S}},        SpawnLayout{{-4, 0.4f, 0}, {S}, 1, false, 1},
                 SpawnLayout{{-1.6f, -2.6f, 0}, {S, M}},  SpawnLayout{{0.4f, 1.8f, 0}, {S}},
                 SpawnLayout{{2.4f, -1, 0}, {S}, 1, false, 2}, SpawnLayout{{4.4f, 2, 0}, {S}},
                 SpawnLayout{{4.2f, -3.4f, 0}, {S}},      SpawnLayout{{6.2f, -0.6f, 0}, {S}},
                 SpawnLayout{{-6.4f, 2.4f, 0}, {S}},      SpawnLayout{{-8.4f, -0.8f, 0}, {S}, 1, true}};
  room.tasks = {Task({{HOType::Apple, 2}, {HOType::Banana, 1}, {HOType::Orange, 1}, {HOType::Spoon, 1},
                      {HOType::Plate, 1}}),
                Task({{HOType::Pineapple, 1}, {HOType::Apple, 1}, {HOType::Fork, 1}, {HOType::Orange, 2},
                      {HOType::Banana, 1}})};
  room.kinds = {HOType::Apple, HOType::Banana, HOType::Fork, HOType::Orange, HOType::Pineapple, HOType::Plate,
                HOType::Spoon};
  room.timeForPlay = 60;
  room.resultType = QEV::ResultType::ByCountCollected;
  return room;
}

void BuildSpecialThings() { rooms::BuildPlainRoom(Layout(), 7); }

}  // namespace

static SceneBuilder specialThings("SpecialThings", &BuildSpecialThings);

}  // namespace content::scenes
