#pragma once
// What the hidden-object rooms share: the camera, the fader, the HUD canvas
// (task panel, timer, hint button, result panel), the registered templates
// of the hidden objects and of a room's level, and the manager with its
// database.
//
// Layout: the camera shows y -5.4..5.4 (x -9.6..9.6 on 16:9, -7.2..7.2 on
// 4:3). Spawns beyond x ±7 exist only for wide screens. The task panel runs
// along the top of the screen, the hint button sits in the bottom-right
// corner, the timer in the top-left one.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/objects/SceneObject.h"
#include "game/minigames/hiddenobjects/HOManager.h"
#include "game/minigames/hiddenobjects/HOTypes.h"
#include "game/minigames/hiddenobjects/UIManager.h"

namespace content::scenes::rooms {

// The sizes, short, for the spawn tables.
inline constexpr QEV::HOSize S = QEV::HOSize::Small;
inline constexpr QEV::HOSize M = QEV::HOSize::Medium;
inline constexpr QEV::HOSize L = QEV::HOSize::Large;

struct SpawnLayout {
  engine::Vector3 at;
  std::vector<QEV::HOSize> sizes;
  float scale = 1;
  bool forWidescreen = false;
  // 0: open; 1: under a cushion that jumps away; 2: under a cloth that
  // flies off to the top.
  int cover = 0;
};

struct RoomLayout {
  std::string name;  // the level template is "HiddenObjects/<name>Level"
  std::string background;
  std::vector<SpawnLayout> spawns;
  std::vector<engine::Vector3> targets;
  std::vector<QEV::LevelTask> tasks;
  int timeForPlay = 120;
  QEV::ResultType resultType = QEV::ResultType::ByTime;
  QEV::TaskPanelType taskPanelType = QEV::TaskPanelType::Many;
  QEV::GatherMode gatherMode = QEV::GatherMode::Tap;
  bool isFadeIcon = true;
  bool isMakeCheckMark = true;
  bool flyToTarget = false;
  // Every kind the tasks name.
  std::vector<QEV::HOType> kinds;
};

// A task of the room with its star thresholds (seconds, objects found).
QEV::LevelTask MakeTask(std::vector<QEV::HObjectTask> entries, QEV::ResultValues timeValues,
                        QEV::ResultValues countCollectedValues);

// Registers the room's level template and the templates of its kinds.
void RegisterRoomTemplates(const RoomLayout& room);

// The camera (with the 2D raycaster that dragging needs), the room picture
// and the fader.
void AddRoomBasics(const RoomLayout& room);

// The HUD canvas with the UIManager, named "HUD"; the result panel goes on
// to `nextScene` and is that of level `levelNumber`.
QEV::UIManager* AddHud(int levelNumber, const std::string& nextScene);

// The manager under `parent` (the scene root when null) with the room's
// database and level template kept inactive beside it, and the hint button
// it nudges.
QEV::HOManager* AddManager(const RoomLayout& room, engine::Transform* parent, bool autoLoad, QEV::UIManager& hud);

// A room with a host: everything but the host component. The host object
// "<name>Logic" is inactive, its first child "Game" (inactive) holds the
// manager and the brand character; the intro "Short" plays
// "Animators/<name>Short"; the HUD stays hidden until the host shows it.
// The caller adds and wires its host, then activates `host`.
struct HostedRoom {
  engine::SceneObject* host = nullptr;
  QEV::HOManager* manager = nullptr;
  QEV::UIManager* hud = nullptr;
  engine::Animator* intro = nullptr;
};
HostedRoom BuildHostedRoom(const RoomLayout& room, int levelNumber, bool autoLoad);

// A room without a host: the manager starts the game by itself with the
// scene, the HUD shows from the start.
QEV::HOManager* BuildPlainRoom(const RoomLayout& room, int levelNumber);

}  // namespace content::scenes::rooms
