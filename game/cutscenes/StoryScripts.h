#pragma once
// The seven story cutscenes, one table each, and the routing of the last two
// to the level the child picked on the map.
#include <vector>

#include "framework/scenes/Scenes.h"
#include "game/cutscenes/StoryScript.h"

namespace QEV::StoryScripts {

const StoryScript& Stairs();
const StoryScript& NecessaryThings();
const StoryScript& FeesPhoto();
const StoryScript& SpecialThings();
const StoryScript& Trip();
const StoryScript& Binoculars();
const StoryScript& LandscapePhoto();

// In the order of the scene list.
const std::vector<const StoryScript*>& All();

// The level scene for a saved "RewardLevel"; None for a value that routes
// nowhere.
Scenes RewardLevelScene(int rewardLevel);

}  // namespace QEV::StoryScripts
