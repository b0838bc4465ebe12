/*
 * Registers a builder under the name "WarningPanel" that fills a UI root with a panel whose
 * references are already wired. A helper makes each inactive child and hands back its component,
 * which the builder stores in the panel's fields. A small predicate then reads which parts the
 * code under test has switched on.
 */
#pragma once
// A "WarningPanel" template with every part the panel references, each part
// hidden, for tests of the panel and of its users.
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/settings/LinkerWarningPanel.h"

namespace testsupport {

template <class T>
T* AddHiddenPart(engine::SceneObject& root, const char* name) {
  engine::SceneObject* part = engine::SceneObject::CreateUI(name);
  part->transform().SetParent(&root.transform(), false);
  part->SetActive(false);
  // The part is already inactive here, so set-up that the component does on activation waits until
  // the part is shown.
  return part->AddComponent<T>();
}

inline void RegisterWarningPanelTemplate(bool withIndicator = true) {
  engine::Resources::RegisterTemplate({"WarningPanel",
                                       [withIndicator](engine::SceneObject& root) {
                                         root.AddComponent<engine::Image>();
                                         auto* panel = root.AddComponent<QEV::Linker::WarningPanel>();
                                         panel->panel = engine::Ref<engine::RectTransform>(root.rectTransform());
                                         panel->tigle_text = AddHiddenPart<engine::Text>(root, "Title");
                                         panel->warning_text = AddHiddenPart<engine::Text>(root, "Message");
                                         panel->toggle = AddHiddenPart<engine::Toggle>(root, "Toggle");
                                         // The label hangs under the toggle and is not switched
                                         // off itself, so it appears together with the toggle.
                                         // Shown() reads an object's own flag, so for toggle_text
                                         // it gives true even while the toggle above it is hidden.
                                         engine::SceneObject* label = engine::SceneObject::CreateUI("Label");
                                         label->transform().SetParent(&panel->toggle->transform(), false);
                                         panel->toggle_text = label->AddComponent<engine::Text>();
                                         panel->image = AddHiddenPart<engine::Image>(root, "Image");
                                         // With false the field stays unset, which gives tests a
                                         // panel that has no indicator at all rather than a hidden
                                         // one.
                                         if (withIndicator)
                                           panel->process_indicator =
                                               AddHiddenPart<engine::Image>(root, "ProcessIndicator");
                                         panel->accept_button = AddHiddenPart<engine::Button>(root, "Accept");
                                         panel->cancel_button = AddHiddenPart<engine::Button>(root, "Cancel");
                                       },
                                       true, true});
}

// The shown state of a part of the panel.
inline bool Shown(const engine::Component* part) { return part && part->gameObject().activeSelf(); }

}  // namespace testsupport
