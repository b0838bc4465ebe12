#pragma once
// The one builder of the story cutscene scenes: a camera, one inactive short
// object per row of the script (its animator on the scene's controller
// "Animators/<scene>"), the script component, and the skip button.
#include "engine/objects/SceneObject.h"
#include "game/cutscenes/StoryCutScene.h"

namespace content::scenes {

// The skip button's rectangle on the screen canvas, as anchor fractions
// (left, bottom, right, top): the top right corner.
inline constexpr engine::Vector4 kSkipButtonAnchors{0.84f, 0.82f, 0.97f, 0.96f};

void BuildCutScene(QEV::StoryCutScene& script);

template <class Script>
Script* BuildCutScene() {
  auto* script = engine::SceneObject::Create("CutScene")->AddComponent<Script>();
  BuildCutScene(*script);
  return script;
}

}  // namespace content::scenes
