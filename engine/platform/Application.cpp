/*
 * Keeps the program-wide facts in one shared state behind one mutex. Most getters and setters go
 * through Read and Write, which lock for a single field, so one call is atomic but a read followed
 * by a write is not. dataDirectory() locks by itself, because it must test and fill the folder in
 * one step, and leaves logging and folder creation until the lock is released. The persistent and
 * cache paths are built on that folder.
 */
#include "engine/platform/Application.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PlatformName {
  RuntimePlatform value;
  const char* name;
  const char* shortName;
};

// ToString and ParsePlatform both search this table, so a new platform needs a row here and a
// larger array size. Without the row its name is "?" and no text parses to it.
constexpr std::array<PlatformName, 6> kPlatformNames{{
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer", "linux"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer", "windows"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer", "osx"},
    {RuntimePlatform::Android, "Android", "android"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer", "ios"},
    {RuntimePlatform::WebGLPlayer, "WebGLPlayer", "webgl"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Folds only A to Z and ignores the locale, so "IOS" matches "ios" everywhere.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // The sizes are compared first because this form of std::equal assumes b is at least as long as
  // a and would read past the end of a shorter one.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

struct ApplicationState {
  std::mutex mutex;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool editor = false;
  std::string version = "1.0";
  std::string identifier = "com.example.ollop";
  std::string productName = "ollop";
  SystemLanguage systemLanguage = SystemLanguage::English;
  std::string systemVersion;
  // Empty until SetDataDirectory or the first dataDirectory() call fills it; from then on it
  // changes only through SetDataDirectory.
  std::optional<fs::path> dataDirectory;
  std::thread::id mainThread = std::this_thread::get_id();
  bool quitRequested = false;
  std::string lastOpenedURL;
  Application::NetworkReachability reachability = Application::NetworkReachability::ReachableViaLocalAreaNetwork;
};

ApplicationState& State() {
  // Built on the first call; the language guarantees that this happens once even when several
  // threads arrive together.
  static ApplicationState state;
  return state;
}

template <class T>
T Read(T ApplicationState::*member) {
  ApplicationState& state = State();
  std::lock_guard lock(state.mutex);
  // The result is copied while the lock is still held, so callers own their value and get no
  // reference into the shared state.
  return state.*member;
}

template <class T>
void Write(T ApplicationState::*member, T value) {
  ApplicationState& state = State();
  std::lock_guard lock(state.mutex);
  state.*member = std::move(value);
}

void CreateFolder(const fs::path& folder) {
  std::string error;
  // A failure is only logged: callers still hand out the path, and using it fails later.
  if (!CreateFolders(folder, &error)) Log::Error("Application: " + error);
}

// A fixed name in the shared temporary folder could be made first by another
// user. This one is new, private (mode 0700) and unguessable.
// `note` gets the line to log (once the state's lock is released).
fs::path PrivateFolderForThisRun(LogEntry& note) {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  std::string pattern = ((ec ? fs::path("/tmp") : temp) / "ollop-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so it needs a writable string, and on success pattern
  // holds the real folder name.
  if (::mkdtemp(pattern.data()) == nullptr) {
    note = {LogType::Error, "Application: no data folder: XDG_DATA_HOME and HOME are unset, and " + pattern +
                                " could not be made: " + std::error_code(errno, std::generic_category()).message(), ""};
    // A path comes back even on failure, so dataDirectory() stores it and does not try again with
    // another name on the next call.
    return pattern;
  }
  note = {LogType::Warning,
          "Application: XDG_DATA_HOME and HOME are unset; data is kept in " + pattern + " for this run only", ""};
  return pattern;
}

std::string Subfolder(const char* name) {
  // The data folder is asked for on each call, so these paths follow a later SetDataDirectory.
  fs::path folder = Application::dataDirectory() / name;
  CreateFolder(folder);
  return folder.string();
}

}  // namespace

const char* ToString(RuntimePlatform platform) {
  for (const auto& entry : kPlatformNames)
    if (entry.value == platform) return entry.name;
  return "?";
}

std::optional<RuntimePlatform> ParsePlatform(std::string_view text) {
  for (const auto& entry : kPlatformNames)
    if (EqualsIgnoringCase(text, entry.name) || EqualsIgnoringCase(text, entry.shortName)) return entry.value;
  return std::nullopt;
}

Application::NetworkReachability Application::internetReachability() {
  return Read(&ApplicationState::reachability);
}
void Application::SetInternetReachability(NetworkReachability reachability) {
  Write(&ApplicationState::reachability, reachability);
}

RuntimePlatform Application::platform() { return Read(&ApplicationState::platform); }
void Application::SetPlatform(RuntimePlatform platform) { Write(&ApplicationState::platform, platform); }
bool Application::isEditor() { return Read(&ApplicationState::editor); }
void Application::SetIsEditor(bool editor) { Write(&ApplicationState::editor, editor); }
std::string Application::version() { return Read(&ApplicationState::version); }
void Application::SetVersion(std::string version) { Write(&ApplicationState::version, std::move(version)); }
std::string Application::identifier() { return Read(&ApplicationState::identifier); }
void Application::SetIdentifier(std::string identifier) {
  Write(&ApplicationState::identifier, std::move(identifier));
}
std::string Application::productName() { return Read(&ApplicationState::productName); }
void Application::SetProductName(std::string name) { Write(&ApplicationState::productName, std::move(name)); }
SystemLanguage Application::systemLanguage() { return Read(&ApplicationState::systemLanguage); }
void Application::SetSystemLanguage(SystemLanguage language) { Write(&ApplicationState::systemLanguage, language); }
std::string Application::systemVersion() { return Read(&ApplicationState::systemVersion); }
void Application::SetSystemVersion(std::string version) {
  Write(&ApplicationState::systemVersion, std::move(version));
}

fs::path Application::DefaultDataDirectory() {
  // XDG asks that relative values be ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // An empty value is not absolute either and counts as unset. With XDG_DATA_HOME=data and
  // HOME=/home/player the result is /home/player/.local/share/ollop.
  if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "ollop";
  const char* home = std::getenv("HOME");
  if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "ollop";
  return {};
}

fs::path Application::dataDirectory() {
  fs::path folder;
  bool resolved = false;
  LogEntry note;
  {
    ApplicationState& state = State();
    // One lock spans the test and the assignment; otherwise two threads asking first at the same
    // time could each make a private folder and keep data in different places. The mutex is not
    // recursive, so Read and Write must not be called in this block.
    std::lock_guard lock(state.mutex);
    if (!state.dataDirectory) {
      fs::path fallback = DefaultDataDirectory();
      if (fallback.empty()) fallback = PrivateFolderForThisRun(note);
      state.dataDirectory = fallback;
      resolved = true;
    }
    folder = *state.dataDirectory;
  }
  // The note is empty unless the private folder was tried. It waits until here so that log code
  // asking Application for a value does not lock the mutex twice.
  if (!note.message.empty()) Log::Write(note);
  if (resolved) CreateFolder(folder);
  return folder;
}

void Application::SetDataDirectory(const fs::path& path) {
  std::error_code ec;
  // Made absolute now, so that a later change of the current folder does not move the data. If
  // that fails, the path is used as given.
  fs::path folder = fs::absolute(path, ec);
  if (ec) folder = path;
  // Works on the text alone: "/srv/saves/../data/" becomes "/srv/data/", and the step below then
  // leaves "/srv/data".
  folder = folder.lexically_normal();
  // "dir/" and "dir" are the same folder; drop the empty last element.
  if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path()) {
    folder = folder.parent_path();
  }
  // The path is wrapped in an optional explicitly because Write deduces T from both arguments, and
  // a plain path would not match the field's type. It is stored before the folder is created, so
  // it stays set if creation fails.
  Write(&ApplicationState::dataDirectory, std::optional<fs::path>(folder));
  CreateFolder(folder);
}

std::string Application::persistentDataPath() { return Subfolder("persistent"); }
std::string Application::temporaryCachePath() { return Subfolder("cache"); }

void Application::MarkMainThread() { Write(&ApplicationState::mainThread, std::this_thread::get_id()); }
bool Application::IsMainThread() { return Read(&ApplicationState::mainThread) == std::this_thread::get_id(); }

// Only raises the flag, and no member lowers it again, so a second call changes nothing.
void Application::Quit() { Write(&ApplicationState::quitRequested, true); }
bool Application::quitRequested() { return Read(&ApplicationState::quitRequested); }

void Application::OpenURL(const std::string& url) {
  // Only the latest URL is kept; earlier ones remain just in the log.
  Write(&ApplicationState::lastOpenedURL, url);
  Log::Info("Application: open URL " + url);
}

std::string Application::lastOpenedURL() { return Read(&ApplicationState::lastOpenedURL); }

}  // namespace engine
