// The home-ads chest: a chest to tap in the middle of the screen
// ("ChestButton"); for a children's game its card panel lays the maker's
// other children's games out as flip cards ("CardButton"), and once every
// card is open the full-screen "CloseButton" behind them closes the chest.
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/ui/CanvasConstructor.h"
#include "foundation/utils/Utils.h"
#include "promotion/homeads/HomeAdsBox.h"
#include "promotion/homeads/HomeAdsChildrenElem.h"
#include "promotion/homeads/HomeChildrenBox.h"

namespace content::scenes {
namespace {

using QEV::CanvasConstructor;
using QEV::PopularNotify::HomeAdsBox;
using QEV::PopularNotify::HomeAdsChildrenElem;
using QEV::PopularNotify::HomeChildrenBox;

constexpr const char* kCardTemplate = "HomeAds/Card";
constexpr const char* kSounds = "Sounds/HomeAds";
constexpr float kCardWidth = 220;
constexpr float kCardHeight = 300;

// A missing sprite is logged and the empty reference returned, so the rest of the scene still gets
// built.
engine::Ref<engine::Sprite> LoadSprite(const std::string& path) {
  engine::Ref<engine::Sprite> sprite = engine::SpriteCatalogue::Load(path);
  if (!sprite) engine::Log::Error("HomeADSBox: no sprite \"" + path + "\"");
  return sprite;
}

// Compares whole names, case included, and returns the first match, skipping empty entries. With
// no match it logs the name and returns an empty reference, which callers store as it is.
engine::Ref<engine::AudioClip> FindClip(const std::vector<engine::Ref<engine::AudioClip>>& clips,
                                        const std::string& name) {
  for (const engine::Ref<engine::AudioClip>& clip : clips)
    if (clip && clip->name() == name) return clip;
  engine::Log::Error("HomeADSBox: no sound \"" + name + "\"");
  return {};
}

// An empty sprite name skips the load, so pictures that have no sprite at build time, such as the
// card's game icon and store badge, don't log an error.
engine::Image* AddImage(const std::string& name, engine::Transform* parent, engine::Vector4 anchor, engine::Rect rect,
                        const std::string& sprite) {
  engine::SceneObject* object = CanvasConstructor::AddObject(name, parent, anchor, rect);
  auto* image = object->AddComponent<engine::Image>();
  if (!sprite.empty()) image->SetSprite(LoadSprite(sprite));
  return image;
}

// One card: its face, the game's icon under a glass in a layer that shows
// once the card is open, the store badge and the light of an open card.
void BuildCard(engine::SceneObject& root) {
  root.SetName("CardButton");
  // The root has to be a UI object, since its rect transform is used without a check.
  engine::RectTransform* rect = root.rectTransform();
  rect->SetSizeDelta({kCardWidth, kCardHeight});
  engine::Image* face = root.AddComponent<engine::Image>();
  auto* button = root.AddComponent<engine::Button>();
  auto* card = root.AddComponent<HomeAdsChildrenElem>();
  card->panelIcon = face;
  card->button = button;

  // The icon and the glass hang under this group, so its zero alpha hides both at once, while the
  // card face and the store badge, which sit outside it, stay visible.
  engine::SceneObject* content = CanvasConstructor::AddObject("Content", &root.transform(), {0, 0, 1, 1}, {0, 0, 0, 0});
  auto* group = content->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  card->contentGroup = group;
  card->gameIcon = AddImage("GameIcon", &content->transform(), {0.5f, 0.55f, 0.5f, 0.55f}, {0, 0, 160, 160}, "");
  card->glassIcon =
      AddImage("Glass", &content->transform(), {0.5f, 0.55f, 0.5f, 0.55f}, {0, 0, 170, 170}, "Sprites/HomeAds/Glass");
  // The glass has a zero alpha of its own besides the group's, so raising the group alone shows
  // the icon without it.
  card->glassIcon->SetColor({1, 1, 1, 0});
  card->marketIcon = AddImage("MarketIcon", &root.transform(), {0.5f, 0, 0.5f, 0}, {0, 40, 180, 56}, "");
  engine::SceneObject* light = CanvasConstructor::AddObject("Light", &root.transform(), {0.5f, 0.5f, 0.5f, 0.5f},
                                                            {0, 0, kCardWidth, kCardHeight});
  card->lightParticle = light->AddComponent<engine::ParticleSystem>();
  // Kept inactive so that the light can't play on a card that is still closed.
  light->SetActive(false);
}

// Registers the card template once; a later build of the scene finds it and returns early. It has
// to run before BuildCardPanel, which loads the template by the same name.
void EnsureCardTemplate() {
  if (engine::Resources::LoadTemplate(kCardTemplate)) return;
  engine::Resources::RegisterTemplate({kCardTemplate, &BuildCard, true, true});
}

engine::Ref<engine::ParticleSystem> AddConfetti(const std::string& name, engine::Transform* parent) {
  engine::SceneObject* object = CanvasConstructor::AddObject(name, parent, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 10, 10});
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  // Unlike the card's light, these objects stay active, so without this both confetti effects
  // would start along with the scene.
  particles->SetPlayOnAwake(false);
  return particles;
}

// Builds the panel under the canvas and points it at the chest. The opposite link, from chest to
// panel, is left to the caller.
HomeChildrenBox* BuildCardPanel(engine::Transform* canvas, HomeAdsBox* chest) {
  engine::SceneObject* panel = CanvasConstructor::AddObject("ChildrenBox", canvas, {0, 0, 1, 1}, {0, 0, 0, 0});
  panel->AddComponent<engine::AudioSource>();
  auto* box = panel->AddComponent<HomeChildrenBox>();
  box->adsBox = chest;
  box->gamePanelElemTemplate = engine::Resources::LoadTemplate(kCardTemplate);
  box->ollopLogo = LoadSprite("Sprites/HomeAds/CardOllop");
  box->otherLogo = LoadSprite("Sprites/HomeAds/CardOther");
  box->openSprite = LoadSprite("Sprites/HomeAds/CardOpen");

  // Behind the cards, so they stay tappable; it closes the chest only once
  // every card is open.
  engine::SceneObject* blocker = CanvasConstructor::AddObject("CloseButton", &panel->transform(), {0, 0, 1, 1},
                                                              {0, 0, 0, 0});
  blocker->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});
  // The blocker starts both non-interactable and inactive, so both states have to change before a
  // tap on it can count.
  blocker->AddComponent<engine::Button>()->SetInteractable(false);
  blocker->SetActive(false);
  box->blocker = blocker;

  engine::RectTransform* games = CanvasConstructor::AddHorizontal(&panel->transform());
  games->gameObject().SetName("GamesContainer");
  // With both anchors on the same point, the size delta below is the row's actual size and not an
  // addition to the panel's.
  games->SetAnchorMin({0.5f, 0.5f});
  games->SetAnchorMax({0.5f, 0.5f});
  // Room for three cards: 3 * 220 + 40 = 700 wide, which leaves 40 for gaps, and 300 + 20 = 320
  // high. Wider cards or a fourth one need this changed.
  games->SetSizeDelta({3 * kCardWidth + 40, kCardHeight + 20});
  games->gameObject().SetActive(false);
  box->gamesContainer = games;
  return box;
}

// Builds the parts in dependency order: the card template, the camera and canvas, the inactive
// chest, then the card panel that needs both template and chest. The chest is activated last.
void BuildHomeADSBox() {
  EnsureCardTemplate();
  engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetLocalPosition({0, 0, -10});
  // The canvas is a screen overlay, so the camera only supplies the background colour and doesn't
  // affect the layout.
  auto* lens = camera->AddComponent<engine::Camera>();
  lens->SetOrthographicSize(5);
  lens->SetBackgroundColor({0.25f, 0.45f, 0.75f, 1});

  engine::RectTransform* canvas =
      CanvasConstructor::CreateCanvas("HomeAdsCanvas", engine::RenderMode::ScreenSpaceOverlay, 10);
  engine::Image* chestImage =
      AddImage("ChestButton", canvas, {0.5f, 0.5f, 0.5f, 0.5f}, {0, -40, 360, 300}, "Sprites/HomeAds/Chest");
  engine::SceneObject& chestObject = chestImage->gameObject();
  // Built inactive, so the chest is created with its parts in place.
  chestObject.SetActive(false);
  chestObject.AddComponent<engine::AudioSource>();
  auto* animator = chestObject.AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Load("Animators/HomeAdsChest"));
  auto* button = chestObject.AddComponent<engine::Button>();
  auto* chest = chestObject.AddComponent<HomeAdsBox>();
  chest->animator = animator;
  chest->chestButton = button;
  // Confetti hangs on the canvas and not on the chest, so it neither follows the chest's animation
  // nor disappears with it.
  chest->confettiClickBox = AddConfetti("ConfettiClick", canvas);
  chest->confettiOpenBox = AddConfetti("ConfettiOpen", canvas);
  const std::vector<engine::Ref<engine::AudioClip>> clips = engine::AudioClip::LoadAll(kSounds);
  chest->musicClip = FindClip(clips, "ChestMusic");
  chest->openBoxClip = FindClip(clips, "OpenBox");
  chest->fireworksClip = FindClip(clips, "Fireworks");

  // Added to the canvas after the chest, so the panel's full-screen blocker lies over the chest
  // button.
  HomeChildrenBox* box = BuildCardPanel(canvas, chest);
  // Each name serves twice, as the Language value and as the clip's suffix: "Russian" looks up
  // "ShowIcons_Russian". A new language needs both to match. A missing clip still adds an entry,
  // with an empty clip.
  for (const char* name : {"English", "Russian"}) {
    HomeChildrenBox::LocalizationAudio voice;
    voice.lang = QEV::Utils::ToEnum(name, QEV::Language::English);
    voice.clip = FindClip(clips, std::string("ShowIcons_") + name);
    box->soundsOnShowIcons.push_back(voice);
  }
  // This link has to be in place before the chest is activated on the next line.
  chest->homeChildrenBox = box;
  chestObject.SetActive(true);
}

// Constructed during static initialisation, which ties the scene name to its builder without any
// explicit call.
const SceneBuilder homeADSBox("HomeADSBox", &BuildHomeADSBox);

}  // namespace
}  // namespace content::scenes
