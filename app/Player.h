#pragma once
// Options and boot of the player `ollop`.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/AutoplayOptions.h"
#include "engine/core/Log.h"

namespace ollop {

struct PlayerOptions {
  int frames = 120;
  float delta = 1.0f / 60.0f;
  bool realtime = false;
  std::string dataDir;  // empty: the per-user default
  engine::LogType logLevel = engine::LogType::Info;
  unsigned long long seed = 1;
  std::string platform;  // empty: the desktop
  std::string captureDir;  // empty: no captures
  // A desktop window in real time (until it is closed, unless frames are given).
  bool window = false;
  std::string server;  // empty: the maker's servers from the settings
  // After this frame the process stops itself (SIGSTOP, its output flushed)
  // for a test or a debugger to take it from there; 0: never.
  int stopAtFrame = 0;
  // --launch-intent: the game was opened from a notification with this
  // launch-intent content (Android); empty: opened as usual.
  std::string launchIntent;
  autoplay::AutoplayOptions autoplay;  // --autoplay: frames is the limit of the run
  // For tools that time the frames (the benchmark): called after each
  // frame's World::Step with its wall time, before anything else looks.
  std::function<void(std::chrono::nanoseconds step)> afterStep;
  bool help = false;
};

// Parses the command line; gives an error text for a bad option.
std::optional<PlayerOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

// Boots the engine with the content, runs start-up, loads the build's first
// scene and runs the frames. Gives the process exit code: 1, with one error
// line, when the data folder cannot be made or written, or there is none (no
// --data-dir, XDG_DATA_HOME or HOME).
int Play(const PlayerOptions& options);

int RunPlayer(int argc, char** argv);

}  // namespace ollop
