#pragma once
// One builder per scene of the build.
namespace content::scenes {

// The start scene: empty; the libraries' start-up takes over from it.
void BuildInitScene();

}  // namespace content::scenes
