#pragma once
// The concrete warning panel component that the "WarningPanel" template carries.
#include "framework/ui/WarningPanel.h"

namespace QEV::Linker {

class WarningPanel final : public QEV::WarningPanel {};

}  // namespace QEV::Linker
