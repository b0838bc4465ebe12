// "RateMeModuleRes/RateMeCanvas": the rate dialogue on a screen canvas. A
// dimmed background, the panel with the question, five stars (the last two
// are the good ones), the rate button ("RateButton", live once a star is
// tapped) and the close button ("CloseButton").
#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CanvasConstructor.h"
#include "promotion/rateme/RateMeComponents.h"
#include "promotion/rateme/RateMeModule.h"

namespace content::templates {
namespace {

using QEV::CanvasConstructor;

constexpr int kStars = 5;
// Counted from 1 like the names "Star1" to "Star5", so the loop compares it with i + 1.
constexpr int kFirstGoodStar = 4;
constexpr float kStarSize = 80;
// Centre to centre: 96 less the 80 of a star leaves a gap of 16. The row is 4 * 96 + 80 = 464 wide
// and fits the panel's 620; check this sum when changing the count or sizes.
constexpr float kStarStep = 96;
// Above the game's canvases, below the service canvas.
constexpr int kSortingOrder = 30000;

// The image gives the button a visible area that can be hit. The label is a child anchored from
// (0, 0) to (1, 1), so it covers the button at any size. The Button is returned so that the caller
// can add its own script to the same object.
engine::Button* AddButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                          engine::Vector4 anchor, engine::Rect rect, engine::Color colour) {
  engine::SceneObject* object = CanvasConstructor::AddObject(name, parent.rectTransform(), anchor, rect);
  object->AddComponent<engine::Image>()->SetColor(colour);
  auto* button = object->AddComponent<engine::Button>();
  CanvasConstructor::AddText(object->rectTransform(), engine::Vector2{0, 0}, engine::Vector2{1, 1})->SetText(label);
  return button;
}

// Nests the panel inside the background and everything else inside the panel. The scripts for the
// shade, question, stars and rate button are handed their component here by pointer, so a new
// element of these kinds needs the same wiring.
void BuildRateMeCanvas(engine::SceneObject& root) {
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(kSortingOrder);
  auto* scaler = root.AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Expand never makes the canvas smaller than the reference resolution, so an unusual aspect
  // ratio adds room at the sides instead of cropping the panel.
  scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  root.AddComponent<engine::GraphicRaycaster>();

  engine::SceneObject* background =
      CanvasConstructor::AddObject("Background", root.rectTransform(), {0, 0, 1, 1}, {0, 0, 0, 0});
  auto* shade = background->AddComponent<engine::Image>();
  // Fully transparent as built; PanelScript receives this image and so has the means to change it.
  shade->SetColor({0, 0, 0, 0});
  auto* panelScript = background->AddComponent<RateMePlugin::PanelScript>();
  panelScript->img = shade;

  engine::SceneObject* panel = CanvasConstructor::AddObject("Panel", background->rectTransform(),
                                                            {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 620, 420});
  panel->AddComponent<engine::Image>()->SetColor({0.98f, 0.93f, 0.78f, 1});

  engine::Text* question =
      CanvasConstructor::AddText(panel->rectTransform(), engine::Vector2{0.05f, 0.62f}, engine::Vector2{0.95f, 0.95f});
  question->gameObject().AddComponent<RateMePlugin::TextScript>()->txt = question;

  // A holder of zero size, 20 above the panel's centre. The stars are anchored to it, so their x
  // counts from the middle of the row.
  engine::SceneObject* stars =
      CanvasConstructor::AddObject("Stars", panel->rectTransform(), {0.5f, 0.5f, 0.5f, 0.5f}, {0, 20, 0, 0});
  for (int i = 0; i < kStars; ++i) {
    // Centres the row on 0: the stars land at -192, -96, 0, 96 and 192. Dividing by 2.0f keeps the
    // half step that an even count needs; four stars would start at -1.5 steps.
    const float x = kStarStep * (static_cast<float>(i) - (kStars - 1) / 2.0f);
    engine::SceneObject* star = CanvasConstructor::AddObject("Star" + std::to_string(i + 1), stars->rectTransform(),
                                                             {0.5f, 0.5f, 0.5f, 0.5f}, {x, 0, kStarSize, kStarSize});
    auto* image = star->AddComponent<engine::Image>();
    image->SetColor({1, 0.8f, 0.1f, 1});
    auto* script = star->AddComponent<RateMePlugin::StarScript>();
    script->img = image;
    // Star3 gives 3 >= 4, false; Star4 gives 4 >= 4, true.
    script->positive = i + 1 >= kFirstGoodStar;
  }

  // Anchored to the middle of the panel's bottom edge, with an offset of 120 to the left and 70
  // up.
  engine::Button* rate = AddButton(*panel, "RateButton", "Rate", {0.5f, 0, 0.5f, 0}, {-120, 70, 200, 80},
                                   {0.3f, 0.75f, 0.35f, 1});
  rate->gameObject().AddComponent<RateMePlugin::RateButtonScript>()->btn = rate;
  // Anchored to the panel's top right corner; the negative offsets bring it inwards.
  engine::Button* close = AddButton(*panel, "CloseButton", "X", {1, 1, 1, 1}, {-40, -40, 72, 72},
                                    {0.85f, 0.3f, 0.3f, 1});
  close->gameObject().AddComponent<RateMePlugin::CloseButton>();
}

// Registers under the module's own constant, so the name has a single definition.
const bool registered = [] {
  engine::Resources::RegisterTemplate({RateMePlugin::RateMeModule::panel_template, &BuildRateMeCanvas, true, true});
  return true;
}();

}  // namespace
}  // namespace content::templates
