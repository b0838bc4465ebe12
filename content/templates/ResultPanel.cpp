/*
 * Builds the star panel as an off-screen template and adapts a fresh copy of it to each level. The
 * template has the vertical arrangement; for the horizontal variant InstantiateResultPanel moves
 * and resizes the same panel and lays its stars out again. Place and LayOutStars serve both
 * stages. The links between panel script, button, backdrop, particles and stars are made in the
 * template, while the level's own values are filled in on the copy.
 */
#include "content/templates/ResultPanel.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CanvasConstructor.h"
#include "game/pieces/ResultPanelButton.h"

namespace content::templates {
namespace {

using QEV::CanvasConstructor;

constexpr engine::Color kPanelColour{0.98f, 0.86f, 0.55f, 1};
constexpr engine::Color kDimStar{0.35f, 0.35f, 0.35f, 1};
constexpr float kStarSize = 96;
// Five stars span 4 * 110 + 96 = 536, which fits both the 640 width of the vertical panel and the
// 700 height of the strip.
constexpr float kStarStep = 110;
// Scale of a star as built: 96 * 0.7 is about 67 units across, while the spacing leaves room for
// full size.
constexpr float kStarScale = 0.7f;
// The vertical panel waits this far below the centre (beyond any screen height).
constexpr float kBelowScreen = -1400;
constexpr engine::Vector2 kVerticalSize{640, 420};
constexpr engine::Vector2 kHorizontalSize{300, 700};

// Both anchors get the same point, so the rect does not stretch with its parent and the size delta
// is its full size. The position runs from that point to the pivot.
void Place(engine::RectTransform& rect, engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position,
           engine::Vector2 size) {
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  rect.SetLocalPosition({position.x, position.y, 0});
}

// Stars in a row on the vertical panel, in a column on the horizontal strip.
void LayOutStars(engine::Transform& stars, bool column) {
  // Half the total span to the negative side, so the stars are centred: five give -220, -110, 0,
  // 110 and 220. The float step keeps the fraction for even counts, and a single star sits at 0.
  const float first = -kStarStep * (stars.childCount() - 1) / 2;
  for (int i = 0; i < stars.childCount(); ++i) {
    auto* rect = dynamic_cast<engine::RectTransform*>(stars.GetChild(i));
    const float offset = first + kStarStep * i;
    // Y grows upwards, so the offset is negated in a column: Star1 is at 220, the top, and Star5
    // at -220.
    const engine::Vector2 at = column ? engine::Vector2{0, -offset} : engine::Vector2{offset, 0};
    // A child that is not a RectTransform is skipped but still uses up its slot, since the offset
    // follows the index.
    if (rect) Place(*rect, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {kStarSize, kStarSize});
  }
}

void BuildResultPanel(engine::SceneObject& root) {
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  auto* scaler = root.AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  root.AddComponent<engine::GraphicRaycaster>();
  engine::Transform* rootRect = root.rectTransform();

  engine::SceneObject* backdrop = CanvasConstructor::AddObject("Backdrop", rootRect, {0, 0, 1, 1}, {0, 0, 0, 0});
  backdrop->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
  backdrop->SetActive(false);

  engine::SceneObject* particles = CanvasConstructor::AddObject("Particles", rootRect, {0.5f, 1, 0.5f, 1}, {0, 0, 0, 0});
  auto* particleSystem = particles->AddComponent<engine::ParticleSystem>();
  particleSystem->SetPlayOnAwake(false);
  particleSystem->SetLoop(false);
  particleSystem->SetDuration(2);

  engine::SceneObject* panel = CanvasConstructor::AddObject("Panel", rootRect, {0.5f, 0.5f, 0.5f, 0.5f},
                                                            {0, kBelowScreen, kVerticalSize.x, kVerticalSize.y});
  // With its pivot in the centre and a height of 420, the panel's top edge lies at -1400 + 210 =
  // -1190.
  Place(*panel->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kBelowScreen}, kVerticalSize);
  panel->AddComponent<engine::Image>()->SetColor(kPanelColour);
  auto* result = panel->AddComponent<QEV::ResultPanelUI>();

  engine::SceneObject* stars = CanvasConstructor::AddObject("Stars", panel->rectTransform(),
                                                            {0.5f, 0.5f, 0.5f, 0.5f}, {0, 40, 0, 0});
  for (int i = 0; i < kResultPanelStars; ++i) {
    engine::SceneObject* star = CanvasConstructor::AddObject("Star" + std::to_string(i + 1), stars->rectTransform(),
                                                             {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, kStarSize, kStarSize});
    star->AddComponent<engine::Image>()->SetColor(kDimStar);
    star->transform().SetLocalScale({kStarScale, kStarScale, 1});
  }
  // Has to follow the loop: the spacing is worked out from the number of children, and the stars
  // are all created at the same point.
  LayOutStars(stars->transform(), false);

  engine::SceneObject* next = CanvasConstructor::AddObject("NextButton", panel->rectTransform(),
                                                           {0.5f, 0, 0.5f, 0}, {0, 70, 220, 90});
  next->AddComponent<engine::Image>()->SetColor({0.3f, 0.75f, 0.35f, 1});
  next->AddComponent<engine::Button>();
  CanvasConstructor::AddText(next->rectTransform(), engine::Vector2{0, 0}, engine::Vector2{1, 1})->SetText(">");
  // Only the link to the panel is made here; the button's scene and the way to load it differ by
  // level and are set on the copy.
  next->AddComponent<QEV::ResultPanelButton>()->panel = result;

  // Comes last because it takes the backdrop, the particle system and the stars, which must exist
  // by then.
  result->SetUp(backdrop, particleSystem, stars->transform(), 1);
}

const bool registered = [] {
  engine::Resources::RegisterTemplate({kResultPanel, &BuildResultPanel, true, true});
  return true;
}();

}  // namespace

// Fills in everything for the level before returning, so the values are in place by the time the
// caller can call ShowPanel.
QEV::ResultPanelUI* InstantiateResultPanel(const ResultPanelSetup& setup) {
  const engine::Template* t = engine::Resources::LoadTemplate(kResultPanel);
  // The one case that returns null. The lookups after it rely on the names "Panel", "NextButton"
  // and "Stars", so a rename in BuildResultPanel must be repeated here.
  if (!t) return nullptr;
  engine::SceneObject* root = engine::Resources::Instantiate(*t);
  engine::Transform* panel = root->transform().Find("Panel");
  auto* result = panel->gameObject().GetComponent<QEV::ResultPanelUI>();
  result->SetLevelNumber(setup.levelNumber);
  result->uiToHide = setup.uiToHide;
  result->moveHorizontal = setup.moveHorizontal;
  auto* next = panel->Find("NextButton")->gameObject().GetComponent<QEV::ResultPanelButton>();
  next->scene = setup.nextScene;
  next->throughSceneLoader = setup.nextThroughSceneLoader;

  auto& rect = static_cast<engine::RectTransform&>(*panel);
  // The vertical variant needs no branch, as the template is already arranged for it. The strip,
  // 300 wide with its pivot on the right, covers x -300 to 0 and, after the slide, 0 to 300.
  if (setup.moveHorizontal) {
    // Its right edge on the screen's left edge: the slide of 300 brings it in.
    Place(rect, {0, 0.5f}, {1, 0.5f}, {0, 0}, kHorizontalSize);
    auto& stars = static_cast<engine::RectTransform&>(*panel->Find("Stars"));
    // Raises the holder from 40 to 60. The column then reaches from 60 - 268 = -208 to 60 + 268 =
    // 328, inside the strip's 350 either way.
    Place(stars, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {0, 0});
    // Only positions and sizes are redone; the stars keep their dim colour and reduced scale.
    LayOutStars(stars, true);
  }
  return result;
}

}  // namespace content::templates
