#pragma once
// The binoculars level scenes: one builder, each scene with its own
// panoramas in play order.
#include <string>
#include <vector>

namespace content::scenes {

// The binoculars levels' number on the map and where their result panel goes on.
inline constexpr int kBinocularsLevel = 9;
inline constexpr const char* kBinocularsNextScene = "Map";

// Layout (names):
//   Main Camera     tagged "MainCamera", orthographic size 5.4, the blur (off)
//     BinocularsView  the view's trigger, tagged "Binoculars", at the centre
//     BinocularsMask  dark frame around the view's window
//   Levels          parent of the panorama copies
//   BinocularsManager
//   BinocularsUI    canvas: Progress (Found / Total), ResultCounter (icons),
//                   F1 (left) and F2 (right), each with its hidden "Finger"
//   ResultPanel     the star panel; its "NextButton" goes to the map
void BuildBinocularsLevel(const std::vector<std::string>& panoramas);

}  // namespace content::scenes
