/*
 * Keeps the state of the rate dialogue and decides when it may show, what it says and how its end
 * is counted. State is built at the first use of S(), which reads the texts, clips and saved
 * counters and subscribes to the component events. A star sets the positive flag, and a good one
 * also starts a delayed rating. The delay, the rate button and the close button then lead to
 * OnRateClicked or OnClosed, which cancel what is pending, save a counter, hide the dialogue and
 * tell OnCloseDialogue's listeners.
 */
#include "promotion/rateme/RateMeModule.h"

#include <optional>
#include <vector>

#include "ads/core/AdsManager.h"
#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/resources/Resources.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/store/ConstSettings.h"
#include "foundation/utils/EnumNames.h"
#include "promotion/rateme/RateMeComponents.h"

namespace RateMePlugin {

using QEV::Language;

struct RateMeModule::State {
  int closed_val = 0;
  int negative_val = 0;
  int positive_val = 0;
  float time_interval = 60;
  // Despite the name, the game time until which CanShow refuses: the moment of the last hide plus
  // the interval.
  float last_time = 0;
  DialogState is_shown = DialogState::Hided;
  bool positive = false;
  QEV::Audio::PlayingSound playing_sound;
  std::map<Language, LocalisedData> localised_data;
  engine::Ref<engine::SceneObject> rate_me_panel;
  // Set only while a good star's delay runs; an empty handle means that no rating is pending.
  engine::RoutineHandle d_rate;
};

namespace {

bool IsSupportedPlatform() {
  return engine::Application::isEditor() || engine::Application::platform() == engine::RuntimePlatform::Android;
}

// Splits at \n, \r or the pair \r\n, and keeps empty lines: "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  return lines;
}

std::optional<Language> LanguageNamed(const std::string& name) {
  Language language = Language::None;
  if (!QEV::EnumTryParse(name, language) || language == Language::None) return std::nullopt;
  return language;
}

void ReadTexts(std::map<Language, RateMeModule::LocalisedData>& data) {
  const std::optional<std::string> text = engine::Resources::LoadText(RateMeModule::text_resource);
  if (!text) return;
  for (const std::string& line : Lines(*text)) {
    const size_t colon = line.find(':');
    // Skips lines without a colon or with nothing before it. Only the first colon separates, so
    // "English:Well: good?" keeps "Well: good?" as its text; a later line for the same language
    // replaces an earlier one.
    if (colon == std::string::npos || colon < 1) continue;
    const std::optional<Language> language = LanguageNamed(line.substr(0, colon));
    if (!language) continue;
    data[*language].txt = line.substr(colon + 1);
  }
}

void ReadClips(std::map<Language, RateMeModule::LocalisedData>& data) {
  for (const engine::Ref<engine::AudioClip>& clip : engine::AudioClip::LoadAll(RateMeModule::resource_folder)) {
    const std::string& name = clip->name();
    const size_t first = name.find('_');
    if (first == std::string::npos || name.substr(0, first) != RateMeModule::clip_prefix) continue;
    const size_t second = name.find('_', first + 1);
    // The language stands between the first two underscores: in "rateme_English_2" they are at 6
    // and 14, so 7 characters from 7 give "English". Without a second underscore the rest of the
    // name is taken.
    const std::optional<Language> language =
        LanguageNamed(name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    if (language) data[*language].audio = clip;
  }
}

}  // namespace

RateMeModule::State& RateMeModule::S() {
  // Built once and never deleted, so the handlers registered here have their state for the whole
  // run.
  static State* state = [] {
    auto* s = new State();
    ReadTexts(s->localised_data);
    ReadClips(s->localised_data);
    s->closed_val = engine::Prefs::GetInt(closed_var, 0);
    s->negative_val = engine::Prefs::GetInt(negative_var, 0);
    s->positive_val = engine::Prefs::GetInt(positive_var, 0);
    RateButtonScript::OnRateClicked().Add(&RateMeModule::OnRateClicked);
    CloseButton::OnClose().Add(&RateMeModule::OnClosed);
    StarScript::OnStarClicked().Add(&RateMeModule::OnStarClicked);
    return s;
  }();
  return *state;
}

QEV::SafeEvent<void(bool)>& RateMeModule::OnCloseDialogue() {
  static QEV::SafeEvent<void(bool)> event;
  return event;
}

RateMeModule::DialogState RateMeModule::is_shown() { return S().is_shown; }
bool RateMeModule::positive() { return S().positive; }
void RateMeModule::SetPositive(bool value) { S().positive = value; }
int RateMeModule::closed_val() { return S().closed_val; }
int RateMeModule::negative_val() { return S().negative_val; }
int RateMeModule::positive_val() { return S().positive_val; }
float RateMeModule::time_interval() { return S().time_interval; }
float RateMeModule::last_time() { return S().last_time; }
bool RateMeModule::IsRatingPending() { return static_cast<bool>(S().d_rate); }
engine::SceneObject* RateMeModule::rate_me_panel() { return S().rate_me_panel.get(); }

bool RateMeModule::IsValidEvaluation() {
  const State& s = S();
  return s.positive_val < positive_limit && s.negative_val < negative_limit && s.closed_val < closed_limit;
}

bool RateMeModule::IsOnline() {
  return engine::Application::internetReachability() != engine::Application::NetworkReachability::NotReachable;
}

// The comparison is strict: at exactly last_time the dialogue is still refused.
bool RateMeModule::CanShow(float t) { return IsOnline() && S().last_time < t && IsValidEvaluation(); }

bool RateMeModule::IsVisible() { return S().is_shown != DialogState::Hided; }

void RateMeModule::SetInterval(float delay) { S().time_interval = delay; }
void RateMeModule::SetIntervalNotScene(float delay) { S().time_interval = delay; }

// Shows or hides in either mode. An unsupported platform refuses even a forced call, while `forse`
// skips only the CanShow test.
bool RateMeModule::ShowDialogue(bool show, bool forse, bool load_scene) {
  State& s = S();
  if (!IsSupportedPlatform()) return false;
  const float now = engine::Time::time();
  if (show && !forse && !CanShow(now)) return false;
  // Clears the last dialogue's answer, or closing this one without a star would count as a
  // positive rating.
  if (show) s.positive = false;
  // Must run before is_shown changes, as it asks whether the dialogue was up until now. Hidden at
  // 100 with an interval of 60, it may come again after 160; hiding one that is not up leaves the
  // pause alone.
  if (IsVisible()) s.last_time = now + s.time_interval;
  if (show) {
    // In scene mode only the state is recorded here; the panel belongs to the overlay mode.
    s.is_shown = load_scene ? DialogState::ShowOnScene : DialogState::ShowOverlayPanel;
    if (!load_scene) ActivatePanel(true);
    return true;
  }
  const DialogState old = s.is_shown;
  s.is_shown = DialogState::Hided;
  // The mode that was showing decides, and load_scene matters only when nothing was. An overlay
  // panel is therefore put away even though the rating handlers pass load_scene as true.
  if (old == DialogState::ShowOnScene || (old == DialogState::Hided && load_scene)) {
    PlaySound(false);
    return true;
  }
  ActivatePanel(false);
  PlaySound(false);
  return true;
}

void RateMeModule::ActivatePanel(bool show) {
  State& s = S();
  // Restarts the interstitial interval, so a paced interstitial does not come right after the
  // panel.
  if (show) QEV::AdsManager::ResetLastInterstitialTime();
  if (!s.rate_me_panel) {
    // Hiding a panel that was never made must not load and build one.
    if (!show) return;
    const engine::Template* panel = engine::Resources::LoadTemplate(panel_template);
    if (!panel) {
      engine::Log::Error("RateMeModule: \"RateMeModuleRes\" holds no \"RateMeCanvas\" template");
      return;
    }
    // Built inactive, so the panel's components first wake when it shows.
    engine::Template inactive = *panel;
    inactive.active = false;
    engine::SceneObject* made = engine::Resources::Instantiate(inactive);
    // The panel outlives scene changes, so later calls only switch the same object on and off.
    engine::World::DontDestroyOnLoad(made);
    s.rate_me_panel = made;
  }
  s.rate_me_panel->SetActive(show);
}

Language RateMeModule::DialogueLanguage() {
  const auto& data = S().localised_data;
  const Language current = QEV::Languages::GetLanguage();
  // An entry exists as soon as a text or a clip was read for the language. One with a text alone
  // still counts, and GetLocalisedAudio then falls back to the English clip.
  if (data.contains(current)) return current;
  if ((current == Language::Ukrainian || current == Language::Belarusian) && data.contains(Language::Russian))
    return Language::Russian;
  return Language::English;
}

std::string RateMeModule::GetLocalisedText() {
  const auto& data = S().localised_data;
  const auto it = data.find(DialogueLanguage());
  return it == data.end() ? std::string() : it->second.txt;
}

engine::Ref<engine::AudioClip> RateMeModule::GetLocalisedAudio() {
  const auto& data = S().localised_data;
  const auto it = data.find(DialogueLanguage());
  if (it != data.end() && it->second.audio) return it->second.audio;
  const auto english = data.find(Language::English);
  return english == data.end() ? engine::Ref<engine::AudioClip>() : english->second.audio;
}

void RateMeModule::PlaySound(bool play) {
  State& s = S();
  if (!play) {
    s.playing_sound.Stop();
    return;
  }
  const engine::Ref<engine::AudioClip> clip = GetLocalisedAudio();
  if (!clip) return;
  s.playing_sound = QEV::Audio::AudioController::PlaySound(clip, QEV::Audio::StreamGroup::VOICE);
}

void RateMeModule::RateApplication() {
  const std::string link = QEV::ConstSettings::GetApplicationMarketURL();
  if (link.size() < 2) {
    engine::Log::Error("RateMeDialogue: package_name is empty");
    return;
  }
  engine::Log::Info("RateMeDialogue: open URL=" + link);
  engine::Application::OpenURL(link);
}

void RateMeModule::CancelPendingRating() {
  State& s = S();
  if (s.d_rate) QEV::RoutineHandler::Stop(s.d_rate);
  // Cleared as well as stopped, since IsRatingPending looks only at the handle.
  s.d_rate = {};
}

engine::Routine RateMeModule::DelayedRating() {
  co_await engine::WaitForSeconds{rate_delay};
  // Must come before OnRateClicked, which cancels the pending rating and would otherwise stop the
  // very routine it is called from.
  S().d_rate = {};
  OnRateClicked();
}

void RateMeModule::OnStarClicked(bool positive_star, float) {
  State& s = S();
  s.positive = positive_star;
  // Only the last star counts: a bad one after a good one takes the good
  // one's pending rating back.
  CancelPendingRating();
  if (positive_star) s.d_rate = QEV::RoutineHandler::Start(DelayedRating());
}

// `counter` refers to a field of State, so the value in memory, which IsValidEvaluation reads, and
// the stored one change together.
void RateMeModule::Count(int& counter, const char* key) {
  ++counter;
  engine::Prefs::SetInt(key, counter);
  QEV::NextFrameCall::SavePrefs();
}

void RateMeModule::OnRateClicked() {
  State& s = S();
  // The dialogue ends here, so a good star's pending rating must not rate a
  // second time.
  CancelPendingRating();
  if (s.positive) {
    Count(s.positive_val, positive_var);
    RateApplication();
  } else {
    Count(s.negative_val, negative_var);
  }
  // Hidden before the listeners are told, so they find the dialogue closed. Hiding leaves
  // `positive` alone, so the next line still reports this dialogue's answer.
  ShowDialogue(false, false, true);
  OnCloseDialogue().Invoke(s.positive);
}

void RateMeModule::OnClosed() {
  State& s = S();
  // Closing during a good star's delay rates at once instead of counting a refusal; after a bad
  // star or none it counts as a refusal.
  if (s.positive) {
    OnRateClicked();
    return;
  }
  CancelPendingRating();
  Count(s.closed_val, closed_var);
  ShowDialogue(false, false, true);
  OnCloseDialogue().Invoke(s.positive);
}

}  // namespace RateMePlugin
