#pragma once
// One builder per scene of the build.
namespace content::scenes {

// The start scene: empty; the libraries' start-up takes over from it.
void BuildInitScene();

// Registers one scene per value of the game's scene list (all but None), in
// the list's order, after the start scene. Until a scene has its own content
// its builder makes a single root object named after the scene.
void RegisterGameScenes();

}  // namespace content::scenes
