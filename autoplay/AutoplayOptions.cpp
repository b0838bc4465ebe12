#include "autoplay/AutoplayOptions.h"

#include "autoplay/Goal.h"

namespace autoplay {

OptionRead ReadOption(const std::string& a, const std::function<bool(std::string&)>& value,
                      AutoplayOptions& options, std::string& error) {
  std::string v;
  if (a == "--autoplay") {
    options.enabled = true;
    return OptionRead::Taken;
  }
  if (a == "--skip-cutscenes") {
    options.skipCutscenes = true;
  } else if (a == "--autoplay-mode") {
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
    if (v.empty() || !ParseGoal(v, 1, error)) {
      if (error.empty()) error = "--autoplay-until takes a scene name or a level from 1";
      return OptionRead::Bad;
    }
    options.until = v;
  } else if (a == "--autoplay-from") {
    if (!value(v)) return OptionRead::Bad;
    const int level = NumberAfter("", v);
    if (level < 1 || level > 1000) {
      error = "--autoplay-from takes a level from 1 to 1000";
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
  if (options.tuned && !options.enabled) {
    error = "--autoplay-mode, --autoplay-style, --autoplay-until, --autoplay-from, --autoplay-variant and --skip-cutscenes need --autoplay";
    return false;
  }
  return true;
}

std::string Usage() {
  return "             [--autoplay [--autoplay-mode easy|hard] [--autoplay-style steady|clumsy]\n"
         "                         [--autoplay-until SCENE_OR_LEVEL]\n"
         "                         [--autoplay-from LEVEL] [--autoplay-variant 1|2|3] [--skip-cutscenes]]\n";
}

}  // namespace autoplay
