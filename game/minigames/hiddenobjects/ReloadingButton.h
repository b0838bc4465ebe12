#pragma once
// The hint button: a tap asks for a hint when the button is ready and the
// level allows one, then the button cools down for `_reloadTime` seconds.
#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace QEV {

class ReloadingButton : public engine::Component {
 public:
  float _reloadTime = 5;
  engine::Event<> OnClick;

  void Reload();
  bool IsReloaded() const { return _isReloaded; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _backImage;
  engine::Ref<engine::Image> _questionImage;
  bool _isReloaded = false;
};

}  // namespace QEV
