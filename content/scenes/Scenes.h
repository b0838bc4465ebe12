#pragma once
// One builder per scene of the build.
#include <functional>
#include <string>

namespace content::scenes {

// The start scene: empty; the libraries' start-up takes over from it.
void BuildInitScene();

// Registers one scene per value of the game's scene list (all but None), in
// the list's order, after the start scene. A scene with content of its own
// has a builder registered through SceneBuilder; the others get a single root
// object named after the scene.
void RegisterGameScenes();

// Declares the builder of one game scene, from its own file:
//   static content::scenes::SceneBuilder map("Map", &BuildMap);
struct SceneBuilder {
  SceneBuilder(const std::string& scene, std::function<void()> build);
};

}  // namespace content::scenes
