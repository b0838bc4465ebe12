/*
 * Sound, colour and starting scale are set at once; then the star turns for 1 second and grows for
 * 0.3. Only the growth is awaited, so the turn is still under way when the routine normally ends.
 */
#include "game/pieces/StarPopIn.h"

#include "audio/AudioController.h"
#include "engine/objects/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace QEV {

namespace tw = engine::tween;

engine::Routine PopInStar(engine::Transform& star, float scale) {
  Audio::AudioController::PlaySound(kStarSound, Audio::StreamGroup::FX, 1.0f, false);
  if (auto* image = star.gameObject().GetComponent<engine::Image>()) image->SetColor(engine::Color::white());
  star.SetLocalScale({0.1f, 0.1f, 0.1f});

  const engine::Vector3 local = star.localEulerAngles();
  // Taken before the star is turned over, since the next two lines overwrite the angles it must
  // return to.
  const engine::Vector3 rotation{local.x, local.y, star.rotationZ()};
  star.SetLocalEulerAngles({0, 0, local.z});
  star.SetRotationZ(180);
  tw::Rotate(star, rotation, 1.0f);

  // Both tweens belong to the star: when it goes, the wait ends with them.
  const tw::Tween grow = tw::Scale(star, engine::Vector3{scale, scale, 0}, 0.3f).SetEase(tw::Ease::OutElastic);
  co_await engine::WaitWhile{[grow] { return grow.IsActive(); }};
}

}  // namespace QEV
