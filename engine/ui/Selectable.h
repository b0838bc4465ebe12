#pragma once
// The base of UI controls that react to taps: a switch for the control
// itself, the way it shows its state, and the graphic that shows it.
#include "engine/objects/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  Transition transition() const { return transition_; }
  void SetTransition(Transition transition) { transition_ = transition; }
  Ref<Graphic> targetGraphic() const { return targetGraphic_; }
  void SetTargetGraphic(Ref<Graphic> graphic) { targetGraphic_ = graphic; }

  // Interactable itself and not locked by an enabled canvas group above.
  bool IsInteractable() const;

 protected:
  Selectable() = default;
  // What a tap needs: active and enabled, and interactable.
  bool AcceptsPress() const { return isActiveAndEnabled() && IsInteractable(); }

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  Ref<Graphic> targetGraphic_;
};

}  // namespace engine
