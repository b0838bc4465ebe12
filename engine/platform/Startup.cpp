#include "engine/platform/Startup.h"

#include <exception>
#include <vector>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
  StartupPhase phase;
  std::string name;
  std::function<void()> function;
  bool ran = false;
};

// Function-local so that registrations from other files' static initialisers
// find it constructed whatever the initialisation order.
std::vector<Entry>& Registry() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void Startup::Register(StartupPhase phase, std::string name, std::function<void()> entry) {
  if (!entry) throw ArgumentNullException("entry");
  Registry().push_back({phase, std::move(name), std::move(entry)});
}

void Startup::Run(StartupPhase phase) {
  std::vector<Entry>& entries = Registry();
  // By index, and on copies: an entry may register others, which moves the vector.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].phase != phase || entries[i].ran) continue;
    entries[i].ran = true;  // before the call, so a Run from inside it skips it
    std::function<void()> function = entries[i].function;
    std::string name = entries[i].name;
    try {
      function();
    } catch (const std::exception& e) {
      Log::Exception(e);
    } catch (...) {
      Log::Error("Startup: entry " + name + " failed");
    }
  }
}

}  // namespace engine
