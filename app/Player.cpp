/*
 * Turns the command line into PlayerOptions, boots the engine with them and runs the frame loop.
 * RunPlayer hands the arguments to ParseOptions, which refuses bad ones before the engine starts,
 * and the result to Play. Play works in a fixed order: data folder, platform and seed first, then
 * content, start-up entries and the first scene, and last the listeners, captures and automatic
 * player that watch the frames. Each frame takes input, steps the world, shows it and lets the
 * watchers look. The exit code is 2 for a bad command line and 1 for a failed boot; with the
 * automatic player, its Finish decides.
 */
#include "app/Player.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>

#include "app/DesktopWindow.h"
#include "app/LaunchIntent.h"
#include "app/SceneCapture.h"
#include "autoplay/Autoplayer.h"
#include "autoplay/Goal.h"
#include "autoplay/StartProgress.h"
#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Startup.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/store/MakerServers.h"
#include "framework/settings/QEVSettings.h"

namespace ollop {
namespace {

// Digits only, with an optional minus: no blanks, no plus sign, nothing after.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, v);
  // stop != end catches trailing text: "60fps" stops at the f. A number too big for long long
  // arrives as an error code. out is written only on success, so a refused value leaves the
  // caller's number alone.
  if (text.empty() || error != std::errc() || stop != end || v < min || v > max) return false;
  out = v;
  return true;
}

// Why the data folder cannot hold the player's files; empty when it can. It
// is made when missing, and a file is written into it and removed.
std::string DataFolderProblem(const std::filesystem::path& folder) {
  std::string error;
  if (!engine::CreateFolders(folder, &error)) return error;
  const std::filesystem::path probe = folder / ".ollop-write-check";
  // Writing a real file shows what the folder's mere existence cannot, such as a read-only folder
  // or a full disk.
  if (!engine::WriteFileAtomically(probe, "ok", &error)) return error;
  std::error_code ec;
  // The error code keeps remove from throwing; a probe left behind does not make the folder
  // unusable.
  std::filesystem::remove(probe, ec);
  return {};
}

std::optional<engine::LogType> ParseLevel(const std::string& text) {
  if (text == "debug") return engine::LogType::Debug;
  if (text == "info") return engine::LogType::Info;
  if (text == "warning") return engine::LogType::Warning;
  if (text == "error") return engine::LogType::Error;
  return std::nullopt;
}

void LogSceneChange(engine::Scene from, engine::Scene to) {
  engine::Log::Info("ollop: scene " + from.name() + " -> " + to.name());
}

// Every full-screen ad that goes on screen, and its close, is part of the
// run's record (a refused show raises a close too, with no ad up: not logged).
void LogFullScreenAds() {
  // The ad events are static and outlive a call to Play, so a second Play in the same process must
  // not subscribe again and log each ad twice.
  static bool listening = false;
  if (listening) return;
  listening = true;
  using QEV::AdsInterop;
  AdsInterop::OnInterstitialShown += engine::Action([] { engine::Log::Info("ollop: ad Interstitial shown"); });
  AdsInterop::OnInterstitialClosed() += engine::Action([] {
    if (AdsInterop::interstitial_shown()) engine::Log::Info("ollop: ad Interstitial closed");
  });
  AdsInterop::OnRewardedShown += engine::Action([] { engine::Log::Info("ollop: ad Rewarded shown"); });
  AdsInterop::OnRewardedClosed() += engine::Action([] {
    if (AdsInterop::rewarded_shown()) engine::Log::Info("ollop: ad Rewarded closed");
  });
}

// Frozen where it stands: what was written so far is out, and nothing the
// process would do on its way out runs.
void StopHere() {
  std::fflush(stdout);
  std::fflush(stderr);
  // SIGSTOP cannot be caught or ignored. After a SIGCONT, raise returns and the frame loop goes on
  // from here.
  std::raise(SIGSTOP);
}

}  // namespace

std::string Usage() {
  using autoplay::HelpLine;
  return "usage: ollop [OPTION]...\n"
         "Plays the game headless on the simulated clock, or in a window; options:\n" +
         HelpLine("--frames N", "frames to run (120 by default; with --autoplay the limit of the run, an hour "
                                "simulated by default; with --window until it is closed)") +
         HelpLine("--fps N", "the simulated frame rate (60 by default)") +
         HelpLine("--realtime",
                  "waits for the wall clock between frames instead of running as fast as it can (off by default)") +
         HelpLine("--data-dir DIR", "where prefs.json, the saved progress, lives ($XDG_DATA_HOME/ollop or "
                                    "~/.local/share/ollop by default)") +
         HelpLine("--log-level L", "the lowest log level printed: debug, info, warning or error (info by default)") +
         HelpLine("--seed N", "the seed of the game's random draws and of the automatic player's pauses and slips "
                              "(1 by default)") +
         HelpLine("--platform NAME", "the platform the game believes it runs on: linux, android, ios, ... (the desktop "
                                     "by default)") +
         HelpLine("--capture DIR", "a PNG of each scene once it stands ready for play, of each warning panel and of "
                                   "the developer panel (none by default)") +
         HelpLine("--server ORIGIN", "points the maker's promotion and data servers at one origin, https or http on "
                                     "loopback (the maker's servers by default)") +
         HelpLine("--window", "a desktop window in real time: the mouse is the pointer, Escape the back key (headless "
                              "by default)") +
         HelpLine("--launch-intent TEXT", "starts as if opened from a notification with this content (Android), e.g. "
                                          "NotificationPushAds (none by default)") +
         HelpLine("--stop-at-frame N", "after frame N the process stops itself (SIGSTOP), for a test or a debugger "
                                       "(never by default)") +
         autoplay::Usage() + HelpLine("--help", "prints this list");
}

std::optional<PlayerOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  PlayerOptions o;
  // Tells "--frames 120" from no --frames at all, which the value alone cannot; the defaults after
  // the loop depend on it.
  bool framesGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and steps i past it, so the loop does not
    // read it as an option. "--frames --window" therefore fails on the number "--window".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad option after --help is still an error.
      o.help = true;
    } else if (a == "--realtime") {
      o.realtime = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      // The comma sets the error text first and then returns nullopt; the refusals below use the
      // same form.
      if (!ParseInt(v, 0, 10'000'000, n)) return error = "--frames takes a whole number from 0", std::nullopt;
      o.frames = static_cast<int>(n);
      framesGiven = true;
    } else if (a == "--fps") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 1, 1000, n)) return error = "--fps takes a whole number from 1 to 1000", std::nullopt;
      // n is at least 1 here, so the division is defined: --fps 50 gives steps of 0.02 seconds.
      o.delta = 1.0f / static_cast<float>(n);
    } else if (a == "--stop-at-frame") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 1, 10'000'000, n)) return error = "--stop-at-frame takes a whole number from 1", std::nullopt;
      o.stopAtFrame = static_cast<int>(n);
    } else if (a == "--capture") {
      if (!value(o.captureDir)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
      if (o.dataDir.empty()) return error = "--data-dir takes a folder", std::nullopt;
    } else if (a == "--log-level") {
      if (!value(v)) return std::nullopt;
      auto level = ParseLevel(v);
      if (!level) return error = "--log-level takes debug, info, warning or error", std::nullopt;
      o.logLevel = *level;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 0, (1LL << 62), n)) return error = "--seed takes a whole number", std::nullopt;
      o.seed = static_cast<unsigned long long>(n);
    } else if (a == "--platform") {
      if (!value(o.platform)) return std::nullopt;
      // Checked here because Play dereferences ParsePlatform's result without a test. Code that
      // fills PlayerOptions by itself must give a known name or leave it empty.
      if (!engine::ParsePlatform(o.platform)) return error = "unknown platform: " + o.platform, std::nullopt;
    } else if (a == "--window") {
      o.window = true;
      // A window implies the wall clock; nothing later in the loop turns it off again, so the
      // order of the options does not matter.
      o.realtime = true;
    } else if (a == "--server") {
      if (!value(o.server)) return std::nullopt;
    } else if (a == "--launch-intent") {
      if (!value(o.launchIntent)) return std::nullopt;
      if (o.launchIntent.empty()) return error = "--launch-intent takes the intent's content", std::nullopt;
    } else if (auto read = autoplay::ReadOption(a, value, o.autoplay, error); read != autoplay::OptionRead::NotAutoplay) {
      // ReadOption has had the error string by reference, so its text is passed on as it is.
      if (read == autoplay::OptionRead::Bad) return std::nullopt;
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  if (!autoplay::CheckOptions(o.autoplay, error)) return std::nullopt;
  // A goal the build cannot reach is refused before anything runs.
  if (o.autoplay.enabled) {
    // Registered before the goal is parsed and its scene looked up, both of which come before
    // Play. Play registers the content again for callers that do not come through here.
    content::RegisterAll();
    auto goal = autoplay::ParseGoal(o.autoplay.until, o.autoplay.fromLevel, error);
    if (!goal || !autoplay::ResolveScene(*goal, error)) return std::nullopt;
    // Stores the scene as the lookup left it in the goal, so the automatic player gets that in
    // place of the text typed.
    if (goal->kind == autoplay::Goal::Kind::Scene) o.autoplay.until = goal->scene;
  }
  // These defaults wait until all options are read, so --frames may stand before or after the
  // others. With both --autoplay and --window the limit for automatic play holds, not the endless
  // run.
  if (o.autoplay.enabled && !framesGiven) o.frames = autoplay::kDefaultFrameLimit;
  // The loop runs while frame is below this, so frame + 1 can reach the largest int but not pass
  // it.
  if (o.window && !framesGiven && !o.autoplay.enabled) o.frames = std::numeric_limits<int>::max();
  return o;
}

int Play(const PlayerOptions& options) {
  engine::Application::MarkMainThread();
  engine::Log::SetConsoleLevel(options.logLevel);
  // Checked before anything runs: a game that cannot save must not look fine.
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? engine::Application::DefaultDataDirectory() : std::filesystem::path(options.dataDir);
  if (dataDir.empty()) {
    engine::Log::Error("ollop: no data folder: XDG_DATA_HOME and HOME are unset; pass --data-dir DIR");
    return 1;
  }
  if (const std::string problem = DataFolderProblem(dataDir); !problem.empty()) {
    engine::Log::Error("ollop: the data folder " + dataDir.string() + " cannot be used: " + problem);
    return 1;
  }
  // Set only once the probe has passed, and before the start progress is written and any start-up
  // entry runs.
  engine::Application::SetDataDirectory(dataDir);
  if (!options.platform.empty()) engine::Application::SetPlatform(*engine::ParsePlatform(options.platform));
  if (!options.launchIntent.empty()) StandInLaunchIntent(options.launchIntent);
  // The automatic player gets the same seed below, so one --seed covers both the game's draws and
  // its own.
  engine::Random::Seed(options.seed);
  // A run from a later level finds the levels before it played, as the game
  // itself would have stored them.
  if (options.autoplay.enabled && !autoplay::WriteStartProgress(options.autoplay.fromLevel)) return 1;

  // Before anything else runs, so that a missing display is the one line said.
  std::unique_ptr<DesktopWindow> window;
  if (options.window) {
    std::string problem;
    window = DesktopWindow::Open(problem);
    if (!window) {
      engine::Log::Error("ollop: --window needs a display: " + problem);
      return 1;
    }
  }
  content::RegisterAll();
  // Done before the start-up entries and the first scene, so that none of them runs while the
  // servers are still the default ones.
  if (!options.server.empty() && !QEV::MakerServers::PointAllAt(options.server)) {
    engine::Log::Error("ollop: --server takes an https origin, or http on 127.0.0.1 or localhost: " + options.server);
    return 1;
  }
  // The first touch loads the project settings, which set the start-up gate
  // before any start-up entry runs.
  QEV::QEVSettings::settings();
  engine::Startup::Run(engine::StartupPhase::BeforeSceneLoad);
  if (!engine::SceneManager::LoadScene(0)) {
    engine::Log::Error("ollop: the build has no first scene");
    return 1;
  }
  // Every switch from here on is part of the run's record; the automatic
  // player prints them itself.
  const engine::Delegate<void(engine::Scene, engine::Scene)> sceneChange(&LogSceneChange);
  // Removing first keeps one listener at most when Play is called again, and clears an earlier
  // run's listener when this one plays automatically. It is added after LoadScene, so loading the
  // first scene is not logged as a switch.
  engine::SceneManager::activeSceneChanged().Remove(sceneChange);
  if (!options.autoplay.enabled) engine::SceneManager::activeSceneChanged().Add(sceneChange);
  LogFullScreenAds();
  engine::Startup::Run(engine::StartupPhase::AfterSceneLoad);
  SceneCapture capture;
  // Start comes after the first scene has loaded and marks that scene as waiting for its picture
  // itself, since no switch event will come for it.
  if (!options.captureDir.empty() && !capture.Start(options.captureDir)) return 1;
  std::unique_ptr<autoplay::Autoplayer> autoplayer;
  if (options.autoplay.enabled) {
    autoplayer = std::make_unique<autoplay::Autoplayer>(options.autoplay, options.seed);
    if (!autoplayer->Start()) return 2;
  }

  using Clock = std::chrono::steady_clock;
  const auto frameLength = std::chrono::duration<float>(options.delta);
  auto last = Clock::now();
  int ran = 0;
  // A quit asked for during a frame, such as by closing the window, lets that frame finish and
  // ends the loop at this test.
  for (int frame = 0; frame < options.frames && !engine::Application::quitRequested(); ++frame) {
    ran = frame + 1;
    float delta = options.delta;
    if (options.realtime) {
      // Measured from the last wake-up, not from a fixed grid, so a late frame is not made up by a
      // burst of short ones. At 60 fps, if 30 ms have already gone by, the sleep returns at once
      // and delta is about 0.030 instead of 0.0167.
      std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frameLength));
      auto now = Clock::now();
      delta = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    if (window) window->Pump();
    // Between Pump and Step: it looks for a press that is queued but not yet played, to take the
    // picture before the tap changes the scene.
    if (!options.captureDir.empty()) capture.BeforeFrame();
    // Only the step is timed; input, drawing and captures stay outside the measured span.
    if (options.afterStep) {
      const auto stepStart = Clock::now();
      engine::World::Step(delta);
      options.afterStep(Clock::now() - stepStart);
    } else {
      engine::World::Step(delta);
    }
    if (window) window->Present();
    if (!options.captureDir.empty()) capture.AfterFrame();
    // True ends the run at once, so a stop asked for at this same frame is not reached.
    if (autoplayer && autoplayer->AfterFrame()) break;
    // Frames count from 1 here, so the default stopAtFrame of 0 never matches.
    if (frame + 1 == options.stopAtFrame) StopHere();
  }
  // Reached by either way out of the loop: the player's own end, the frame limit or a quit.
  if (autoplayer) return autoplayer->Finish();
  engine::Log::Info("ollop: ran " + std::to_string(ran) + " frames; active scene \"" +
                    engine::SceneManager::GetActiveScene().name() + "\"");
  return 0;
}

int RunPlayer(int argc, char** argv) {
  // Skips the program name, so argc must be at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "ollop: %s\n(ollop --help lists the options)\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s", Usage().c_str());
    return 0;
  }
  return Play(*options);
}

}  // namespace ollop
