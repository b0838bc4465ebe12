// "DadRoom": the father's room. The host plays the intro, Ollop says two
// lines while the game already runs, and the child taps the father's things
// that the task panel shows (one kind twice in one of the tasks), some under
// a cushion or a cloth that a tap takes away first. Stars by the time taken.
#include "content/scenes/HiddenObjectRoom.h"
#include "content/scenes/Scenes.h"
#include "game/minigames/hiddenobjects/RoomHosts.h"

namespace content::scenes {
namespace {

using QEV::HOType;
using rooms::SpawnLayout;
using rooms::S;
using rooms::M;

constexpr QEV::ResultValues kSeconds{0, 80, 60, 45, 30};
// Counted in entries: all of a task's entries found is the five-star value.
QEV::LevelTask Task(std::vector<QEV::HObjectTask> entries) {
  const int all = static_cast<int>(entries.size());
  return rooms::MakeTask(std::move(entries), kSeconds, {0, 2, 3, 4, all});
}

rooms::RoomLayout Layout() {
  rooms::RoomLayout room;
  room.name = "DadRoom";
  room.background = "Sprites/HiddenObjects/DadRoom";
  room.spawns = {SpawnLayout{{-6.2f, -2.8f, 0}, {S}},
                 SpawnLayout{{-4, 0.6f, 0}, {S}, 1, false, 1},
                 SpawnLayout{{-1.8f, -3.2f, 0}, {S}},
                 SpawnLayout{{0, 1.6f, 0}, {S, M}},
                 SpawnLayout{{1.8f, -1.2f, 0}, {S}, 1, false, 2},
                 SpawnLayout{{4, 2, 0}, {S}},
                 SpawnLayout{{4.2f, -3.4f, 0}, {S}},
                 SpawnLayout{{6.4f, 0.2f, 0}, {S, M}},
                 SpawnLayout{{-6.4f, 2.4f, 0}, {S}},
                 SpawnLayout{{8.5f, 1, 0}, {S}, 1, true},
                 SpawnLayout{{-8.5f, -1, 0}, {S}, 1, true}};
  room.tasks = {Task({{HOType::Glasses, 1}, {HOType::Money, 2}, {HOType::CameraM, 1}, {HOType::Cup, 1}, {HOType::Tech, 1}}),
                Task({{HOType::Typewriter, 1}, {HOType::Pan, 1}, {HOType::Glasses, 1}, {HOType::Money, 1},
                      {HOType::Cup, 1}, {HOType::CameraM, 1}})};
  room.kinds = {HOType::CameraM, HOType::Cup, HOType::Glasses, HOType::Money, HOType::Pan, HOType::Tech,
                HOType::Typewriter};
  room.timeForPlay = 90;
  room.resultType = QEV::ResultType::ByTime;
  return room;
}

void BuildDadRoom() {
  const rooms::HostedRoom built = rooms::BuildHostedRoom(Layout(), 3, true);
  auto* host = built.host->AddComponent<QEV::DadRoomLogic>();
  host->_levelManager = built.manager;
  host->_animator = built.intro;
  host->_gameCanvas = &built.hud->gameObject();
  built.host->SetActive(true);
}

}  // namespace

static SceneBuilder dadRoom("DadRoom", &BuildDadRoom);

}  // namespace content::scenes
