#pragma once
// A full-screen sprite that dips the screen: `Fade` takes its alpha to 1 and
// back to 0, each way in the given time. The last one created is `Instance`
// until it is destroyed.
#include "engine/objects/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace QEV {

class Fader : public engine::Component {
 public:
  // The last fader created that is still alive, else null.
  static Fader* Instance() { return instance_.get(); }

  void Fade(float speedfade);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::SpriteRenderer* Sprite();

  static inline engine::Ref<Fader> instance_;
  engine::Ref<engine::SpriteRenderer> _sprite;
};

}  // namespace QEV
