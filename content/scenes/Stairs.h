#pragma once
// "Stairs": two children throw boxes down the stairs in turn; the father
// walks below while a finger is held on the left or right half of the screen
// and catches the boxes he touches. Layout (world units, camera at the
// origin, 5 units above and below):
//   Main Camera                 tagged "MainCamera"
//   StairsLogic                 tagged "GameController"
//   Backdrop, Floor, Landing, Step1..4   the scene, behind the play
//   StackBox1..13               the stack on the landing, StackBox1 (top) taken first
//   ChildOne, ChildTwo          the throwers at x -2.2 and 2.2, y 2.8, each
//     Box                       tagged "Toy": trigger collider, kinematic body
//   TakePositionOne/Two, ThrowPositionOne/Two
//   Dust1, Dust2                the dust of a lost box
//   Dad                         at (0, -3.2): trigger collider 1.6 x 2.0
//   FingerLeft, FingerRight     the hints
//   StairsHUD                   canvas: Counter (CatchedText, NeedText) top left, StarsRow top right
//   ResultPanel                 the level's result panel
namespace content::scenes {

inline constexpr int kStairsLevel = 4;
inline constexpr const char* kStairsNextScene = "Map";
inline constexpr int kStairsBoxes = 13;
inline constexpr int kStairsNeedToCatch = 10;

void BuildStairs();

}  // namespace content::scenes
