#pragma once
// The game's names for its audio groups; the values are the group indexes of
// the project settings.
namespace QEV::Audio {

enum class StreamGroup : int { FX = 0, VOICE = 1, MUSIC = 2 };

}  // namespace QEV::Audio
