#pragma once
// How a scene switch hides the change: `Default` takes the project setting.
#include <cstdint>

#include "foundation/utils/EnumNames.h"

namespace QEV {

enum class TransitionMethod : int32_t { Default = 0, Tween = 1, None = 2 };

}  // namespace QEV

QEV_ENUM_NAMES(QEV::TransitionMethod, {QEV::TransitionMethod::Default, "Default"},
               {QEV::TransitionMethod::Tween, "Tween"}, {QEV::TransitionMethod::None, "None"});
