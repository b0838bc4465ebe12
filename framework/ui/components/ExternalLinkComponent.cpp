/*
 * Enabling and disabling register and unregister the component with ExternalLinksManager, whose
 * wrapper calls Show to raise the matching event.
 */
#include "framework/ui/components/ExternalLinkComponent.h"

#include "framework/ui/components/ExternalLinksManager.h"

namespace QEV {

// Repeated calls are harmless: the manager reuses the existing wrapper.
void ExternalLinkComponent::CreateLink() { ExternalLinksManager::AddLink(this); }

void ExternalLinkComponent::DestroyLink() { ExternalLinksManager::DeleteLink(this); }

void ExternalLinkComponent::Show(bool visible) {
  if (visible) {
    OnExternalLinkShow.Invoke();
  } else {
    OnExternalLinkHide.Invoke();
  }
}

void ExternalLinkComponent::OnEnable() { CreateLink(); }

void ExternalLinkComponent::OnDisable() { DestroyLink(); }

}  // namespace QEV
