/*
 * Passes each log entry to the console and to the registered listeners. The level methods and
 * Exception all end in Write, which makes the text valid UTF-8, copies the listeners and console
 * settings under the state mutex, then prints and calls out with that mutex released. LogCapture
 * is itself a listener: it registers on construction, stores entries under its own mutex and
 * leaves on destruction.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

#include "engine/core/Exception.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  LogType consoleLevel = LogType::Info;
  bool consoleEnabled = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogType type) {
  switch (type) {
    case LogType::Debug: return "debug";
    case LogType::Info: return "info";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    case LogType::Exception: return "exception";
  }
  return "?";
}

void Log::Debug(const std::string& message) { Write({LogType::Debug, message, {}}); }
void Log::Info(const std::string& message) { Write({LogType::Info, message, {}}); }
void Log::Warning(const std::string& message) { Write({LogType::Warning, message, {}}); }
void Log::Error(const std::string& message) { Write({LogType::Error, message, {}}); }

void Log::Exception(const std::exception& e) {
  // Engine exceptions bring their own message and stack trace; any other gets its type name in
  // front, since it has no trace to tell its origin.
  if (auto* ours = dynamic_cast<const engine::Exception*>(&e)) {
    Write({LogType::Exception, ours->Message(), ours->StackTrace()});
  } else {
    Write({LogType::Exception, ExceptionTypeName(e) + ": " + e.what(), {}});
  }
}

void Log::Write(LogEntry entry) {
  // Messages quote answers, files and names from outside: what leaves the log
  // (console, listeners, captures) is UTF-8 all the same.
  for (std::string* text : {&entry.message, &entry.stackTrace})
    if (!utf8::IsValid(*text)) *text = utf8::EscapeInvalid(*text);
  std::vector<Listener> listeners;
  bool print = false;
  {
    LogState& state = State();
    // Held only while copying: the mutex is not recursive, so a listener that logs or changes the
    // listener list would deadlock if it were called under the lock.
    std::lock_guard lock(state.mutex);
    for (auto& [id, listener] : state.listeners) listeners.push_back(listener);
    // The comparison relies on LogType running from least to most severe.
    print = state.consoleEnabled && entry.type >= state.consoleLevel;
  }
  if (print) {
    // Info and below go to stdout as bare text, the rest to stderr with a tag, such as "[warning]
    // low disk".
    const bool plain = entry.type <= LogType::Info;
    FILE* out = plain ? stdout : stderr;
    if (plain) {
      std::fprintf(out, "%s\n", entry.message.c_str());
    } else {
      std::fprintf(out, "[%s] %s\n", ToString(entry.type), entry.message.c_str());
    }
    if (!entry.stackTrace.empty()) std::fprintf(out, "%s\n", entry.stackTrace.c_str());
    std::fflush(out);
  }
  // A listener that throws must not break the writer; the log cannot log it.
  for (auto& listener : listeners) {
    try {
      listener(entry);
    } catch (...) {
    }
  }
}

void Log::SetConsoleLevel(LogType level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().consoleEnabled = enabled;
}

int Log::AddListener(Listener listener) {
  std::lock_guard lock(State().mutex);
  // Ids start at 1 and only count up, so a removed listener's id is not handed to another.
  int id = State().nextId++;
  State().listeners.emplace(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  State().listeners.erase(id);
}

LogCapture::LogCapture() {
  // The callback holds this, so the capture must stay at its address until the destructor removes
  // it.
  id_ = Log::AddListener([this](const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
  });
}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<LogEntry> LogCapture::OfType(LogType type) const {
  std::vector<LogEntry> out;
  // Entries() returns a copy, so the loop runs without the lock and new entries do not disturb it.
  for (auto& entry : Entries())
    if (entry.type == type) out.push_back(entry);
  return out;
}

// Counts entries, not occurrences: a message holding the text twice adds 1.
int LogCapture::Count(const std::string& text) const {
  int count = 0;
  for (auto& entry : Entries())
    if (entry.message.find(text) != std::string::npos) ++count;
  return count;
}

std::vector<LogEntry> LogCapture::Problems() const {
  std::vector<LogEntry> out;
  for (auto& entry : Entries())
    if (entry.type >= LogType::Warning) out.push_back(entry);
  return out;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
