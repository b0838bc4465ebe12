// The whole game played by the real player `ollop`, killed (SIGKILL) fifty
// times at frames drawn from a fixed seed and started again each time on the
// same data directory. The player stops itself at the drawn frame
// (--stop-at-frame) and this test kills it there, so every kill lands where
// it landed before. Between runs: the preference file parses and was never
// moved aside as corrupt, no run logs a warning or an error (loading the file
// included), and no level reached is lost: "Available Level" never falls, a
// level whose stars showed and that the child left stays passed, and every
// passed level keeps its stars. The last run, not killed, finishes the game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 50;
constexpr unsigned kKillSeed = 21;
// Where in a run the kill lands: a frame drawn from 1 to a reach that starts
// at 20 simulated seconds (start-up, the menu, the map, a level's start) and
// grows by a quarter after each run that opened no new level, so that every
// level is played through in the end (the longest, the stairs, ends some 67 s
// into a run); a run that opened one starts the reach again. So the kills
// spread over the whole playthrough, a few in each level.
constexpr int kFirstReach = 1200;
constexpr double kReachGrowth = 1.25;
constexpr int kLevels = 10;

struct PlayerRun {
  bool killed = false;
  int exitCode = -1;
  std::string log;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Plays from the data directory; stopped at `stopAt` (0: never) and killed there.
PlayerRun Play(const fs::path& data, const fs::path& logFile, int stopAt, int seed) {
  // The cutscenes are skipped (their skip button tapped) to keep the fifty
  // runs short; a cutscene saves nothing.
  std::vector<std::string> args = {OLLOP_BINARY, "--autoplay", "--skip-cutscenes", "--data-dir", data.string(),
                                   "--seed", std::to_string(seed)};
  if (stopAt > 0) {
    args.push_back("--stop-at-frame");
    args.push_back(std::to_string(stopAt));
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  PlayerRun run;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return run;
  }
  if (pid == 0) {
    const int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) ::_exit(126);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(run.killed) << "the stopped player did not die of SIGKILL";
  } else if (WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
  }
  run.log = ReadFile(logFile);
  return run;
}

struct Progress {
  bool fileThere = false;
  int available = 0;
  std::map<int, int> stars;
};

// The progress keys of the preference file, which must parse in the store's layout.
Progress ReadProgress(const fs::path& data) {
  Progress progress;
  const fs::path file = data / "prefs.json";
  if (!fs::exists(file)) return progress;
  progress.fileThere = true;
  const nlohmann::json prefs = nlohmann::json::parse(ReadFile(file), nullptr, false);
  EXPECT_FALSE(prefs.is_discarded()) << "prefs.json does not parse:\n" << ReadFile(file);
  if (prefs.is_discarded()) return progress;
  EXPECT_EQ(prefs.value("format", 0), 1);
  const nlohmann::json& values = prefs["values"];
  EXPECT_TRUE(values.is_object());
  auto intValue = [&](const std::string& key) {
    if (!values.contains(key)) return 0;
    EXPECT_EQ(values[key].value("type", ""), "int") << key;
    return values[key].value("value", 0);
  };
  progress.available = intValue("Available Level");
  for (int level = 1; level <= kLevels; ++level) progress.stars[level] = intValue("LevelStars" + std::to_string(level));
  return progress;
}

// The highest level whose stars the run showed and that the child then left
// (a scene switch after its stars): 0 when none.
int LevelLeftAfterItsStars(const std::string& log) {
  static const std::regex stars("^autoplay: level ([0-9]+) stars [0-9]+$");
  int shown = 0, left = 0;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_match(line, match, stars)) {
      shown = std::stoi(match[1]);
    } else if (line.rfind("autoplay: scene ", 0) == 0 && shown > 0) {
      left = std::max(left, shown);
      shown = 0;
    }
  }
  return left;
}

void ExpectACleanLog(const std::string& log, const std::string& run) {
  static const std::regex problem(R"(\[(warning|error|exception)\])");
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (std::regex_search(line, problem)) ADD_FAILURE() << run << " logged: " << line;
}

void ExpectNothingSetAside(const fs::path& data) {
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos)
        << "set aside as unreadable: " << entry.path();
}

}  // namespace

TEST(ResumeAfterKill, FiftyKillsLoseNoLevelAndTheLastRunFinishesTheGame) {
  const fs::path work = OLLOP_RESUME_WORK;
  fs::remove_all(work);
  const fs::path data = work / "data";
  fs::create_directories(data);

  std::mt19937 draw(kKillSeed);
  double reach = kFirstReach;
  int reached = 0;  // the highest "Available Level" any run left in the file
  int kills = 0;
  for (int run = 1; kills < kKills; ++run) {
    const int stopAt = std::uniform_int_distribution<int>(1, static_cast<int>(reach))(draw);
    const std::string name = "run " + std::to_string(run) + " (stopped at frame " + std::to_string(stopAt) + ")";
    const PlayerRun result = Play(data, work / ("run-" + std::to_string(run) + ".log"), stopAt, run);
    ExpectACleanLog(result.log, name);
    ASSERT_TRUE(result.killed || result.exitCode == 0) << name << " ended with " << result.exitCode;
    if (result.killed) ++kills;

    const Progress progress = ReadProgress(data);
    ExpectNothingSetAside(data);
    EXPECT_TRUE(progress.fileThere || reached == 0) << name << ": the preference file is gone";
    EXPECT_GE(progress.available, reached) << name << ": a level reached before is lost";
    if (const int left = LevelLeftAfterItsStars(result.log); left > 0) {
      EXPECT_GE(progress.available, left + 1) << name << ": level " << left << " was played and left, yet not kept";
    }
    for (int level = 1; level < std::min(progress.available, kLevels + 1); ++level)
      EXPECT_GE(progress.stars.at(level), 1) << name << ": level " << level << " passed without its stars";
    reach = progress.available > reached ? kFirstReach : reach * kReachGrowth;
    reached = std::max(reached, progress.available);
    std::cout << name << ": " << (result.killed ? "killed" : "finished") << ", \"Available Level\" "
              << progress.available << "\n";
    if (::testing::Test::HasFailure()) return;
  }

  const PlayerRun last = Play(data, work / "last.log", 0, kKills + 1);
  ExpectACleanLog(last.log, "the last run");
  EXPECT_EQ(last.exitCode, 0);
  EXPECT_NE(last.log.find("autoplay: reached the whole game"), std::string::npos) << last.log;
  const Progress done = ReadProgress(data);
  EXPECT_EQ(done.available, kLevels + 1);
  for (int level = 1; level <= kLevels; ++level) EXPECT_GE(done.stars.at(level), 1) << "level " << level;
  ExpectNothingSetAside(data);
}
