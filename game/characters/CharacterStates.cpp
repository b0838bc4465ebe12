/*
 * Turns a state into its registered name through the enum name table.
 */
#include "game/characters/CharacterStates.h"

namespace QEV {

std::string AnimationName(AnimatorState state) { return EnumToString(state); }

}  // namespace QEV
