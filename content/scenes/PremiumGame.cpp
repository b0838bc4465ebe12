// The painting: a picture to scratch free with the finger. It starts fully
// transparent over a white card; once enough of it shows, the whole picture
// appears and a "NextButton" leads back to the map.
//
// Layout: the 128 x 96 picture is scaled six times around the centre of the
// screen (7.68 x 5.76 world units under a camera that sees 10 units high), so
// a stroke of 8 texels is about a finger wide.
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/SpriteCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CanvasConstructor.h"
#include "framework/scenes/Scenes.h"
#include "game/minigames/painting/PaintingAlpha.h"
#include "game/minigames/painting/PaintingReveal.h"
#include "game/world/GoToSceneButton.h"

namespace content::scenes {
namespace {

constexpr const char* kPicture = "Sprites/Painting/Picture";
constexpr float kPictureScale = 6;
constexpr int kStrokeRadius = 8;
constexpr float kFinishShare = 0.2f;
constexpr const char* kCard = "Sprites/Common/White";
// World units of card around the picture on each side.
constexpr float kCardMargin = 0.2f;

engine::Ref<engine::Sprite> LoadSprite(const char* path) {
  engine::Ref<engine::Sprite> sprite = engine::SpriteCatalogue::Load(path);
  if (!sprite) engine::Log::Error(std::string("PremiumGame: no sprite \"") + path + "\"");
  return sprite;
}

// The size of a sprite in world units at a scale.
engine::Vector2 WorldSize(const engine::Sprite& sprite, float scale) {
  return {sprite.rect().width / sprite.pixelsPerUnit() * scale, sprite.rect().height / sprite.pixelsPerUnit() * scale};
}

// A white card a little larger than the picture, centred under it: where to
// rub while the picture is still transparent.
void BuildCard(engine::Vector2 pictureSize) {
  engine::Ref<engine::Sprite> white = LoadSprite(kCard);
  if (!white) return;
  const engine::Vector2 unit = WorldSize(*white, 1);
  engine::SceneObject* card = engine::SceneObject::Create("Card");
  card->transform().SetLocalScale(
      {(pictureSize.x + 2 * kCardMargin) / unit.x, (pictureSize.y + 2 * kCardMargin) / unit.y, 1});
  card->AddComponent<engine::SpriteRenderer>()->SetSprite(white);
}

engine::SceneObject* BuildPicture() {
  engine::SceneObject* picture = engine::SceneObject::Create("Picture");
  picture->transform().SetLocalScale({kPictureScale, kPictureScale, 1});
  auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingOrder(1);
  engine::Ref<engine::Sprite> sprite = LoadSprite(kPicture);
  renderer->SetSprite(sprite);
  // The collider covers the picture, so a finger on it is a finger on the game.
  auto* collider = picture->AddComponent<engine::BoxCollider2D>();
  if (sprite) {
    const engine::Vector2 size = WorldSize(*sprite, 1);
    collider->SetSize(size);
    collider->SetOffset({(0.5f - sprite->pivot().x) * size.x, (0.5f - sprite->pivot().y) * size.y});
    BuildCard(WorldSize(*sprite, kPictureScale));
  }
  picture->AddComponent<QEV::PaintingAlpha>(kStrokeRadius, kFinishShare, 0.0f);
  return picture;
}

engine::SceneObject* BuildNextButton() {
  engine::RectTransform* canvas =
      QEV::CanvasConstructor::CreateCanvas("PaintingCanvas", engine::RenderMode::ScreenSpaceOverlay, 10);
  engine::SceneObject* next =
      QEV::CanvasConstructor::AddObject("NextButton", canvas, {1, 0, 1, 0}, {-170, 110, 240, 120});
  next->AddComponent<engine::Image>()->SetColor({0.3f, 0.75f, 0.35f, 1});
  next->AddComponent<engine::Button>();
  QEV::CanvasConstructor::AddText(next->rectTransform(), engine::Vector2{0, 0}, engine::Vector2{1, 1})->SetText(">");
  next->AddComponent<QEV::GoToSceneButton>()->target = QEV::Scenes::Map;
  next->SetActive(false);
  return next;
}

void BuildPremiumGame() {
  engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetLocalPosition({0, 0, -10});
  auto* lens = camera->AddComponent<engine::Camera>();
  lens->SetOrthographicSize(5);
  lens->SetBackgroundColor({0.96f, 0.94f, 0.88f, 1});

  engine::SceneObject* picture = BuildPicture();
  engine::SceneObject* next = BuildNextButton();
  auto* reveal = engine::SceneObject::Create("Painting")->AddComponent<QEV::PaintingReveal>();
  reveal->painting = picture->GetComponent<QEV::PaintingAlpha>();
  reveal->nextButton = next;
}

const SceneBuilder premiumGame("PremiumGame", &BuildPremiumGame);

}  // namespace
}  // namespace content::scenes
