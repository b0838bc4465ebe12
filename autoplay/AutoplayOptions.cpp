/*
 * Turns the automatic player's command-line arguments into AutoplayOptions and builds their help
 * text. ReadOption handles one argument at a time and asks `value` only for options that take one.
 * CheckOptions must come after the last argument, because --autoplay may follow the options that
 * need it. The level limit in the checks and in the help comes from the same constant.
 */
#include "autoplay/AutoplayOptions.h"

#include "autoplay/Goal.h"

namespace autoplay {

OptionRead ReadOption(const std::string& a, const std::function<bool(std::string&)>& value,
                      AutoplayOptions& options, std::string& error) {
  std::string v;
  if (a == "--autoplay") {
    options.enabled = true;
    // Returns before `tuned` is set, so --autoplay is not counted among the options that need it;
    // the other accepted ones reach the assignment at the end.
    return OptionRead::Taken;
  }
  if (a == "--skip-cutscenes") {
    options.skipCutscenes = true;
  } else if (a == "--autoplay-mode") {
    // When the value is absent, `value` has already set the error, so Bad goes back without
    // another message.
    if (!value(v)) return OptionRead::Bad;
    if (v == "easy") {
      options.mode = Mode::Easy;
    } else if (v == "hard") {
      options.mode = Mode::Hard;
    } else {
      error = "--autoplay-mode takes easy or hard";
      return OptionRead::Bad;
    }
  } else if (a == "--autoplay-style") {
    if (!value(v)) return OptionRead::Bad;
    if (v == "steady") {
      options.style = Style::Steady;
    } else if (v == "clumsy") {
      options.style = Style::Clumsy;
    } else {
      error = "--autoplay-style takes steady or clumsy";
      return OptionRead::Bad;
    }
  } else if (a == "--autoplay-until") {
    if (!value(v)) return OptionRead::Bad;
    // Level 1 stands in for the first level, since --autoplay-from may still follow;
    // Autoplayer::Start parses the goal again with the real one and looks a scene up in the build.
    // An empty value is refused because an empty `until` means the whole game.
    if (v.empty() || !ParseGoal(v, 1, error)) {
      if (error.empty()) error = "--autoplay-until takes a level, done-N or a scene name";
      return OptionRead::Bad;
    }
    options.until = v;
  } else if (a == "--autoplay-from") {
    if (!value(v)) return OptionRead::Bad;
    const int level = NumberAfter("", v);
    // Both bounds are allowed values. On a refusal options.fromLevel keeps what it had.
    if (level < 1 || level > kFurthestPlayableLevel) {
      error = "--autoplay-from takes a level from 1 to " + std::to_string(kFurthestPlayableLevel);
      return OptionRead::Bad;
    }
    options.fromLevel = level;
  } else if (a == "--autoplay-variant") {
    if (!value(v)) return OptionRead::Bad;
    const int variant = NumberAfter("", v);
    if (variant < 1 || variant > 3) {
      error = "--autoplay-variant takes 1, 2 or 3";
      return OptionRead::Bad;
    }
    options.variant = variant;
  } else {
    return OptionRead::NotAutoplay;
  }
  options.tuned = true;
  return OptionRead::Taken;
}

bool CheckOptions(const AutoplayOptions& options, std::string& error) {
  // "--autoplay-mode hard" alone is refused rather than ignored; with --autoplay before or after
  // it, it passes.
  if (options.tuned && !options.enabled) {
    error = "--autoplay-mode, --autoplay-style, --autoplay-until, --autoplay-from, --autoplay-variant and --skip-cutscenes need --autoplay";
    return false;
  }
  return true;
}

std::string HelpLine(const std::string& option, const std::string& what) {
  constexpr size_t kOptionColumn = 34;
  std::string line = "  " + option;
  // "  --autoplay" has 12 characters and gets 22 spaces; a text of 34 or more gets two, so the
  // option and its description never touch.
  line += line.size() < kOptionColumn ? std::string(kOptionColumn - line.size(), ' ') : "  ";
  return line + what + "\n";
}

std::string Usage() {
  const std::string levels = std::to_string(kFurthestPlayableLevel);
  return HelpLine("--autoplay",
                  "the automatic player plays as a child would; by default the whole game (off by default)") +
         HelpLine("--autoplay-mode easy|hard", "the mode the child picks on the main menu (easy by default)") +
         HelpLine("--autoplay-style steady|clumsy",
                  "a steady child, or one that misses, waits and taps wrong things now and then (steady by default)") +
         HelpLine("--autoplay-until GOAL", "a scene name, a level N from 1 to " + levels +
                                               " (arriving in it) or done-N (level N played, the map back) "
                                               "(the whole game by default)") +
         HelpLine("--autoplay-from LEVEL",
                  "stores the levels before LEVEL (1 to " + levels + ") as open and starred first (1 by default)") +
         HelpLine("--autoplay-variant 1|2|3",
                  "which of a group level's three variants the child taps on the map (1 by default)") +
         HelpLine("--skip-cutscenes", "taps a cutscene's skip button instead of watching it (off by default)");
}

}  // namespace autoplay
