/*
 * Takes a hidden-object scene from template to result. Start copies and fills the level, then
 * builds the HUD and starts the clock at once, or leaves that to LoadHOLevel when AutoLoad is off.
 * The end comes from the level's OnComplete or from the timer; both lead to CallResultPanel, where
 * IsComplete lets only the first through. Spoken comments share the _canSpeak gate, which closes
 * when a comment starts and is reopened by a routine once the sound has run out. Taps reach the
 * attention timer through two Prefs keys that Update polls.
 */
#include "game/minigames/hiddenobjects/HOManager.h"

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/hiddenobjects/HOSceneUtils.h"
#include "game/minigames/hiddenobjects/HiddenObject.h"
#include "game/minigames/hiddenobjects/UIManager.h"

namespace QEV {

namespace tw = engine::tween;

namespace {
constexpr engine::Vector3 kNudge{0.4f, 0.4f, 0.5f};
constexpr float kNudgeTime = 2;

void SetColliders(engine::Transform& root, bool enabled) {
  for (const auto& collider : root.gameObject().GetComponents<engine::Collider2D>()) collider->SetEnabled(enabled);
  for (int i = 0; i < root.childCount(); ++i) SetColliders(*root.GetChild(i), enabled);
}
}  // namespace

void HOManager::Awake() { instance_ = this; }

void HOManager::OnEnable() { engine::Prefs::SetFloat(kTimerKey, kAttentionPeriod); }

void HOManager::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void HOManager::Start() {
  timer = engine::Prefs::GetFloat(kTimerKey, kAttentionPeriod);
  // The upper bound is exclusive, so this picks one of Loop_1, Loop_2 and Loop_3.
  Audio::AudioControllerBase::PlayMusic("Loop_" + std::to_string(engine::Random::Range(1, 4)), kMusicVolume, true);
  ActivateSelectedLevel();
  _rightPhrases.emplace(kRightPhrases);
  _wrongPhrases.emplace(kWrongPhrases);
  // triger starts true and holds Update back until this routine clears it. The countdown of ten
  // seconds begins only then, so the first nudge comes about twenty seconds after Start at the
  // earliest.
  StartRoutine(ClearTrigerAfter(kAttentionPeriod));
}

engine::Routine HOManager::ClearTrigerAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  R();
}

void HOManager::ActivateSelectedLevel() {
  if (!level) {
    engine::Log::Error("HOManager: \"" + name() + "\" has no level template");
    return;
  }
  engine::Transform& container = _levelContainer ? *_levelContainer : transform();
  HOLevel* copy = level->MakeCopy(container);
  // A failed copy leaves state at Empty and _currentLevel unset, which the other methods check
  // for.
  if (!copy) return;
  _currentLevel = copy;
  InitCurrentLevel();
  if (AutoLoad) InitUI();
  state = HOManagerState::Initialized;
  if (!_StartPhrases.empty()) {
    const Audio::PlayingSound phrases =
        Audio::AudioController::PlaySound(_StartPhrases, Audio::StreamGroup::VOICE, 0, 1.0f, false);
    // _canSpeak is false from the start, so no pick is commented on while the opening phrase
    // plays. With 3 seconds of it left the gate opens after 5.
    StartRoutine(OpenPhrasesAfter(phrases.TimeLeft() + kStartPhrasesMargin, false));
  }
  // Must follow InitCurrentLevel, so that the colliders of objects it has placed under the level
  // are switched off too. LoadHOLevel switches them on again.
  if (!AutoLoad) EnableLevelColliders(false);
}

void HOManager::InitCurrentLevel() {
  HOLevel* current = _currentLevel.get();
  if (!current) return;
  current->OnComplete += engine::Action(this, &HOManager::CallResultPanel);
  // Draw the looks before InitLevel: HiddenObject::MakeCopy takes the template's current sprite,
  // and InitUI shows that same sprite in the task cell, so drawing later would make cell and room
  // differ.
  for (auto& ho : _HODatabase)
    if (ho) ho->SetSprite();
  current->InitLevel(_HODatabase);
}

void HOManager::InitUI() {
  HOLevel* current = _currentLevel.get();
  UIManager* hud = UIManager::Instance();
  _uIManager = hud;
  if (!current || !hud) {
    engine::Log::Error("HOManager: no level or no HUD to show");
    return;
  }
  // A host may open the game after the manager did: the HUD is built once.
  if (uiInitialised_) return;
  // Set only once both level and HUD are there, so a call that failed above can be repeated. A
  // second full pass would subscribe the hint button twice and restart the timer.
  uiInitialised_ = true;

  if (ReloadingButton* button = hud->GetReloadingButton()) {
    button->gameObject().SetActive(true);
    button->OnClick += engine::Action(this, &HOManager::OnHintClick);
  }
  hud->ActivateUI();

  const LevelTask& task = current->GetEtalonTask();
  auto spriteOf = [this](HOType type) -> engine::Ref<engine::Sprite> {
    for (auto& ho : _HODatabase)
      if (ho && ho->type == type) return ho->GetSprite();
    return nullptr;
  };
  const int n = static_cast<int>(task.objectTasks.size());
  switch (current->taskPanelType) {
    case TaskPanelType::Many:
      for (const HObjectTask& entry : task.objectTasks)
        hud->TopPanelCellInit(entry.type, spriteOf(entry.type), current->isFadeIcon, -1);
      break;
    case TaskPanelType::Dual:
      hud->MakeDoublePanel();
      for (int i = 0; i < n; ++i) {
        const HOType type = task.objectTasks[i].type;
        // The first half of the entries goes to row 0 and the rest to row 1. With an odd count row
        // 1 gets the extra one: of 5 entries, 0 and 1 go to row 0, and 2 to 4 to row 1.
        hud->TopPanelCellInit(type, spriteOf(type), current->isFadeIcon, i < n / 2 ? 0 : 1);
      }
      break;
    case TaskPanelType::One:
      if (n > 0) hud->TopPanelCellInit(task.objectTasks[0].type, spriteOf(task.objectTasks[0].type),
                                       current->isFadeIcon, -1);
      break;
  }

  if (UITimer* levelTimer = hud->GetTimer()) {
    // The callback holds a Ref and tests it, because the timer belongs to the HUD and may fire
    // when this manager is gone.
    levelTimer->StartTimer(static_cast<float>(current->timeForPlay), [self = engine::Ref<HOManager>(this)] {
      if (self) self->OnTimeEnd();
    });
    current->OnComplete += engine::Action(levelTimer, &UITimer::Stop);
  }
}

void HOManager::LoadHOLevel() {
  EnableLevelColliders(true);
  InitUI();
}

void HOManager::EnableLevelColliders(bool enabled) {
  if (_currentLevel) SetColliders(_currentLevel->transform(), enabled);
}

void HOManager::OnTimeEnd() {
  UIManager* hud = UIManager::Instance();
  if (hud && hud->GetTimer()) hud->GetTimer()->Stop();
  // The level ends once: a time-out after the task was met changes nothing.
  if (IsComplete) return;
  if (HOLevel* current = _currentLevel.get()) {
    // Both calls come before CallResultPanel, which asks the level for its stars straight away.
    current->DeactiveAllHO();
    current->SetCompletedTime();
  }
  CallResultPanel();
}

void HOManager::CallResultPanel() {
  if (IsComplete) return;
  // Set before the panel is looked up, so the game counts as ended even when there is no panel to
  // show.
  IsComplete = true;
  HOLevel* current = _currentLevel.get();
  UIManager* hud = UIManager::Instance();
  ResultPanelUI* panel = hud ? hud->GetResultPanel() : nullptr;
  if (!current || !panel) {
    engine::Log::Error("HOManager: no result panel to show");
    return;
  }
  panel->ShowPanel(current->GetStarsCount());
}

void HOManager::OnHintClick() {
  HOLevel* current = _currentLevel.get();
  if (!current) return;
  if (current->taskPanelType == TaskPanelType::One)
    current->NearestHint();
  else
    current->RandomHint();
}

void HOManager::SetPlayerTalk(bool talk) {
  // Looked up afresh on each call, so a player that was replaced or switched off in the meantime
  // is not driven through an old reference. Without an active player the talk flag is skipped.
  engine::SceneObject* player = FindWithTag(kPlayerTag);
  _ollopiAnimator = player ? player->GetComponent<engine::Animator>() : nullptr;
  if (_ollopiAnimator) _ollopiAnimator->SetBool(kTalk, talk);
}

void HOManager::SpeakUP(bool isRightPhrase) {
  if (!_canSpeak) return;
  // Range gives 0, 1 or 2, so about one pick in three gets a comment. A pick that loses the draw
  // leaves the gate open for the next one.
  if (engine::Random::Range(0, 3) != 0) return;
  if (!_rightPhrases || !_wrongPhrases) return;
  // Closed before the sound starts, so that further picks cannot talk over it. OpenPhrasesAfter
  // opens it again.
  _canSpeak = false;
  std::string phrase;
  const bool talks = isRightPhrase && talkOllop;
  if (isRightPhrase) {
    if (talks) SetPlayerTalk(true);
    phrase = _rightPhrases->Get();
  } else {
    phrase = _wrongPhrases->Get();
  }
  const Audio::PlayingSound sound =
      Audio::AudioController::PlaySound(phrase, Audio::StreamGroup::VOICE, 1.0f, false);
  // talks is handed on so that the routine ends the talk animation only if this call began it;
  // wrong phrases play without it.
  StartRoutine(OpenPhrasesAfter(sound.TimeLeft(), talks));
}

engine::Routine HOManager::OpenPhrasesAfter(float seconds, bool talkEnds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  _canSpeak = true;
  if (talkEnds) SetPlayerTalk(false);
}

void HOManager::Update() {
  if (triger) return;
  // HiddenObject::NullV sets this flag at each tap or drop. Resetting it to 0 makes one tap
  // restart the countdown once; if it stayed 1, the timer would be refilled every frame and never
  // run out.
  if (engine::Prefs::GetInt(kOnKey, 0) == 1) {
    timer = engine::Prefs::GetFloat(kTimerKey, kAttentionPeriod);
    engine::Prefs::SetInt(kOnKey, 0);
  }
  timer -= engine::Time::deltaTime();
  if (timer < 0) {
    // Refilled even when there is no button to punch, so the nudge repeats once per period as long
    // as nobody taps.
    timer = engine::Prefs::GetFloat(kTimerKey, kAttentionPeriod);
    if (reloading) tw::PunchScale(reloading->transform(), kNudge, kNudgeTime, 4, 0);
  }
}

}  // namespace QEV
