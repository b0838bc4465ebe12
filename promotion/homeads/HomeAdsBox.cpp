/*
 * Runs the chest from its music to the hand-over. Awake silences the game's music and starts the
 * chest's, Start sets the tap lock, and an accepted tap leads through OpenBox to the card panel or
 * to a timed close. SwitchToNextScene ends it: it stops the timers, calls OnClosed, restores the
 * music, and then switches scene or, in a simulated transition, hides the chest.
 */
#include "promotion/homeads/HomeAdsBox.h"

#include <limits>

#include "ads/core/AdsManager.h"
#include "audio/AudioController.h"
#include "audio/AudioStreamContainer.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "foundation/utils/Utils.h"
#include "foundation/views/OrderedViewsManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "promotion/homeads/HomeChildrenBox.h"
#include "promotion/popular/HomeChildrenAdsData.h"

namespace QEV::PopularNotify {
namespace {

using Audio::AudioController;
using Audio::StreamGroup;
using SceneManagement::SceneLoaderBase;

Audio::AudioStreamContainer* Group(StreamGroup group) { return AudioController::GetGroup(group); }

}  // namespace

void HomeAdsBox::Awake() {
  fxSource = gameObject().GetComponent<engine::AudioSource>();
  if (fxSource) fxSource->SetLoop(false);
  // This must come before the chest's own clip starts, because the loop pauses whatever plays in
  // the music group. The solo setting is saved before it is cleared, for ResumeMusic to put back.
  if (Audio::AudioStreamContainer* music = Group(StreamGroup::MUSIC)) {
    for (Audio::PlayingSound& sound : music->GetAllPlaying()) {
      sound.Pause(true);
      sound.Dispose();
    }
    isSoloMusic = music->Solo();
    music->Solo(false);
  }
  if (musicClip) AudioController::PlaySound(musicClip, StreamGroup::MUSIC, musicVolume, true);
  if (chestButton) chestButton->onClick.Add(engine::Action(this, &HomeAdsBox::OnPointerClick));
}

void HomeAdsBox::Start() {
  OrderedViewsManager::AddView(this, 0);
  // Start may not have run when the object is destroyed; the flag lets OnDestroy remove only a
  // view that was added.
  registered_ = true;
  delayTime = engine::Time::time() + kLockSeconds;
  if (HomeChildrenAdsData::isChildrenGame() && homeChildrenBox) homeChildrenBox->InitAds();
  if (animator) animator->SetTrigger("NewChest");
}

void HomeAdsBox::OnDestroy() {
  if (registered_) OrderedViewsManager::RemoveView(this);
}

void HomeAdsBox::OnPointerClick() {
  // With a start at 10 s the lock is 11 s: a tap at exactly 11 is ignored, a later one counts.
  if (engine::Time::time() <= delayTime) return;
  // No later time exceeds this value, so further taps fail the test above and the chest opens
  // once.
  delayTime = std::numeric_limits<float>::max();
  OpenBox();
}

void HomeAdsBox::PlayFx(const engine::Ref<engine::AudioClip>& clip, bool loop) {
  if (!fxSource || !clip) return;
  Audio::AudioStreamContainer* fx = Group(StreamGroup::FX);
  fxSource->SetClip(clip);
  fxSource->SetLoop(loop);
  // The mute state is copied from the FX group at each play; without that group the source is
  // unmuted.
  fxSource->SetMute(fx && fx->IsMuted());
  fxSource->Play();
}

// `action` is taken by value so that it lives in the coroutine's frame across the wait.
engine::Routine HomeAdsBox::After(float seconds, engine::Action action) {
  co_await engine::WaitForSeconds{seconds};
  action();
}

void HomeAdsBox::OpenBox() {
  Utils::Guarded("Open Ads Box", [this] {
    if (animator) animator->SetTrigger("OpenChest");
    PlayFx(openBoxClip, false);
    // Both clips share `fxSource`, and PlayFx replaces its clip, so the fireworks wait for the
    // opening sound's full length.
    if (openBoxClip) StartRoutine(After(openBoxClip->length(), [this] { PlayFx(fireworksClip, true); }));
  });
  if (HomeChildrenAdsData::isChildrenGame() && homeChildrenBox) {
    StartRoutine(After(kCardsAfterOpen, [this] {
      if (animator) animator->SetTrigger("CloseChest");
      if (confettiOpenBox) confettiOpenBox->Play();
      if (homeChildrenBox) homeChildrenBox->Show();
    }));
  } else {
    StartRoutine(After(kCloseAfterOpen, [this] { SwitchToNextScene(); }));
  }
  if (confettiClickBox) confettiClickBox->Play();
}

void HomeAdsBox::ResumeMusic() {
  Audio::AudioStreamContainer* music = Group(StreamGroup::MUSIC);
  if (!music) return;
  if (musicClip) music->StopSound(musicClip->name(), 0);
  for (Audio::PlayingSound& sound : music->GetAllPlaying()) {
    sound.Pause(false);
    sound.Dispose();
  }
  music->Solo(isSoloMusic);
}

void HomeAdsBox::SwitchToNextScene() {
  if (closed_) return;
  // Set before OnClosed runs, so a callback that calls this method again returns at once.
  closed_ = true;
  // Waits started by OpenBox would otherwise still fire after the close and start the fireworks,
  // the cards or another switch.
  StopAllRoutines();
  if (homeChildrenBox) homeChildrenBox->StopAllRoutines();
  if (OnClosed) OnClosed();
  ResumeMusic();
  if (isSimulatedTransition) {
    SceneLoaderBase::SimulateTransition(engine::Action(this, &HomeAdsBox::Hide),
                                        [] { AdsManager::ShowInterstitial(true); });
    return;
  }
  const std::string next = SceneLoaderBase::GetSuspendedSceneName();
  SceneLoaderBase::SwitchToScene(next.empty() ? SceneLoaderBase::first_scene() : next);
}

}  // namespace QEV::PopularNotify
