#pragma once
// The concrete dialogue panel component that scenes put on their panels.
#include "framework/ui/DialoguePanel.h"

namespace QEV::Linker {

class DialoguePanel final : public QEV::DialoguePanel {};

}  // namespace QEV::Linker
