#pragma once
// What the automatic player is asked to do, and the command-line options
// that say it (read by the player `ollop`).
#include <functional>
#include <string>

namespace autoplay {

// The game mode a child picks on the main menu.
enum class Mode { Easy, Hard };

// How the child plays: steadily, or clumsily (misses, waits, wrong taps),
// which every level must still end by its own rule.
enum class Style { Steady, Clumsy };

struct AutoplayOptions {
  bool enabled = false;
  Mode mode = Mode::Easy;
  Style style = Style::Steady;
  // Taps a cutscene's skip button instead of watching it to its end.
  bool skipCutscenes = false;
  // A scene name, a level number or "done-N"; empty: the whole game.
  std::string until;
  // The first level to play: the levels before it start open and starred.
  int fromLevel = 1;
  // Which of a group level's variants to tap on the map (1 to 3), as a child
  // picks one of the three pictures.
  int variant = 1;
  // Some autoplay option was given (they need --autoplay).
  bool tuned = false;
};

// A run that plays without a --frames given stops after this many frames
// (an hour simulated at 60 frames a second: the whole game, played
// clumsily, with room).
inline constexpr int kDefaultFrameLimit = 60 * 60 * 60;

enum class OptionRead { NotAutoplay, Taken, Bad };

// Reads `option` when it is one of the automatic player's; `value` takes the
// option's value from the command line (false, with the error set, when
// there is none). On Bad, `error` says why.
OptionRead ReadOption(const std::string& option, const std::function<bool(std::string&)>& value,
                      AutoplayOptions& options, std::string& error);
// Checks the options once all are read; false with a reason when they do
// not fit together.
bool CheckOptions(const AutoplayOptions& options, std::string& error);
// One line of the player's help: the option, then what it does and its
// default, in aligned columns.
std::string HelpLine(const std::string& option, const std::string& what);
// The help lines of these options.
std::string Usage();

}  // namespace autoplay
