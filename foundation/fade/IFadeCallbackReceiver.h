#pragma once
// What must react to the shared fade: the screen starts to go dark, or has
// become fully visible again (the small banner hides while it is dark).
namespace QEV {

class IFadeCallbackReceiver {
 public:
  virtual ~IFadeCallbackReceiver() = default;

  virtual void OnScreenBeganToGetDark() = 0;
  virtual void OnScreenBecameFullyVisible() = 0;

  // The receiver's own equality, which the receiver list uses to refuse
  // duplicates and to remove: the same object unless a receiver says more
  // (a banner lifecycle counts every object of its class as the same).
  virtual bool Equals(const IFadeCallbackReceiver& other) const { return this == &other; }

 protected:
  IFadeCallbackReceiver() = default;
  IFadeCallbackReceiver(const IFadeCallbackReceiver&) = default;
  IFadeCallbackReceiver& operator=(const IFadeCallbackReceiver&) = default;
};

}  // namespace QEV
