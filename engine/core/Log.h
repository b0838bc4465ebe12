#pragma once
// The engine log: levelled entries, a console sink, an event that every entry
// raises (the developer panel reads it) and a capture that tests read. Bytes
// of a message that are not UTF-8 are written as "\xNN" everywhere.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Exception;

// Debug: what a library or level writes for its own developer; below the
// console's default level, so a person running the game does not see it.
enum class LogType { Debug = -1, Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogEntry {
  LogType type = LogType::Info;
  std::string message;
  std::string stackTrace;
};

class Log {
 public:
  static void Debug(const std::string& message);
  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  // An exception entry: the exception's message with its stack trace below.
  static void Exception(const std::exception& e);
  static void Write(LogEntry entry);

  // Console output: entries below the level are not printed (still captured
  // and raised). Printing can be turned off altogether.
  static void SetConsoleLevel(LogType level);
  static void SetConsoleEnabled(bool enabled);

  using Listener = std::function<void(const LogEntry&)>;
  // Raised for every entry, on the thread that wrote it. Gives an id for removal.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

// Collects every entry written while it lives. Tests read `entries`.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<LogEntry> OfType(LogType type) const;
  // Entries whose message contains the text.
  int Count(const std::string& text) const;
  bool Contains(const std::string& text) const { return Count(text) > 0; }
  // Entries at warning level or above.
  std::vector<LogEntry> Problems() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int id_ = 0;
};

const char* ToString(LogType type);

}  // namespace engine
