// "RateMeScene": the rate dialogue in a scene of its own, which the rate
// offer puts between a finished level and the scene that follows it.
#include "content/scenes/Scenes.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "promotion/rateme/RateMeModule.h"

namespace content::scenes {
namespace {

void BuildRateMeScene() {
  engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(5.4f);
  camera->SetBackgroundColor({0.56f, 0.83f, 0.96f, 1});
  if (const engine::Template* dialogue = engine::Resources::LoadTemplate(RateMePlugin::RateMeModule::panel_template))
    engine::Resources::Instantiate(*dialogue);
}

const SceneBuilder reg("RateMeScene", &BuildRateMeScene);

}  // namespace
}  // namespace content::scenes
