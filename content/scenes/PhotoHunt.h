#pragma once
// The photo-hunt scenes: one builder, each scene with its own level
// template, level number and time.
#include <string>

namespace content::scenes {

// Where the result panel's "NextButton" goes on.
inline constexpr const char* kPhotoNextScene = "Map";
// The map's numbers of the levels and the seconds they give.
inline constexpr int kFeesPhotoLevel = 6;
inline constexpr float kFeesPhotoTime = 60;
inline constexpr int kLandscapePhotoLevel = 10;
inline constexpr float kLandscapePhotoTime = 75;

struct PhotoHuntSetup {
  // The level template (content/templates/PhotoLevels.h).
  std::string level;
  // The level's number on the map.
  int levelNumber = 1;
  float timeForPlay = 60;
  // The camera pans over a landscape wider than the screen.
  bool pan = false;
};

inline constexpr float kPhotoPanSpeed = 1.5f;

// Layout (names):
//   Main Camera   tagged "MainCamera", orthographic size 5.4; for a
//                 landscape the pan between "BorderLeft" and "BorderRight"
//   Levels        parent of the level copy: its "Backdrop" and the things
//                 to photograph, each showing its sprite
//                 "Sprites/Photo/<name>" (the sprite is named <name>)
//   PhotoManager
//   PhotoUI       canvas with PhotoUIManager: TaskPanel (its picture
//                 "TaskPicture" shows the sprite of the thing asked for, so its
//                 sprite's name is the thing's name; the
//                 panel is scaled to 0 while hidden), Photo (the finished
//                 photo), Flash (its "White" shows for a moment), Timer
//                 (Fill, Arrow); nothing on it takes pointer hits
//   ResultPanel   the star panel; its "NextButton" goes to the map
void BuildPhotoHunt(const PhotoHuntSetup& setup);

}  // namespace content::scenes
