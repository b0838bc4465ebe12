#pragma once
// The log-message event on the main thread: every log entry, with its
// message, stack trace and level, for tools that show the log in the game.
// Entries written on the main thread arrive at once; entries other threads
// wrote arrive at the start of the next frame, in the order written.
#include <functional>
#include <string>

#include "engine/core/Log.h"

namespace engine {

class LogMessages {
 public:
  LogMessages() = delete;
  using Handler = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;
  // Gives an id for removal.
  static int Add(Handler handler);
  static void Remove(int id);
  // Hands the entries queued by other threads to the handlers now (the
  // frame start does this).
  static void DeliverQueued();
};

}  // namespace engine
