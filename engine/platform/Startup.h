#pragma once
// Start-up entries that code registers from static initialisers and the
// player runs at two points of its boot: before and after the first scene
// loads. This is how a lower layer gets code of a higher one run without
// including it.
#include <functional>
#include <string>
#include <utility>

namespace engine {

enum class StartupPhase { BeforeSceneLoad, AfterSceneLoad };

class Startup {
 public:
  // Adds an entry to the phase. Safe from static initialisers; a null entry
  // throws ArgumentNullException. Entries of one source file run in the order
  // written; the order between files is the link's.
  static void Register(StartupPhase phase, std::string name, std::function<void()> entry);
  // Runs, in registration order, each entry of the phase that has not run
  // yet, including ones registered meanwhile. An entry that throws is logged
  // and the next one runs. Main thread only.
  static void Run(StartupPhase phase);
};

// Registers from a static initialiser, in a .cpp file:
//   OLLOP_STARTUP(engine::StartupPhase::BeforeSceneLoad, "Audio", &InstallAudio);
#define OLLOP_STARTUP(phase, name, ...)                                                  \
  static const ::engine::StartupRegistration OLLOP_STARTUP_JOIN(ollopStartup_, __COUNTER__) { \
    phase, name, __VA_ARGS__                                                             \
  }
#define OLLOP_STARTUP_JOIN(a, b) OLLOP_STARTUP_JOIN_INNER(a, b)
#define OLLOP_STARTUP_JOIN_INNER(a, b) a##b

// What OLLOP_STARTUP declares: registers on construction.
struct StartupRegistration {
  StartupRegistration(StartupPhase phase, std::string name, std::function<void()> entry) {
    Startup::Register(phase, std::move(name), std::move(entry));
  }
};

}  // namespace engine
