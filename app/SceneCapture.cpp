#include "app/SceneCapture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "foundation/fade/ServiceFade.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/ui/WarningPanel.h"

namespace ollop {
namespace {

// Scene names become part of a file name: only plain characters are kept.
std::string FileSafe(std::string name) {
  for (char& c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) c = '_';
  return name.empty() ? "unnamed" : name;
}

// A warning panel has popped up and stands still by then.
constexpr double kPanelSettleSeconds = 0.5;

// The developer panel's canvas while the panel is open (the PIN window
// before it is "AccessWindow"), or null.
const engine::SceneObject* DeveloperPanel() {
  engine::SceneObject* canvas = engine::SceneObject::Find("HiddenInfo");
  return canvas && canvas->activeInHierarchy() && canvas->GetComponent<engine::Canvas>() ? canvas : nullptr;
}

// The shared screen fade is clear: the scene shows.
bool FadeIsClear() {
  QEV::ServiceFade* fade = QEV::ServiceFade::agent.get();
  return !fade || !fade->isActiveAndEnabled() || !fade->fade_group || fade->fade_group->alpha() <= 0;
}

// The controls every scene of a kind carries, which stand ready before the
// scene itself does, and the result panel's, which come after its play.
bool IsMenuControl(const std::string& name) {
  return name == "PauseButton" || name == "ResumeButton" || name == "SkipButton" || name == "NextButton";
}

}  // namespace

bool SceneCapture::Start(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    engine::Log::Error("ollop: cannot make the capture folder \"" + folder + "\"");
    return false;
  }
  folder_ = folder;
  listener_ = engine::Delegate<void(engine::Scene, engine::Scene)>(this, &SceneCapture::OnSwitch);
  engine::SceneManager::activeSceneChanged().Add(listener_);
  // The first scene is loaded already: its first frame is captured too.
  pending_ = true;
  switchFrame_ = engine::Time::frameCount();
  return true;
}

SceneCapture::~SceneCapture() {
  if (!folder_.empty()) engine::SceneManager::activeSceneChanged().Remove(listener_);
}

void SceneCapture::OnSwitch(engine::Scene, engine::Scene) {
  pending_ = true;
  switchFrame_ = engine::Time::frameCount();
  shownSince_ = -1;
  readySince_ = -1;
  menus_.clear();
}

void SceneCapture::Capture(const std::string& suffix) {
  const std::string scene = FileSafe(engine::SceneManager::GetActiveScene().name());
  const std::string file = std::to_string(engine::Time::frameCount()) + "-" + scene + suffix + ".png";
  if (engine::ScreenCapture::CaptureScreenshot((std::filesystem::path(folder_) / file).string()))
    engine::Log::Info("ollop: captured " + file);
}

void SceneCapture::Watch(const void* panel, PanelWatch& watch, const std::string& suffix) {
  if (!panel) {
    watch.seen = nullptr;
    return;
  }
  const double now = engine::Time::unscaledTimeAsDouble();
  if (panel != watch.seen) {
    watch.seen = panel;
    watch.since = now;
    return;
  }
  if (watch.since >= 0 && engine::Time::Reached(now, watch.since + kPanelSettleSeconds)) {
    watch.since = -1;  // once per panel
    Capture(suffix);
  }
}

void SceneCapture::AfterFrame() {
  if (!folder_.empty()) {
    QEV::WarningPanel* warning = QEV::WarningPanel::agent.get();
    Watch(warning && !warning->disposed ? warning : nullptr, warningPanel_, "-WarningPanel");
    Watch(DeveloperPanel(), developerPanel_, "-DeveloperPanel");
  }
  if (!pending_ || engine::Time::frameCount() <= switchFrame_) return;
  const bool switching = QEV::SceneManagement::SceneLoaderBase::IsLoadingLevel();
  // A switch is finished once its transition is over and the screen fade
  // has cleared, not when the scene object tree is swapped under a dark
  // screen.
  if (shownSince_ < 0) {
    if (switching || !FadeIsClear()) return;
    shownSince_ = engine::Time::unscaledTimeAsDouble();
  }
  const double now = engine::Time::unscaledTimeAsDouble();
  if (!LookForThingsToTap()) {
    readySince_ = -1;
  } else if (readySince_ < 0) {
    readySince_ = now;
  }
  const bool ready = readySince_ >= 0 && engine::Time::Reached(now, readySince_ + kSettleSeconds);
  // Left before it stood ready: its last frame, before the fade darkens it.
  if (!switching && !ready && !engine::Time::Reached(now, shownSince_ + kReadySeconds)) return;
  pending_ = false;
  Capture("");
}

void SceneCapture::BeforeFrame() {
  if (!pending_ || shownSince_ < 0) return;
  const std::optional<engine::Vector2> at = engine::Pointer::queuedPress();
  if (!at || std::any_of(menus_.begin(), menus_.end(), [&](const engine::Rect& r) { return r.Contains(*at); }))
    return;
  pending_ = false;
  Capture("");
}

bool SceneCapture::LookForThingsToTap() {
  const int scene = engine::SceneManager::GetActiveScene().handle();
  view_.Refresh();
  menus_.clear();
  bool thing = false;
  for (const autoplay::Tappable& t : view_.tappables()) {
    if (!t.tappable()) continue;
    const bool ofScene = t.object && t.object->sceneHandle() == scene;
    if (ofScene && !IsMenuControl(t.name))
      thing = true;
    else
      menus_.push_back(t.screenRect);
  }
  return thing;
}

}  // namespace ollop
