#pragma once
// Something on screen that leads out of the app (a store badge, a web link).
// Such views hide while another overlay is up, through ExternalLinksManager.

namespace QEV {

class IExternalLinkView {
 public:
  virtual ~IExternalLinkView() = default;

  // A static view stays low in the overlay stack (order -1000): any other
  // overlay hides it. Others take a place on top.
  virtual bool IsStatic() const = 0;
  virtual void Show(bool visible) = 0;
};

}  // namespace QEV
