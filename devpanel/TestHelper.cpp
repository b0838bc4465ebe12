/*
 * Draws the testers' overlay and gathers the figures it shows. Log messages and ad events arrive
 * through listeners joined in OnEnable and left in OnDisable. LateUpdate follows the drag every
 * frame but refreshes the frame rate, banner time and status text about once a second, and OnGUI
 * draws from those stored values. Opening the error list replaces the rest of the overlay until
 * CloseErrors restores the UI event system.
 */
#include "devpanel/TestHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/core/AdsManager.h"
#include "audio/AudioController.h"
#include "audio/AudioStreamContainer.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/objects/World.h"
#include "engine/platform/LogMessages.h"

namespace QEV {

using Helper = HiddenInformation::TestHelper;
using engine::Rect;
using engine::Vector2;

namespace {

float Width() { return static_cast<float>(engine::Screen::width()); }
float Height() { return static_cast<float>(engine::Screen::height()); }

// Trailing zeros are dropped: 1.5 gives "1.5" and 2 gives "2".
std::string Number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

}  // namespace

Helper* Helper::Find() {
  for (engine::Component* c : engine::World::AllComponents())
    if (auto* helper = dynamic_cast<Helper*>(c); helper && !helper->destroying()) return helper;
  return nullptr;
}

void Helper::OnEnable() {
  const float w = Width(), h = Height();
  // Sizes follow the longer and shorter side, so turning the screen keeps the button's size. At
  // 1920 x 1080 it is 124.8 by 64.8, at (19.2, 540).
  mainBtnRect = {0.01f * w, 0.5f * h, 0.065f * std::max(w, h), 0.06f * std::min(w, h)};
  systemInfoRect = {5, 0, w / 2, h / 2};
  logListener = engine::LogMessages::Add(
      [this](const std::string& condition, const std::string& trace, engine::LogType type) { HandleLog(condition, trace, type); });
  // One listener serves both events, so interShownCount includes rewarded ads. It is kept as a
  // member because OnDisable has to remove the same one.
  shownListener = engine::Action::Owned(this, [this] { CountShown(); });
  AdsManager::OnInterstitialShown().Add(shownListener);
  AdsManager::OnRewardedShown().Add(shownListener);
  scene = engine::SceneManager::GetActiveScene();
  sceneStart = engine::Time::time();
}

void Helper::OnDisable() {
  engine::LogMessages::Remove(logListener);
  AdsManager::OnInterstitialShown().Remove(shownListener);
  AdsManager::OnRewardedShown().Remove(shownListener);
  // The game's UI must not stay deaf because the overlay went with its list open.
  if (openErrorsLog) CloseErrors();
}

void Helper::HandleLog(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  ++errorsCount;
  errorsList << "-- " << condition << "\n";
  std::istringstream lines(stackTrace);
  std::string line;
  // Up to three trace lines are kept per error; blank ones are skipped without using up that
  // allowance.
  for (int shown = 0; shown < 3 && std::getline(lines, line);) {
    if (line.empty()) continue;
    errorsList << " > " << line << "\n";
    ++shown;
  }
  errorsList << "\n";
}

std::string Helper::BuildSystemInfo() const {
  const int sceneSeconds = static_cast<int>(engine::Time::time() - sceneStart);
  std::string text = "Scene: " + engine::SceneManager::GetActiveScene().name() + " : " + std::to_string(sceneSeconds) + " sec";
  const float delay = AdsManager::GetInterDelayLeft();
  // A remaining delay hides the ready state: 12.7 shows "12 sec delay", and readiness is asked for
  // only at exactly 0.
  text += "\nInter: " + (delay != 0 ? std::to_string(static_cast<int>(delay)) + " sec delay"
                                    : std::string(AdsManager::IsAdReady(AdType::Interstitial) ? "Ready" : "Loading"));
  text += " (Count " + std::to_string(interShownCount) + ") " + AdsManager::GetInfoLastActiveAd(AdType::Interstitial);
  text += "\nBanner: " + (AdsManager::GetBannerVisible()
                              ? std::to_string(bannerVisibleTime) + " sec visible"
                              : "HIDDEN (Total " + std::to_string(bannerVisibleTime) + " sec)");
  const int seconds = static_cast<int>(engine::Time::unscaledTime());
  char clock[16];
  // Minutes wrap at 100 to stay two digits wide: 3725 s shows 62:05, and 6000 s shows 00:00.
  std::snprintf(clock, sizeof clock, "%02d:%02d", seconds / 60 % 100, seconds % 60);
  text += std::string("\nTime: ") + clock + " FPS: " + std::to_string(lastFPS);
  return text;
}

void Helper::LateUpdate() {
  if (engine::SceneManager::GetActiveScene() != scene) {
    scene = engine::SceneManager::GetActiveScene();
    sceneStart = engine::Time::time();
  }
  // The GUI rectangles count y from the top and the pointer from the bottom, so y is turned over:
  // 1000 on a height of 1080 becomes 80.
  const Vector2 pointer{engine::Pointer::position().x, Height() - engine::Pointer::position().y};
  if (engine::Pointer::pressedThisFrame() && mainBtnRect.Contains(pointer)) {
    drag = true;
    // Remembers how far the button's centre lies from the pointer, so the button doesn't jump
    // under the finger when the drag begins.
    startTouch = Vector2{mainBtnRect.x + mainBtnRect.width / 2, mainBtnRect.y + mainBtnRect.height / 2} - pointer;
  }
  if (drag && engine::Pointer::held()) {
    const Vector2 centre = pointer + startTouch;
    mainBtnRect.x = centre.x - mainBtnRect.width / 2;
    mainBtnRect.y = centre.y - mainBtnRect.height / 2;
  }
  if (!engine::Pointer::held()) drag = false;

  const float now = engine::Time::unscaledTime();
  // Everything below runs about once a second, so per-frame work belongs above this line. Unscaled
  // time keeps it going when the slider stops the game.
  if (now <= nextUpdateTime) return;
  nextUpdateTime = now + 1;
  // A frame that took no time has no rate. A 1/60 s frame stored as a float
  // gives 59.99999 frames a second, which is 60.
  const double frame = engine::Time::unscaledDeltaTime();
  lastFPS = frame > 0 ? static_cast<int>(std::floor(1 / frame + 1e-3)) : 0;
  // Each pass counts as one second, and hiding the banner doesn't reset the total.
  if (AdsManager::GetBannerVisible()) ++bannerVisibleTime;
  if (open) totalSystemInfo = BuildSystemInfo();
}

// The event system is tested first because the list can also open when there was none to switch
// off.
void Helper::CloseErrors() {
  errorContent.clear();
  openErrorsLog = false;
  if (eventSystem) eventSystem->SetEnabled(true);
  eventSystem = {};
}

void Helper::OnGUI() {
  const float w = Width(), h = Height();
  if (!stylesMade) {
    stylesMade = true;
    // Half the button's height, cut to a whole number: 64.8 gives a font size of 32.
    const int size = static_cast<int>(mainBtnRect.height / 2);
    btnStyle = engine::Gui::skin().button;
    btnStyle.fontSize = size;
    labelStyle = engine::Gui::skin().label;
    labelStyle.fontSize = size;
    labelStyle.bold = true;
  }
  if (openErrorsLog) {
    engine::GuiStyle invisible = btnStyle;
    invisible.backgroundColor = engine::Color::clear();
    // An unseen button under the list closes it on a tap; the right-hand 30 units are left out of
    // it.
    if (engine::Gui::Button({0, 0, w - 30, h}, "", invisible)) {
      CloseErrors();
      return;
    }
    scrollPosition = engine::Gui::BeginScrollView({5, 0, w - 10, h}, scrollPosition, errorContentRect);
    engine::Gui::Label(errorContentRect, errorContent, labelStyle);
    engine::Gui::EndScrollView();
    return;
  }

  open = engine::Gui::Toggle(mainBtnRect, open, open ? "Hide" : std::to_string(lastFPS), btnStyle);
  if (open) {
    engine::Gui::Label(systemInfoRect, totalSystemInfo, labelStyle);
    const Rect slider{mainBtnRect.x + 1.1f * mainBtnRect.width, mainBtnRect.y + mainBtnRect.height / 2,
                      3 * mainBtnRect.width, mainBtnRect.height / 2};
    // The slider works in half steps, so its 0 to 6 means a scale of 0 to 3. Moved to 3.7, it is
    // floored to 3 and sets 1.5.
    const float value = 2 * engine::Time::timeScale();
    const float moved = engine::Gui::HorizontalSlider(slider, value, 0, 6);
    // Without a move nothing is written, so a scale set elsewhere survives even if it lies between
    // the half steps.
    if (moved != value) {
      engine::Time::SetTimeScale(std::floor(moved) * 0.5f);
      // The audio groups are told once, at the first change made with the slider.
      if (firstChange) {
        firstChange = false;
        for (Audio::AudioStreamContainer* group : Audio::AudioController::GetGroups())
          if (group) group->HandleTimeScale(true);
      }
    }
    engine::Gui::Label({slider.x, mainBtnRect.y, slider.width, mainBtnRect.height / 2},
                       "Scale x" + Number(engine::Time::timeScale()), labelStyle);
  }
  if (errorsCount > 0 &&
      engine::Gui::Button({mainBtnRect.x, mainBtnRect.yMax() + 3, 2 * mainBtnRect.width, mainBtnRect.height},
                          "ERRORS: " + std::to_string(errorsCount), btnStyle)) {
    // A copy is shown, so errors logged while the list is open appear at the next opening.
    errorContent = errorsList.str();
    // The height comes from the line count: 10 lines at font size 32 need 10 x 37 = 370.
    const auto feeds = static_cast<float>(std::count(errorContent.begin(), errorContent.end(), '\n'));
    errorContentRect = {0, 0, w - 25, feeds * static_cast<float>(labelStyle.fontSize + 5)};
    // Starts at the bottom, where the newest errors are.
    scrollPosition = {0, errorContentRect.height};
    if (engine::EventSystem* current = engine::EventSystem::current()) {
      // Remembered so that CloseErrors switches this same event system back on, even if another
      // has become current.
      eventSystem = current;
      current->SetEnabled(false);
    }
    openErrorsLog = true;
  }
}

}  // namespace QEV
