// The game's figures, measured in one run and printed as one table:
// - the whole automatic playthrough by the real player `ollop` from a fresh
//   data folder: simulated seconds, wall seconds and their ratio (the
//   fastest of three runs, for a machine that others share; the median and
//   the CPU seconds are shown beside it), and the peak resident memory;
// - start of `ollop` until the first frame of "MainMenu" has run (the median
//   of five starts, process exit included);
// - one playthrough in this process that times every frame's World::Step
//   by the scene it ran in: the busiest scene (highest median) with its
//   median and 99th percentile;
// - drawn frames (DrawnFrames below): the busiest scene's, sampled as it
//   plays, and MainMenu's with its quit question open, each at the game's
//   1280x720 and at 1920x1080.
// - the engine's scaling on the benchmark scenes (bench/scenes), in a child
//   process of its own so that the playthrough starts from a clean engine:
//   the synthetic scene at 1x, 10x and 100x its objects (one step's median
//   and the build), the automatic player's look over 10 / 100 / 1,000
//   clickable colliders and over 128 / 512 / 2,048 buttons, and a physics
//   point query among 1,000 colliders.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Player.h"
#include "autoplay/ScreenView.h"
#include "bench/scenes/BenchScenes.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "framework/ui/WarningPanel.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFrameLimit = 200000;
constexpr double kFrameSeconds = 1.0 / 60.0;
// A scene counts for "busiest" once it ran this many frames (a second).
constexpr size_t kSceneMinFrames = 60;

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

double Median(std::vector<double> values) { return Quantile(std::move(values), 0.5); }

// The table, printed once every row is in so that its columns line up.
class Table {
 public:
  // A figure; with a target, whether it is met ("-" and no verdict without).
  void Row(std::string figure, std::string measured, std::string target = "-", std::optional<bool> met = {}) {
    rows_.push_back({std::move(figure), std::move(measured), std::move(target), met ? (*met ? "met" : "MISSED") : ""});
  }

  void Print() const {
    std::vector<std::array<std::string, 4>> all = {{"figure", "measured", "target", "met"}};
    all.insert(all.end(), rows_.begin(), rows_.end());
    std::array<size_t, 4> width{};
    for (const auto& row : all)
      for (size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
    for (const auto& row : all)
      std::printf("%-*s  %-*s  %-*s  %s\n", static_cast<int>(width[0]), row[0].c_str(), static_cast<int>(width[1]),
                  row[1].c_str(), static_cast<int>(width[2]), row[2].c_str(), row[3].c_str());
  }

 private:
  std::vector<std::array<std::string, 4>> rows_;
};

// Drawn frames. `ollop --window` draws at the window's size, so a full-HD
// window must draw one in well under 16.7 ms; the draws at 1920x1080 set the
// screen to that size for the draw alone (drawing changes nothing in the
// world) and back.
class DrawnFrames {
 public:
  struct Sizes {
    std::vector<double> game, fullHd;  // ms at the game's screen and at 1920x1080
  };

  // After each step of the playthrough, in the scene where the step began.
  void AfterStep(const std::string& scene) {
    if (++inScene_ % kDrawEvery == 0 && scenes_[scene].game.size() < kDrawsPerScene) {
      Sizes& sizes = scenes_[scene];
      sizes.game.push_back(Draw(game_, 0, 0));
      sizes.fullHd.push_back(Draw(fullHd_, kFullHdWidth, kFullHdHeight));
    }
    WatchQuitQuestion();
  }
  void SceneChanged() { inScene_ = 0; }

  void PrintRows(Table& table, const std::string& busiest) const {
    const auto it = scenes_.find(busiest);
    const Sizes none;
    const Sizes& scene = it == scenes_.end() ? none : it->second;
    const std::string game = std::to_string(gameWidth_) + "x" + std::to_string(gameHeight_);
    const std::string fullHd = std::to_string(kFullHdWidth) + "x" + std::to_string(kFullHdHeight);
    const auto print = [&](const std::string& what, const std::vector<double>& millis, double target) {
      if (millis.empty()) {
        table.Row(what, "not reached", Target(target), false);
        return;
      }
      const double median = Median(millis);
      char measured[64];
      std::snprintf(measured, sizeof measured, "%.2f ms (median of %zu)", median, millis.size());
      table.Row(what, measured, Target(target), median <= target);
    };
    print("drawn frame of " + busiest + " at " + game, scene.game, kGameTargetMillis);
    print("drawn frame of " + busiest + " at " + fullHd, scene.fullHd, kFullHdTargetMillis);
    print("drawn frame of MainMenu, quit question, " + game, quitQuestion_.game, kGameTargetMillis);
    print("drawn frame of MainMenu, quit question, " + fullHd, quitQuestion_.fullHd, kFullHdTargetMillis);
  }

 private:
  static constexpr int kDrawEvery = 30;
  static constexpr size_t kDrawsPerScene = 60;
  // The quit question is drawn this many times at each size once it stands still.
  static constexpr int kQuitQuestionDraws = 30;
  static constexpr double kSettleSeconds = 0.5;
  static constexpr int kFullHdWidth = 1920, kFullHdHeight = 1080;
  static constexpr double kGameTargetMillis = 1.5, kFullHdTargetMillis = 3.5;

  static std::string Target(double millis) {
    char text[32];
    std::snprintf(text, sizeof text, "<= %.1f ms", millis);
    return text;
  }

  // The wall ms of one draw of the current frame; at the game's screen size
  // when `width` is 0.
  double Draw(engine::image::Pixels& frame, int width, int height) {
    gameWidth_ = engine::Screen::width();
    gameHeight_ = engine::Screen::height();
    if (width > 0) engine::Screen::SetResolution(width, height);
    const auto start = Clock::now();
    engine::FrameRenderer::DrawInto(frame);
    const double millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (width > 0) engine::Screen::SetResolution(gameWidth_, gameHeight_);
    return millis;
  }

  // MainMenu's quit question, once it has popped up and stands still.
  void WatchQuitQuestion() {
    if (!quitQuestion_.game.empty()) return;
    QEV::WarningPanel* panel = QEV::WarningPanel::agent.get();
    if (!panel || panel->disposed || engine::SceneManager::GetActiveScene().name() != "MainMenu") {
      questionSince_ = -1;
      return;
    }
    const double now = engine::Time::unscaledTimeAsDouble();
    if (questionSince_ < 0) questionSince_ = now;
    if (!engine::Time::Reached(now, questionSince_ + kSettleSeconds)) return;
    for (int i = 0; i < kQuitQuestionDraws; ++i) quitQuestion_.game.push_back(Draw(game_, 0, 0));
    for (int i = 0; i < kQuitQuestionDraws; ++i) quitQuestion_.fullHd.push_back(Draw(fullHd_, kFullHdWidth, kFullHdHeight));
  }

  std::map<std::string, Sizes> scenes_;
  Sizes quitQuestion_;
  long inScene_ = 0;
  double questionSince_ = -1;
  int gameWidth_ = 1280, gameHeight_ = 720;
  engine::image::Pixels game_, fullHd_;
};

fs::path FreshFolder() {
  std::string pattern = (fs::temp_directory_path() / "ollop-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("ollop_figures: mkdtemp");
    std::exit(1);
  }
  return pattern;
}

struct ChildRun {
  int exitCode = -1;
  double wallSeconds = 0;
  double cpuSeconds = 0;
  long peakKilobytes = 0;
  std::string output;
};

// Runs the player with its output in a file; wall time from fork to exit.
ChildRun RunPlayer(const std::vector<std::string>& args) {
  const fs::path folder = FreshFolder();
  const fs::path log = folder / "output.txt";
  std::vector<std::string> full = {OLLOP_PLAYER_PATH, "--data-dir", (folder / "data").string()};
  full.insert(full.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : full) argv.push_back(a.data());
  argv.push_back(nullptr);

  ChildRun run;
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) {
    std::perror("ollop_figures: running the player");
    std::exit(1);
  }
  run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKilobytes = usage.ru_maxrss;
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return run;
}

// The frame count of the automatic player's closing line.
std::optional<long> FramesPlayed(const std::string& output) {
  static const std::regex reached(R"(autoplay: reached .* after (\d+) frames)");
  std::smatch m;
  if (!std::regex_search(output, m, reached)) return std::nullopt;
  return std::stol(m[1].str());
}

struct Playthrough {
  long frames = 0;
  double wallSeconds = 0;
  double cpuSeconds = 0;
  long peakKilobytes = 0;
  double medianWallSeconds = 0;
};

Playthrough MeasurePlaythrough() {
  std::vector<Playthrough> runs;
  for (int i = 0; i < 3; ++i) {
    ChildRun run = RunPlayer({"--autoplay", "--frames", std::to_string(kFrameLimit)});
    auto frames = FramesPlayed(run.output);
    if (run.exitCode != 0 || !frames) {
      std::fprintf(stderr, "ollop_figures: the playthrough failed (exit %d):\n%s\n", run.exitCode, run.output.c_str());
      std::exit(1);
    }
    runs.push_back({*frames, run.wallSeconds, run.cpuSeconds, run.peakKilobytes, 0});
  }
  std::sort(runs.begin(), runs.end(),
            [](const Playthrough& a, const Playthrough& b) { return a.wallSeconds < b.wallSeconds; });
  Playthrough fastest = runs.front();
  fastest.medianWallSeconds = runs[1].wallSeconds;
  for (const Playthrough& r : runs) fastest.peakKilobytes = std::max(fastest.peakKilobytes, r.peakKilobytes);
  return fastest;
}

double MeasureStartToMainMenu() {
  std::vector<double> walls;
  for (int i = 0; i < 5; ++i) {
    ChildRun run = RunPlayer({"--autoplay", "--autoplay-until", "MainMenu", "--log-level", "warning"});
    if (run.exitCode != 0) {
      std::fprintf(stderr, "ollop_figures: the start to MainMenu failed (exit %d):\n%s\n", run.exitCode,
                   run.output.c_str());
      std::exit(1);
    }
    walls.push_back(run.wallSeconds);
  }
  return Median(walls);
}

struct SceneCosts {
  std::vector<double> stepMicros;
};

struct InProcess {
  std::map<std::string, SceneCosts> scenes;
  DrawnFrames drawn;
  long frames = 0;
};

// One playthrough in this process: each frame's step is put down under the
// scene that was active when it began.
InProcess MeasureFrames() {
  InProcess result;
  const fs::path folder = FreshFolder();
  ollop::PlayerOptions options;
  options.autoplay.enabled = true;
  options.frames = kFrameLimit;
  options.dataDir = (folder / "data").string();
  options.logLevel = engine::LogType::Error;
  std::string scene;
  options.afterStep = [&](std::chrono::nanoseconds step) {
    ++result.frames;
    if (scene.empty()) scene = engine::SceneManager::GetActiveScene().name();
    SceneCosts& costs = result.scenes[scene];
    costs.stepMicros.push_back(std::chrono::duration<double, std::micro>(step).count());
    result.drawn.AfterStep(scene);
    const std::string now = engine::SceneManager::GetActiveScene().name();
    if (now != scene) {
      scene = now;
      result.drawn.SceneChanged();
    }
  };
  // The game's own console lines (a found object says so) stay out of the table.
  std::fflush(stdout);
  const int savedOut = ::dup(1);
  if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) {
    ::dup2(quiet, 1);
    ::close(quiet);
  }
  const int code = ollop::Play(options);
  std::fflush(stdout);
  ::dup2(savedOut, 1);
  ::close(savedOut);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  if (code != 0) {
    std::fprintf(stderr, "ollop_figures: the playthrough in process failed (exit %d)\n", code);
    std::exit(1);
  }
  return result;
}

// What the engine's scaling costs, measured in a child process (plain
// numbers, so they cross the pipe as they are).
struct EngineFigures {
  static constexpr int kScales[3] = {1, 10, 100};
  // The most each size may cost against 1x, its step and its build alike.
  static constexpr double kScaleLimits[3] = {1, 12, 130};
  static constexpr int kColliders[3] = {10, 100, 1000};
  static constexpr int kButtons[3] = {128, 512, 2048};
  double stepMicros[3] = {};
  double buildMillis[3] = {};
  double lookCollidersMicros[3] = {};
  double lookButtonsMicros[3] = {};
  double pointQueryMicros = 0;
};

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median over batches of one call's cost in microseconds; each batch
// runs about 20 ms so the clock's own cost stays out of it.
double MedianCallMicros(const std::function<void()>& call, int batches = 7) {
  auto start = Clock::now();
  call();
  const double once = std::max(MillisSince(start), 1e-4);
  const int perBatch = std::max(1, static_cast<int>(20.0 / once));
  std::vector<double> costs;
  for (int b = 0; b < batches; ++b) {
    start = Clock::now();
    for (int i = 0; i < perBatch; ++i) call();
    costs.push_back(MillisSince(start) * 1000.0 / perBatch);
  }
  return Median(costs);
}

// The synthetic scene at one scale: the median build (teardown not counted;
// the first build, which also takes the memory from the system, not either)
// and the median step once everything has started.
void MeasureSyntheticScene(int scale, int builds, int steps, double& buildMillis, double& stepMicros) {
  std::vector<double> buildTimes, stepTimes;
  for (int b = 0; b <= builds; ++b) {
    const auto start = Clock::now();
    std::vector<engine::SceneObject*> roots = bench::BuildSyntheticScene(scale);
    if (b > 0) buildTimes.push_back(MillisSince(start));
    if (b == builds) {
      engine::World::RunFrames(2, static_cast<float>(kFrameSeconds));
      for (int i = 0; i < steps; ++i) {
        const auto step = Clock::now();
        engine::World::Step(static_cast<float>(kFrameSeconds));
        stepTimes.push_back(MillisSince(step) * 1000.0);
      }
    }
    bench::Teardown(roots);
  }
  buildMillis = Median(buildTimes);
  stepMicros = Median(stepTimes);
}

EngineFigures MeasureEngine() {
  EngineFigures f;
  const int builds[3] = {7, 3, 3}, steps[3] = {600, 120, 30};
  for (int i = 0; i < 3; ++i)
    MeasureSyntheticScene(EngineFigures::kScales[i], builds[i], steps[i], f.buildMillis[i], f.stepMicros[i]);
  auto look = [] { autoplay::ScreenView::Look(); };
  for (int i = 0; i < 3; ++i) {
    std::vector<engine::SceneObject*> roots = bench::BuildClickableColliders(EngineFigures::kColliders[i]);
    f.lookCollidersMicros[i] = MedianCallMicros(look);
    if (EngineFigures::kColliders[i] == 1000) {
      int next = 0;
      f.pointQueryMicros = MedianCallMicros([&next] {
        engine::Physics2D::OverlapPointAll(bench::ClickableCentre(next));
        next = (next + 1) % 1000;
      });
    }
    bench::Teardown(roots);
  }
  for (int i = 0; i < 3; ++i) {
    std::vector<engine::SceneObject*> roots = bench::BuildButtons(EngineFigures::kButtons[i]);
    f.lookButtonsMicros[i] = MedianCallMicros(look);
    bench::Teardown(roots);
  }
  return f;
}

// Runs MeasureEngine in a child process, before anything in this process
// has touched the engine or started a thread.
EngineFigures MeasureEngineApart() {
  int fds[2];
  if (::pipe(fds) != 0) {
    std::perror("ollop_figures: pipe");
    std::exit(1);
  }
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // The engine's log lines stay out of the table.
    if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) ::dup2(quiet, 1);
    const EngineFigures f = MeasureEngine();
    const bool sent = ::write(fds[1], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
    ::_exit(sent ? 0 : 1);
  }
  ::close(fds[1]);
  EngineFigures f;
  size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(&f);
  while (got < sizeof f) {
    const ssize_t n = ::read(fds[0], bytes + got, sizeof f - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fds[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || got != sizeof f) {
    std::fprintf(stderr, "ollop_figures: measuring the engine's scaling failed\n");
    std::exit(1);
  }
  return f;
}

std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
  return buffer;
}

// A duration given in microseconds, in the unit that suits it.
std::string Duration(double micros) {
  if (micros < 10) return Format("%.2f us", micros);
  if (micros < 1000) return Format("%.0f us", micros);
  if (micros < 1e4) return Format("%.2f ms", micros / 1000);
  if (micros < 1e6) return Format("%.1f ms", micros / 1000);
  return Format("%.2f s", micros / 1e6);
}

std::string Times(double ratio) { return Format(ratio < 100 ? "x%.1f" : "x%.0f", ratio); }

// Three sizes of one screen: the costs, each step's growth, and whether
// every step grows by at most 1.2 times as much as the items do.
void ScalingRow(Table& table, const std::string& figure, const double (&micros)[3], const int (&items)[3]) {
  std::string measured, growth;
  bool met = true;
  double step = 0;
  for (int i = 0; i < 3; ++i) {
    measured += (i ? " / " : "") + Duration(micros[i]);
    if (i == 0) continue;
    step = static_cast<double>(items[i]) / items[i - 1];
    const double ratio = micros[i] / micros[i - 1];
    growth += (i > 1 ? ", " : "") + Times(ratio);
    met = met && ratio <= 1.2 * step;
  }
  table.Row(figure, measured + " (" + growth + ")", "<= " + Times(1.2 * step) + " per " + Times(step) + " items", met);
}

}  // namespace

int main() {
  const EngineFigures engineFigures = MeasureEngineApart();
  const Playthrough play = MeasurePlaythrough();
  const double start = MeasureStartToMainMenu();
  const InProcess frames = MeasureFrames();

  std::string busiest;
  double busiestMedian = -1;
  for (const auto& [name, costs] : frames.scenes) {
    if (costs.stepMicros.size() < kSceneMinFrames) continue;
    const double median = Median(costs.stepMicros);
    if (median > busiestMedian) {
      busiestMedian = median;
      busiest = name;
    }
  }
  const SceneCosts& costs = frames.scenes.at(busiest);
  const double simulated = static_cast<double>(play.frames) * kFrameSeconds;
  const double ratio = simulated / play.wallSeconds;
  const double peakMiB = static_cast<double>(play.peakKilobytes) / 1024.0;

  Table table;
  table.Row("playthrough frames (player / in process)",
            Format("%.0f / %.0f", static_cast<double>(play.frames), static_cast<double>(frames.frames)));
  table.Row("playthrough: simulated s / wall s / ratio",
            Format("%.1f s / %.2f s / %.0fx", simulated, play.wallSeconds, ratio), ">= 2000x", ratio >= 2000);
  table.Row("  wall median of 3 / CPU s of the fastest",
            Format("%.2f s / %.2f s (%.0fx)", play.medianWallSeconds, play.cpuSeconds, simulated / play.cpuSeconds));
  table.Row("frame of the busiest scene (" + busiest + "): median", Format("%.1f us", busiestMedian), "<= 50 us",
            busiestMedian <= 50);
  table.Row("frame of the busiest scene (" + busiest + "): p99", Format("%.1f us", Quantile(costs.stepMicros, 0.99)));
  table.Row("start to the first frame of MainMenu", Format("%.1f ms", start * 1000), "<= 100 ms", start <= 0.1);
  table.Row("peak resident memory of the playthrough", Format("%.1f MiB", peakMiB), "<= 64 MiB", peakMiB <= 64);
  frames.drawn.PrintRows(table, busiest);

  // The synthetic scene's scaling: each size against 1x.
  const EngineFigures& e = engineFigures;
  table.Row("synthetic scene 1x (1,000 objects): step / build",
            Duration(e.stepMicros[0]) + " / " + Duration(e.buildMillis[0] * 1000));
  for (int i = 1; i < 3; ++i) {
    const double limit = EngineFigures::kScaleLimits[i];
    const double stepRatio = e.stepMicros[i] / e.stepMicros[0], buildRatio = e.buildMillis[i] / e.buildMillis[0];
    table.Row("synthetic scene " + std::to_string(EngineFigures::kScales[i]) + "x: step / build",
              Duration(e.stepMicros[i]) + " (" + Times(stepRatio) + ") / " + Duration(e.buildMillis[i] * 1000) + " (" +
                  Times(buildRatio) + ")",
              "<= " + Times(limit) + " each", stepRatio <= limit && buildRatio <= limit);
  }
  ScalingRow(table, "look over 10 / 100 / 1,000 clickable colliders", e.lookCollidersMicros, EngineFigures::kColliders);
  ScalingRow(table, "look over 128 / 512 / 2,048 buttons", e.lookButtonsMicros, EngineFigures::kButtons);
  table.Row("physics point query among 1,000 colliders", Duration(e.pointQueryMicros), "<= 2 us",
            e.pointQueryMicros <= 2);
  table.Print();
  if (frames.frames != play.frames)
    std::printf("note: the playthrough in process ran %ld frames, the player's %ld\n", frames.frames, play.frames);
  return 0;
}
