#pragma once
// An external-link view on a scene object: registered while enabled, it
// raises OnExternalLinkShow or OnExternalLinkHide as other overlays come and go.
#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "framework/ui/components/IExternalLinkView.h"

namespace QEV {

class ExternalLinkComponent : public engine::Component, public IExternalLinkView {
 public:
  bool is_static = false;
  engine::Event<> OnExternalLinkShow;
  engine::Event<> OnExternalLinkHide;

  // For events bound in the scene: register or unregister like enabling and
  // disabling do.
  void CreateLink();
  void DestroyLink();

  bool IsStatic() const override { return is_static; }
  void Show(bool visible) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace QEV
