/*
 * ShowPanel does the immediate work once, guarded by `isShown`: it saves the stars, sets the
 * canvas order and hides the controls. It then leaves the timed part to ShowRoutine, which awaits
 * the slide and each star in turn. SetUp belongs before ShowPanel, since the level number becomes
 * part of the saved key and the container supplies the stars.
 */
#include "game/pieces/ResultPanelUI.h"

#include <algorithm>
#include <cmath>

#include "ads/core/AdsManager.h"
#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scenes/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "foundation/core/NextFrameCall.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/pieces/StarPopIn.h"

namespace QEV {

namespace tw = engine::tween;

namespace {
constexpr float kSlideIn = 0.8f;
constexpr float kSlideOut = 1.5f;
constexpr float kStarScale = 0.7f;
constexpr engine::Vector3 kHorizontalShift{300, 0, 0};
constexpr engine::Vector3 kVerticalPlace{0, 70, 0};
constexpr float kLeaveX = -900;
}  // namespace

void ResultPanelUI::SetUp(engine::Ref<engine::SceneObject> fade, engine::Ref<engine::ParticleSystem> particle,
                          engine::Ref<engine::Transform> stars, int levelNumber) {
  fadeObj = fade;
  _particle = particle;
  starsContainer = stars;
  _levelNumber = levelNumber;
}

void ResultPanelUI::Awake() { _rectTransform = gameObject().rectTransform(); }

void ResultPanelUI::ShowPanel(int countStars) {
  if (!isShown) {
    engine::Prefs::SetInt(kStarsKey + std::to_string(_levelNumber), countStars);
    NextFrameCall::SavePrefs();

    engine::Transform* parent = transform().parent();
    engine::Canvas* canvas = parent ? parent->gameObject().GetComponent<engine::Canvas>() : nullptr;
    if (canvas) canvas->SetSortingOrder(kSortingOrder);
    else engine::Log::Error("ResultPanelUI: no canvas on the parent of " + gameObject().name());

    isShown = true;
    gameObject().SetActive(true);
    for (const auto& object : uiToHide)
      if (object) object->SetActive(false);
    StartRoutine(ShowRoutine(countStars));
    AdsManager::HideSmallBanner();
  }
  RaiseAvailableLevel(_levelNumber + 1);
}

void ResultPanelUI::RaiseAvailableLevel(int level) {
  // Finishing level 4 asks for 5: a stored 3 becomes 5, while a stored 7 stays.
  if (engine::Prefs::GetInt(kAvailableLevelKey, 0) >= level) return;
  engine::Prefs::SetInt(kAvailableLevelKey, level);
  NextFrameCall::SavePrefs();
}

void ResultPanelUI::LoadScene(const std::string& scene) {
  if (!engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Single))
    engine::Log::Error("ResultPanelUI: cannot load the scene \"" + scene + "\"");
}

tw::Tween ResultPanelUI::MoveTo(engine::Vector3 target, float duration) {
  // Both lambdas hold this by reference, so the tween must not outlive the panel; the link to this
  // component sees to that.
  engine::Transform& panel = transform();
  const engine::Ref<engine::RectTransform> rect = _rectTransform;
  return tw::To([&panel] { return panel.localPosition(); },
                [&panel, rect](engine::Vector3 p) {
                  // Rounded on each step of the tween, so 149.6 places the panel at 150.
                  const engine::Vector3 snapped{std::round(p.x), std::round(p.y), std::round(p.z)};
                  panel.SetLocalPosition(snapped);
                  if (rect) rect->SetAnchoredPosition({snapped.x, snapped.y});
                },
                target, duration)
      .SetLink(this);
}

engine::Routine ResultPanelUI::ShowRoutine(int countStars) {
  // The horizontal slide is relative to this position, so x = -700 ends at -400; the vertical
  // variant replaces the target with a fixed place.
  const engine::Vector3 start = transform().localPosition();
  engine::Vector3 target = start + kHorizontalShift;
  tw::Ease ease = tw::Ease::OutQuad;
  if (!moveHorizontal) {
    Audio::AudioController::PlaySound(kFanfareSound, Audio::StreamGroup::FX, 0.5f, false);
    target = kVerticalPlace;
    if (fadeObj) fadeObj->SetActive(true);
    if (_particle) _particle->Play();
    ease = tw::Ease::OutElastic;
  }
  // Capped by the star objects there are: a count of 5 with 3 children pops 3. The count saved by
  // ShowPanel is not capped.
  countStars = std::min(countStars, starsContainer ? starsContainer->childCount() : 0);

  const tw::Tween slide = MoveTo(target, kSlideIn).SetEase(ease);
  co_await engine::WaitWhile{[slide] { return slide.IsActive(); }};

  for (int i = 0; i < countStars; ++i) {
    // Checked on each pass, because the container can go while a star is awaited.
    if (!starsContainer) break;
    // During a level load a star is passed over, its sound included, and the loop runs on to the
    // next without waiting.
    if (SceneManagement::SceneLoaderBase::IsLoadingLevel()) continue;
    // Awaiting each star makes the next one start only when this one has finished growing, about
    // 0.3 seconds later.
    if (engine::Transform* star = starsContainer->GetChild(i)) co_await PopInStar(*star, kStarScale);
  }

  co_await engine::WaitForSeconds{1.0f};

  // Nothing awaits this tween: the routine ends while the panel is still leaving at its current
  // height.
  if (moveHorizontal) MoveTo({kLeaveX, transform().localPosition().y, 0}, kSlideOut).SetEase(tw::Ease::OutElastic);
}

}  // namespace QEV
