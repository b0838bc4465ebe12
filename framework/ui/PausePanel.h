#pragma once
// The pause dialogue: opens when the user pauses through the pause manager,
// closes when the pause ends, and stays shut for the pause an ad causes. The
// back key toggles the pause while it is enabled; a tap beside it resumes.
// While open the screen may sleep after 60 s; when closed it follows the
// sleepless-screen offer for the active scene.
#include <memory>

#include "engine/input/KeyCode.h"
#include "framework/scenes/SleeplessSceneBaseOffer.h"
#include "framework/ui/DialoguePanel.h"

namespace QEV {

class PausePanel : public DialoguePanel {
 public:
  PausePanel() {
    anim_duration = 0.2f;
    disable_on_overlap_view = true;
  }

  // When false, going to the background pauses the game as a user pause.
  bool ignore_application_pause = true;

  void OnBlockerClick() override;
  void ShowPannel(bool show, bool use_tween = true) override;
  void IgnoreApplicationPause(bool param) { ignore_application_pause = param; }

  // The back key toggles the pause while the panel is enabled.
  bool show_on_esc() const { return show_on_esc_; }
  void SetShowOnEsc(bool show) { show_on_esc_ = show; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnPause(bool pause);
  void BackKey(engine::KeyCode key);

  bool show_on_esc_ = true;
  std::shared_ptr<SceneManagement::SleeplessSceneBaseOffer> sleeplessScene;
};

}  // namespace QEV
