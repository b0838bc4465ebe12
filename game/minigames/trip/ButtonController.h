#pragma once
// The trip's HUD: the progress panel that slides away while the tyre is
// flat, its own lane handlers with the pump and button locks, and the one
// end of the game (the car arrived or the countdown ran out) that shows the
// result panel with stars from the distance left.
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "game/minigames/trip/CarController.h"
#include "game/pieces/ResultPanelUI.h"

namespace QEV::Trip {

class ButtonController : public engine::Component {
 public:
  static constexpr engine::Vector2 kPanelShown{0, -44};
  static constexpr engine::Vector2 kPanelHidden{0, 30};

  engine::Ref<ResultPanelUI> resultPanel;
  engine::Ref<engine::SceneObject> panelTimer;
  engine::Ref<engine::RectTransform> panelLangth;
  engine::Ref<CarController> car;
  float animSpeed = 0.25f;
  // The end was handled.
  bool isBreak = false;
  // The lane handlers of this HUD work.
  static inline bool isButtonActive = true;
  // The game is over.
  static inline bool isPause = false;

  void BtnUpMove();
  void BtnDownMove();
  void PumpHide();
  void PumpShow();
  // Ends the game once: a second end (the countdown after an arrival)
  // changes nothing.
  void EndGame();
  // From the distance left to the car's goal: 5 up to 30, 4 up to 50, 3 up
  // to 70, 2 up to 100, else 1.
  int GetStarsCount() const;
  static int StarsForDistanceLeft(float left);

  // The car of the scene: the object tagged "Car".
  static CarController* FindCar();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SlidePanel(engine::Vector2 to);

  engine::Vector2 panelTarget_ = kPanelShown;
};

}  // namespace QEV::Trip
