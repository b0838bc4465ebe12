#pragma once
// The HUD of a hidden-object scene: the task panel with one cell per kind to
// find (a second row in the Dual layout), the level timer, the hint button
// and the result panel.
#include <array>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Sprite.h"
#include "game/minigames/hiddenobjects/HOTypes.h"
#include "game/minigames/hiddenobjects/PanelCell.h"
#include "game/minigames/hiddenobjects/ReloadingButton.h"
#include "game/pieces/ResultPanelUI.h"
#include "game/pieces/UITimer.h"

namespace QEV {

class UIManager : public engine::Component {
 public:
  static constexpr engine::Vector3 kFirstRowDrop{0, 0.6f, 0};
  static constexpr engine::Vector3 kSecondRowDrop{0, 0.8f, 0};

  // The HUD created last that is still alive, else null.
  static UIManager* Instance() { return instance_.get(); }

  engine::Ref<engine::Transform> _topPanel;
  engine::Ref<engine::Transform> _topPanelContainer;
  std::array<engine::Ref<engine::Transform>, 2> _topPanelDoubleContainer;
  // The registered template of one cell (a UI object with a PanelCell).
  std::string _topPanelCell;
  engine::Ref<UITimer> _timer;
  engine::Ref<ReloadingButton> _reloadingButton;
  engine::Ref<ResultPanelUI> _resultPanel;

  // `_containerID` -1 puts the cell in the top panel, 0 or 1 in that row.
  PanelCell* TopPanelCellInit(HOType type, engine::Ref<engine::Sprite> sprite, bool isFade, int _containerID);
  void MakeDoublePanel();
  void ActivateUI();
  void TopPanelReset();
  void ReloadGame();

  const std::vector<engine::Ref<PanelCell>>& GetTopPanelCells() const { return _panelCells; }
  // The first cell of that kind, or null.
  PanelCell* FindCell(HOType type) const;
  UITimer* GetTimer() const { return _timer.get(); }
  ResultPanelUI* GetResultPanel() const { return _resultPanel.get(); }
  ReloadingButton* GetReloadingButton() const { return _reloadingButton.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<UIManager> instance_;
  std::vector<engine::Ref<PanelCell>> _panelCells;
};

}  // namespace QEV
