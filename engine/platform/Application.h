#pragma once
// Facts about the running program that the player sets from its
// configuration and tests set freely: the platform it plays as, its version
// and names, where its data lives, which thread is the main one, and the
// requests it makes of the host (quit, open a web page).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/SystemLanguage.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer };

// The enum value's name ("IPhonePlayer").
const char* ToString(RuntimePlatform platform);
// Case-insensitive: the value names and the short names "linux", "windows",
// "osx", "android", "ios" and "webgl".
std::optional<RuntimePlatform> ParsePlatform(std::string_view text);

// All members are safe to call from any thread.
class Application {
 public:
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool isEditor();
  static void SetIsEditor(bool editor);
  static std::string version();
  static void SetVersion(std::string version);
  static std::string identifier();
  static void SetIdentifier(std::string identifier);
  static std::string productName();
  static void SetProductName(std::string name);
  // The device's language; English until set.
  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);
  // The device's operating-system version as it reports it ("14.4.1"); empty
  // until set.
  static std::string systemVersion();
  static void SetSystemVersion(std::string version);

  // The folder of everything the program keeps (preferences, saves, caches).
  // Until set: DefaultDataDirectory(), created at first use; without one, a
  // new private folder in the temporary folder for this run only (logged).
  static std::filesystem::path dataDirectory();
  // Makes the folder (relative paths are taken from the current folder) the
  // data directory and creates it; a failure to create it is logged.
  static void SetDataDirectory(const std::filesystem::path& path);
  // $XDG_DATA_HOME/ollop, else $HOME/.local/share/ollop, else empty: there
  // is no per-user folder (a fixed name in the shared temporary folder could
  // be taken first by another user). Reads the environment on each call.
  static std::filesystem::path DefaultDataDirectory();
  // dataDirectory/"persistent" and dataDirectory/"cache", created on demand,
  // without a trailing slash.
  static std::string persistentDataPath();
  static std::string temporaryCachePath();

  // Records the calling thread as the main one. Until called, the thread that
  // first used Application is.
  static void MarkMainThread();
  static bool IsMainThread();

  // Asks the player to stop after the current frame.
  static void Quit();
  static bool quitRequested();
  // Nothing is opened headless: the URL is recorded and logged.
  // How the device reaches the internet; the player and tests set it.
  enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  static void OpenURL(const std::string& url);
  static std::string lastOpenedURL();
};

}  // namespace engine
