#pragma once
// The rate-the-app dialogue: a row of stars, a rate button, a close button,
// a localized question and a spoken one. A good star leads after one second
// to this game's store page; a bad star only enables the rate button, whose
// tap counts a negative rating; the close button counts a refusal. After one
// positive rating, two negative ones or three refusals it is never offered
// again. It lives in its own scene ("RateMeScene", the scene offer's mode) or
// as an overlay panel made from the template "RateMeModuleRes/RateMeCanvas".
// Only in the editor and on Android.
#include <cstdint>
#include <map>
#include <string>

#include "audio/PlayingSound.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/Routine.h"
#include "foundation/events/SafeEvent.h"
#include "framework/localization/Languages.h"

namespace RateMePlugin {

class RateMeModule {
 public:
  RateMeModule() = delete;

  static constexpr const char* closed_var = "RateMeModule:closed";
  static constexpr const char* negative_var = "RateMeModule:negative";
  static constexpr const char* positive_var = "RateMeModule:positive";
  static constexpr int closed_limit = 3;
  static constexpr int negative_limit = 2;
  static constexpr int positive_limit = 1;
  static constexpr const char* clip_prefix = "rateme";
  static constexpr const char* resource_folder = "RateMeModuleRes/";
  static constexpr const char* panel_template = "RateMeModuleRes/RateMeCanvas";
  static constexpr const char* text_resource = "RateMeModuleRes/RateMeText";
  // Game seconds from a good star to the rating.
  static constexpr float rate_delay = 1.0f;

  enum class DialogState : uint8_t { Hided = 0, ShowOnScene = 1, ShowOverlayPanel = 2 };

  struct LocalisedData {
    engine::Ref<engine::AudioClip> audio;
    std::string txt;
  };

  // Told with `positive` when the dialogue ends.
  static QEV::SafeEvent<void(bool)>& OnCloseDialogue();

  // Shows or hides the dialogue; false when refused.
  static bool ShowDialogue(bool show, bool forse, bool load_scene);
  static bool IsValidEvaluation();
  // Internet reachable, `t` past the pause after the last hide, and ratings
  // still wanted.
  static bool CanShow(float t);
  static bool IsVisible();
  static bool IsOnline();
  static void SetInterval(float delay);
  static void SetIntervalNotScene(float delay);
  // The dialogue language's entry (Russian for Ukrainian and Belarusian
  // without their own, else English).
  static std::string GetLocalisedText();
  static engine::Ref<engine::AudioClip> GetLocalisedAudio();
  // Plays the spoken question once in the voice group, or stops it.
  static void PlaySound(bool play);
  // Opens this game's own store page.
  static void RateApplication();

  // The module starts listening to the dialogue's components at its first
  // use; the components call this before they report.
  static void Listen() { S(); }
  // What the dialogue's components report.
  static void OnStarClicked(bool positive, float x);
  static void OnRateClicked();
  static void OnClosed();

  static DialogState is_shown();
  static bool positive();
  static void SetPositive(bool value);
  static int closed_val();
  static int negative_val();
  static int positive_val();
  static float time_interval();
  static float last_time();
  // The pending delayed rating of a good star is running.
  static bool IsRatingPending();
  // The overlay panel, once made.
  static engine::SceneObject* rate_me_panel();

 private:
  struct State;
  // The class's first use: texts, clips, counters and the component events.
  static State& S();
  static void ActivatePanel(bool show);
  static QEV::Language DialogueLanguage();
  static void CancelPendingRating();
  static engine::Routine DelayedRating();
  static void Count(int& counter, const char* key);
};

}  // namespace RateMePlugin
