#pragma once
// The small components of the rate dialogue: the stars, the rate and close
// buttons, the panel that fades its background in and takes its place among
// the overlay views, and the question text.
#include "engine/animation/Animator.h"
#include "engine/objects/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "foundation/events/SafeEvent.h"
#include "foundation/views/IOrderedView.h"

namespace RateMePlugin {

// A star: a tap lights the stars up to it and reports whether it is good.
class StarScript final : public engine::Component, public engine::IPointerDownHandler {
 public:
  static constexpr float dim_alpha = 100.0f / 255.0f;

  // (positive, the star's world x).
  static QEV::SafeEvent<void(bool, float)>& OnStarClicked();

  // A good star (editor-set).
  bool positive = false;
  engine::Image* img = nullptr;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  // The star's horizontal place: the centre of its rectangle on screen.
  float WorldX() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Light(bool positive_, float x);
  void SetAlpha(float alpha);
};

// The rate button: enabled by any star (unless it ignores the stars, then it
// counts as a good rating itself).
class RateButtonScript final : public engine::Component {
 public:
  static QEV::SafeEvent<void()>& OnRateClicked();

  bool ignoreStars = false;
  engine::Animator* animator = nullptr;
  engine::Button* btn = nullptr;

  void Action();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStar(bool positive, float x);
};

// The close button. Without listeners it goes to the project's first scene.
// On an object with a UI button it answers that button's taps (so a tap is
// counted once); otherwise its own pointer clicks.
class CloseButton final : public engine::Component, public engine::IPointerClickHandler {
 public:
  static QEV::SafeEvent<void()>& OnClose();

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void Action();

 protected:
  void Awake() override;

 private:
  bool viaButton_ = false;
};

// The dialogue's panel: an overlay view that fades its background in and
// starts the spoken question when it appears.
class PanelScript final : public engine::Component, public QEV::IOrderedView {
 public:
  static constexpr float target_alpha = 100.0f / 255.0f;

  bool animate = false;
  engine::Image* img = nullptr;
  int order = 10;

  void OnVisibilityChanged(bool visible) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PrepareFade();
};

// The question text, in the dialogue language.
class TextScript final : public engine::Component {
 public:
  engine::Text* txt = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace RateMePlugin
