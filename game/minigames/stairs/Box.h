#pragma once
// The box a thrower carries and throws. It is in play from its throw until it
// is caught or drops below the screen; only a box in play can be caught or
// lost, once. Its object carries the tag "Toy" and a 2D collider.
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace QEV::Stairs {

class StairsLogic;

class Box : public engine::Component {
 public:
  static constexpr const char* kTag = "Toy";
  // Above this height the box flies in front of the scene.
  static constexpr float kFrontHeight = 2;
  static constexpr int kFrontOrder = 30;
  // A caught box goes behind the scene.
  static constexpr int kCaughtOrder = -200;
  static constexpr float kLostVoiceVolume = 1;

  engine::Ref<engine::SpriteRenderer> Sprite;
  // Played where a lost box leaves the screen.
  engine::Ref<engine::ParticleSystem> ParticleDust;

  // The father touched the box: counts a catch when it is in play.
  void CatchBox();
  // The box dropped out of the screen.
  void Fall();

  bool inPlay() const { return !_canFall; }
  // The throw puts it in play.
  void PutInPlay() { _canFall = false; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> _transformB;
  engine::Ref<StairsLogic> _manager;
  bool _canFall = true;
};

}  // namespace QEV::Stairs
