#pragma once
// The treasure chest of the home-ads scene: it plays its own music over the
// paused game music, opens on a tap after its first second (once), lays out
// the card panel for a children's game, and on closing hands the switch on
// to the scene that was asked for.
#include <string>
#include <vector>

#include "audio/PlayingSound.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/objects/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "foundation/views/IOrderedView.h"

namespace QEV::PopularNotify {

class HomeChildrenBox;

class HomeAdsBox : public engine::Component, public IOrderedView {
 public:
  // Seconds after the scene starts before a tap counts.
  static constexpr float kLockSeconds = 1;
  static constexpr float kCardsAfterOpen = 1.2f;
  static constexpr float kCloseAfterOpen = 1.4f;

  // Called when the chest closes, when set.
  engine::Action OnClosed;
  // The chest lies over another scene instead of in its own.
  bool isSimulatedTransition = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<HomeChildrenBox> homeChildrenBox;
  engine::Ref<engine::ParticleSystem> confettiClickBox;
  engine::Ref<engine::ParticleSystem> confettiOpenBox;
  float musicVolume = 0.6f;
  engine::Ref<engine::AudioClip> musicClip;
  engine::Ref<engine::AudioClip> openBoxClip;
  engine::Ref<engine::AudioClip> fireworksClip;
  // The chest's tap target.
  engine::Ref<engine::Button> chestButton;

  engine::Ref<engine::AudioSource> fxSource;
  float delayTime = 0;
  bool isSoloMusic = false;

  void Show() { gameObject().SetActive(true); }
  void Hide() { gameObject().SetActive(false); }
  void OnVisibilityChanged(bool) override {}
  // Closes the chest (once) and goes on to the scene that was asked for.
  void SwitchToNextScene();
  // A tap on the chest.
  void OnPointerClick();

  bool isClosed() const { return closed_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OpenBox();
  void PlayFx(const engine::Ref<engine::AudioClip>& clip, bool loop);
  engine::Routine After(float seconds, engine::Action action);
  void ResumeMusic();

  bool closed_ = false;
  bool registered_ = false;
};

}  // namespace QEV::PopularNotify
