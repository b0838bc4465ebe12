/*
 * Numbers the six places for a banner, plus Undefined, and gives each a name for the enum name
 * helpers.
 */
#pragma once
// Where a banner sits on the screen.
#include "foundation/utils/EnumNames.h"

namespace QEV {

enum class AdPosition : int {
  Top_Centered = 0,
  Top_Left = 1,
  Top_Right = 2,
  Bottom_Centered = 3,
  Bottom_Left = 4,
  Bottom_Right = 5,
  Undefined = 9,
};

}  // namespace QEV

// Stands outside the namespace, hence the full names; a new position needs an entry here too.
QEV_ENUM_NAMES(QEV::AdPosition, {QEV::AdPosition::Top_Centered, "Top_Centered"},
               {QEV::AdPosition::Top_Left, "Top_Left"}, {QEV::AdPosition::Top_Right, "Top_Right"},
               {QEV::AdPosition::Bottom_Centered, "Bottom_Centered"},
               {QEV::AdPosition::Bottom_Left, "Bottom_Left"}, {QEV::AdPosition::Bottom_Right, "Bottom_Right"},
               {QEV::AdPosition::Undefined, "Undefined"});
