#pragma once

namespace PromoPlugin {

// Something on the promo strip that moves at the speed the panel hands out.
class IMovable {
 public:
  virtual ~IMovable() = default;
  virtual void SetSpeed(float speed) = 0;
};

}  // namespace PromoPlugin
