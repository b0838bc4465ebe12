#pragma once
// Lets any scene object take part in the ordered overlay views: enabled, it
// joins the stack with its order; disabled or destroyed, it leaves. The
// manager shows and hides the object, and those changes of its own do not
// count as the component being enabled or disabled by other code.
#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "foundation/views/IOrderedView.h"

namespace QEV {

class OrderedSceneObject : public engine::Component, public IOrderedView {
 public:
  int order = 0;
  // Set while the manager shows or hides the object.
  bool ignoreNext = false;
  // Raised when the manager shows or hides the object. A listener that
  // throws is logged under "OrderedSceneObject"; later ones miss that call.
  engine::Event<> OnShown;
  engine::Event<> OnHide;

  void OnVisibilityChanged(bool visible) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace QEV
