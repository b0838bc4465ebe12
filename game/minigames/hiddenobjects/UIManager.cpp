/*
 * Builds and clears the task cells and lists them in `_panelCells`, which FindCell searches by
 * kind. In the two-row layout MakeDoublePanel has to run before cells go into rows 0 and 1,
 * because it fills `_topPanelDoubleContainer` and places both panels by the level's targets. New
 * cells come from the one template named in `_topPanelCell`.
 */
#include "game/minigames/hiddenobjects/UIManager.h"

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/minigames/hiddenobjects/HOManager.h"
#include "game/minigames/hiddenobjects/HOSceneUtils.h"

namespace QEV {

namespace {
// The first image on the object or below it, depth first.
engine::Image* FirstImage(engine::Transform& root) {
  if (auto* image = root.gameObject().GetComponent<engine::Image>()) return image;
  for (int i = 0; i < root.childCount(); ++i)
    if (auto* image = FirstImage(*root.GetChild(i))) return image;
  return nullptr;
}

// A copy of a UI subtree: objects, rectangle layout, images and cells. The
// task panel is built of nothing else.
engine::SceneObject* CopyPanel(engine::Transform& source, engine::Transform* parent) {
  engine::SceneObject& from = source.gameObject();
  engine::SceneObject* copy = engine::SceneObject::CreateUI(from.name());
  copy->transform().SetParent(parent, false);
  if (auto* rect = from.rectTransform()) {
    engine::RectTransform* to = copy->rectTransform();
    to->SetAnchorMin(rect->anchorMin());
    to->SetAnchorMax(rect->anchorMax());
    to->SetPivot(rect->pivot());
    to->SetAnchoredPosition(rect->anchoredPosition());
    to->SetSizeDelta(rect->sizeDelta());
  }
  copy->transform().SetLocalPosition(source.localPosition());
  copy->transform().SetLocalScale(source.localScale());
  if (auto* image = from.GetComponent<engine::Image>()) {
    auto* to = copy->AddComponent<engine::Image>();
    to->SetSprite(image->sprite());
    to->SetColor(image->color());
    to->SetEnabled(image->enabled());
  }
  for (int i = 0; i < source.childCount(); ++i) {
    engine::Transform* child = source.GetChild(i);
    // The cells are made afresh for each row.
    if (child->gameObject().GetComponent<PanelCell>()) continue;
    CopyPanel(*child, &copy->transform());
  }
  // Set last, once the layout, the image and the children are in place.
  copy->SetActive(from.activeSelf());
  return copy;
}
}  // namespace

void UIManager::Awake() {
  instance_ = this;
  _panelCells.clear();
}

void UIManager::OnDestroy() {
  // A newer HUD may already have taken the slot in its Awake, so only the current holder clears
  // it.
  if (instance_.get() == this) instance_.reset();
}

PanelCell* UIManager::TopPanelCellInit(HOType type, engine::Ref<engine::Sprite> sprite, bool isFade,
                                       int _containerID) {
  engine::Transform* parent = _topPanelContainer.get();
  // Any ID other than 0 or 1 falls back to the single top row.
  if (_containerID == 0 || _containerID == 1) parent = _topPanelDoubleContainer[_containerID].get();
  if (!parent) {
    engine::Log::Error("UIManager: no row for a " + EnumToString(type) + " cell");
    return nullptr;
  }
  // The cell is made inactive and switched on only after its PanelCell is found, so an object from
  // a wrong template is removed without being switched on.
  engine::SceneObject* object = InstantiateInactive(_topPanelCell, parent, "UIManager");
  PanelCell* cell = object ? object->GetComponent<PanelCell>() : nullptr;
  if (!cell) {
    if (object) engine::DestroyImmediate(object);
    engine::Log::Error("UIManager: the cell template \"" + _topPanelCell + "\" gives no cell");
    return nullptr;
  }
  object->SetActive(true);
  object->transform().SetLocalScale({1, 1, 1});
  object->transform().SetLocalPosition({0, 0, 0});
  cell->SetImage(sprite, isFade);
  cell->type = type;
  _panelCells.emplace_back(cell);
  return cell;
}

// Call it once per scene: every call adds another copy of the panel and makes that copy row 1.
void UIManager::MakeDoublePanel() {
  if (!_topPanel) return;
  engine::SceneObject* second = CopyPanel(*_topPanel, _topPanel->parent());
  // Row 1 is the copy's first child, so the cell container has to come first under `_topPanel`.
  // With no child the row stays null, and TopPanelCellInit refuses cells for it.
  engine::Transform* secondRow = second->transform().childCount() > 0 ? second->transform().GetChild(0) : nullptr;
  _topPanelDoubleContainer = {_topPanelContainer, secondRow};

  const HOManager* manager = HOManager::Instance();
  const HOLevel* level = manager ? manager->level.get() : nullptr;
  if (level && level->targetHOPositions.size() >= 2 && level->targetHOPositions[0] && level->targetHOPositions[1]) {
    // The drops differ per row: with both targets at height 3 the panels land at 2.4 and 2.2.
    _topPanel->SetPosition(level->targetHOPositions[0]->position() - kFirstRowDrop);
    second->transform().SetPosition(level->targetHOPositions[1]->position() - kSecondRowDrop);
  } else {
    engine::Log::Error("UIManager: the level has no two targets to place the task rows at");
  }
  // Turns off one image per panel, the first in depth-first order; the others stay as they were.
  for (engine::Transform* panel : {_topPanel.get(), &second->transform()})
    if (engine::Image* image = FirstImage(*panel)) image->SetEnabled(false);
  // The copy is born at run time, so it can enter this list only here.
  if (_resultPanel) _resultPanel->uiToHide.emplace_back(second);
}

PanelCell* UIManager::FindCell(HOType type) const {
  // Cells destroyed since they were added read as null and are passed over.
  for (const auto& cell : _panelCells)
    if (cell && cell->type == type) return cell.get();
  return nullptr;
}

void UIManager::ActivateUI() {
  if (_topPanel) _topPanel->gameObject().SetActive(true);
  if (_timer) _timer->gameObject().SetActive(true);
}

void UIManager::TopPanelReset() {
  if (_topPanelContainer) {
    // The loop counts on DestroyImmediate shrinking childCount at once; with a deferred destroy it
    // would never end.
    while (_topPanelContainer->childCount() > 0)
      engine::DestroyImmediate(&_topPanelContainer->GetChild(_topPanelContainer->childCount() - 1)->gameObject());
  }
  _panelCells.clear();
}

void UIManager::ReloadGame() {
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

}  // namespace QEV
