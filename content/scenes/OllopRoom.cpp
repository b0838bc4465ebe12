// "OllopRoom": the brand character's room. The host plays the intro, Ollop
// talks, then the child finds five toys: by tapping them (easy set-up) or by
// dragging them into the baskets (hard set-up). Two toys may hide under a
// cushion and a cloth, which a tap takes away first.
#include "content/scenes/HiddenObjectRoom.h"
#include "content/scenes/Scenes.h"
#include "game/minigames/hiddenobjects/RoomHosts.h"

namespace content::scenes {
namespace {

using QEV::HOType;
using rooms::SpawnLayout;
using rooms::S;
using rooms::M;
using rooms::L;

constexpr QEV::ResultValues kSeconds{0, 110, 90, 70, 50};
constexpr QEV::ResultValues kFound{0, 2, 3, 4, 5};

QEV::LevelTask Task(std::vector<QEV::HObjectTask> entries) {
  return rooms::MakeTask(std::move(entries), kSeconds, kFound);
}

rooms::RoomLayout Layout() {
  rooms::RoomLayout room;
  room.name = "OllopRoom";
  room.background = "Sprites/HiddenObjects/OllopRoom";
  room.spawns = {SpawnLayout{{-6, -3.2f, 0}, {S}},
                 SpawnLayout{{-3.5f, -1, 0}, {S}},
                 SpawnLayout{{-1, -3.4f, 0}, {S, M}},
                 SpawnLayout{{0.5f, 0.5f, 0}, {S}, 1, false, 1},
                 SpawnLayout{{3, -2.5f, 0}, {S}},
                 SpawnLayout{{5.5f, 0, 0}, {S, M, L}},
                 SpawnLayout{{-5, 1.2f, 0}, {S}, 1, false, 2},
                 SpawnLayout{{2.2f, 2.2f, 0}, {S}},
                 SpawnLayout{{4.4f, -3.9f, 0}, {S}},
                 SpawnLayout{{8.4f, -2, 0}, {S}, 1, true},
                 SpawnLayout{{-8.4f, 2, 0}, {S}, 1, true}};
  room.targets = {{-5.8f, 2.9f, 0}, {5.8f, 2.9f, 0}};
  room.tasks = {Task({{HOType::Ball, 1}, {HOType::Cube, 1}, {HOType::Duck, 1}, {HOType::Pirate, 1}, {HOType::WheelToy, 1}}),
                Task({{HOType::Hat, 1}, {HOType::OtherToy, 1}, {HOType::Ball, 1}, {HOType::Duck, 1}, {HOType::Cube, 1}})};
  room.kinds = {HOType::Ball, HOType::Cube, HOType::Duck, HOType::Hat, HOType::OtherToy, HOType::Pirate, HOType::WheelToy};
  room.timeForPlay = QEV::OllopRoomLogic::kEasyTime;
  room.resultType = QEV::ResultType::ByCountCollected;
  return room;
}

void BuildOllopRoom() {
  const rooms::HostedRoom built = rooms::BuildHostedRoom(Layout(), 1, false);
  auto* host = built.host->AddComponent<QEV::OllopRoomLogic>();
  host->_levelManager = built.manager;
  host->_shortAnimator = built.intro;
  host->_gameCanvas = &built.hud->gameObject();
  built.host->SetActive(true);
}

}  // namespace

static SceneBuilder ollopRoom("OllopRoom", &BuildOllopRoom);

}  // namespace content::scenes
