#pragma once
// A thing to find on a panorama. Its trigger collider meets the binoculars'
// view (tagged "Binoculars"): the thing is found once, its collider goes off
// and OnFocuse tells the panorama. Its first child is the point brought to
// the screen centre and carries the radar dot shown while it is unfound.
#include <string>

#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts2D.h"
#include "engine/render/SpriteRenderer.h"

namespace QEV {

class BinocularsObject : public engine::Component, public engine::IContactHandler2D {
 public:
  static constexpr const char* kViewTag = "Binoculars";

  engine::Ref<engine::Transform> Center;
  engine::Event<BinocularsObject*> OnFocuse;
  // The voice line played when it is found.
  std::string ViewedPhrase;

  void InitObject();
  // Found: collider off, OnFocuse raised; a second call does nothing.
  void View();
  // Can be found (collider on) unless it was found already.
  void ActivateObject();
  // The reaction to being found; gives the seconds it lasts.
  virtual float OnView();

  bool isViewed() const { return _isViewed; }
  engine::SpriteRenderer* radarDot() const { return _radarDot.get(); }

  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  void Awake() override { InitObject(); }

 private:
  engine::Ref<engine::SpriteRenderer> _radarDot;
  bool _isViewed = false;
  engine::Ref<engine::Collider2D> _collider;
};

}  // namespace QEV
