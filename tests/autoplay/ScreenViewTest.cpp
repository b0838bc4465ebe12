/*
 * Builds canvases, colliders and sprites, takes a ScreenView of them and checks what it reports:
 * things to tap, texts, pictures and a signature of the screen. A Tappable carries four flags,
 * interactable, visible, onScreen and onTop, and one false flag is enough to make tappable()
 * false. Find returns an entry whatever its flags, while FindTappable passes over those that
 * cannot be tapped. Look gives a new view and Refresh renews an existing one, and both must agree
 * after the scene has changed. The fixture gives each test a camera and one empty canvas.
 */
#include <gtest/gtest.h>

#include "AutoplayScenes.h"
#include "autoplay/ScreenView.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MouseEvents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

using namespace autoplaytest;
using autoplay::ScreenView;
using autoplay::Tappable;

namespace {

// Adds no behaviour: its presence next to a collider is what makes the object one that hears the
// pointer.
struct Pressable final : Component, IMouseHandler {};

class ScreenViewTest : public testing::Test {
 protected:
  void SetUp() override {
    MakeCameraAndEvents();
    canvas = MakeCanvas("Canvas");
  }
  SceneObject* canvas = nullptr;
};

}  // namespace

// Locked, Covered, OffScreen, Clear and InGroup each fail in one flag, so a wrong flag can be told
// from the others. Hidden and InTheWorld are missing from the view altogether.
TEST_F(ScreenViewTest, SeesButtonsWithTheirRectanglesAndWhatKeepsThemFromATap) {
  MakeButton("Open", canvas, {200, 200});
  MakeButton("Locked", canvas, {400, 200})->SetInteractable(false);
  MakeButton("Covered", canvas, {600, 200});
  MakePanel("Cover", canvas, {600, 200}, {300, 300});  // a later sibling draws on top
  // Buttons are 100 wide here, so this one spans 1350 to 1450, beyond the right edge at 1280. Its
  // onTop stays true, as nothing lies over it.
  MakeButton("OffScreen", canvas, {1400, 200});
  // A clear colour makes the button invisible but it still takes the pointer, hence visible false
  // with onTop true.
  MakeButton("Clear", canvas, {800, 200})->GetComponent<Image>()->SetColor(Color::clear());
  SceneObject* grouped = MakePanel("Group", canvas, {1000, 500});
  grouped->AddComponent<CanvasGroup>()->SetInteractable(false);
  // The button's own switch is on; the group above it turns it off.
  MakeButton("InGroup", grouped, {50, 50});
  MakeButton("Hidden", canvas, {200, 500})->gameObject().SetActive(false);
  // Sorted above the other canvas, yet its button is not listed, because the canvas is drawn in
  // world space.
  SceneObject* world = MakeCanvas("WorldCanvas", 5);
  world->GetComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  MakeButton("InTheWorld", world, {100, 100});

  const ScreenView view = ScreenView::Look();
  const Tappable* open = view.Find("Open");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->kind, Tappable::Kind::Button);
  // The position is the button's centre: 200 - 50 = 150 on both axes.
  EXPECT_EQ(open->screenRect, (Rect{150, 150, 100, 100}));
  EXPECT_EQ(open->centre, (Vector2{200, 200}));
  EXPECT_TRUE(open->tappable());

  struct Case {
    const char* name;
    bool interactable, visible, onScreen, onTop;
  };
  for (const Case& c : {Case{"Locked", false, true, true, true}, Case{"Covered", true, true, true, false},
                        Case{"OffScreen", true, true, false, true}, Case{"Clear", true, false, true, true},
                        Case{"InGroup", false, true, true, true}}) {
    const Tappable* t = view.Find(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->interactable, c.interactable) << c.name;
    EXPECT_EQ(t->visible, c.visible) << c.name;
    EXPECT_EQ(t->onScreen, c.onScreen) << c.name;
    EXPECT_EQ(t->onTop, c.onTop) << c.name;
    EXPECT_FALSE(t->tappable()) << c.name;
    EXPECT_EQ(view.FindTappable(c.name), nullptr) << c.name;
  }
  // An inactive button gets no entry, unlike a locked one, whose entry says why it cannot be
  // tapped.
  EXPECT_EQ(view.Find("Hidden"), nullptr);
  EXPECT_EQ(view.Find("InTheWorld"), nullptr);
}

// onTop asks which handler would receive a press at the centre, not which graphic is drawn there.
// A press climbs from the graphic to the nearest handler above it in the tree: from Label that is
// Outer, but from Inner it is Inner itself, so Host loses its centre.
TEST_F(ScreenViewTest, ANestedGraphicTakesTheTapForItsButtonButAnotherHandlerAboveDoesNot) {
  Button* outer = MakeButton("Outer", canvas, {300, 300});
  MakePanel("Label", &outer->gameObject(), {50, 50}, {40, 40});  // covers the centre, no handler of its own
  Button* host = MakeButton("Host", canvas, {700, 300});
  MakeButton("Inner", &host->gameObject(), {50, 50});  // a button in a button: the inner takes the centre
  const ScreenView view = ScreenView::Look();
  EXPECT_TRUE(view.Find("Outer")->onTop);
  EXPECT_FALSE(view.Find("Host")->onTop);
  EXPECT_TRUE(view.Find("Inner")->onTop);
}

// The main camera shows 5 units in half of 720 pixels, so a unit is 72 pixels and the world's
// origin is at (640, 360). Thing covers 0 to 2 by -1 to 1 units, which gives x from 640 to 784, y
// from 288 to 432 and the centre at x = 712.
TEST_F(ScreenViewTest, SeesCollidersThatHearThePointerThroughTheMainCamera) {
  SceneObject* thing = SceneObject::Create("Thing");
  thing->transform().SetPosition({1, 0, 0});
  thing->AddComponent<BoxCollider2D>()->SetSize({2, 2});
  thing->AddComponent<Pressable>();
  // A collider with no mouse handler, so the view leaves it out.
  SceneObject* deaf = SceneObject::Create("Deaf");
  deaf->AddComponent<BoxCollider2D>();
  SceneObject* under = SceneObject::Create("UnderPanel");
  under->transform().SetPosition({-4, 0, 0});
  under->AddComponent<BoxCollider2D>();
  under->AddComponent<Pressable>();
  // 4 units left of the middle is 4 * 72 = 288 pixels, so the panel lies over UnderPanel's centre.
  // That object keeps its entry but loses onTop: the UI comes before the colliders.
  MakePanel("Panel", canvas, {640 - 288, 360});
  World::RunFrames(2);  // the physics world takes the colliders at its step

  const ScreenView view = ScreenView::Look();
  const Tappable* t = view.Find("Thing");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->kind, Tappable::Kind::Collider);
  // The physics shape carries a thin skin (a hundredth of a unit).
  EXPECT_NEAR(t->screenRect.x, 640, 1);
  EXPECT_NEAR(t->screenRect.y, 360 - 72, 1);
  EXPECT_NEAR(t->screenRect.width, 144, 2);
  EXPECT_NEAR(t->centre.x, 712, 0.01);
  EXPECT_TRUE(t->tappable());
  EXPECT_EQ(view.Find("Deaf"), nullptr);
  ASSERT_NE(view.Find("UnderPanel"), nullptr);
  EXPECT_FALSE(view.Find("UnderPanel")->onTop);
}

// The signature changes with what can be tapped, not with wording or place, so a ticking text or a
// moving button leaves it the same.
TEST_F(ScreenViewTest, ReadsTheTextsShownAndASignatureThatIgnoresMovesAndTexts) {
  SceneObject* label = MakePanel("Label", canvas, {300, 300});
  // Takes the panel's image away, so the text is the one graphic left on the object.
  DestroyImmediate(label->GetComponent<Image>());
  auto* text = label->AddComponent<Text>();
  text->SetText("Level 1");
  SceneObject* blank = MakePanel("Blank", canvas, {300, 500});
  DestroyImmediate(blank->GetComponent<Image>());
  blank->AddComponent<Text>()->SetText("gone");
  // A text in a clear colour is not shown, so it is missing from texts() as well.
  blank->GetComponent<Text>()->SetColor(Color::clear());
  Button* button = MakeButton("Go", canvas, {600, 300});

  const ScreenView before = ScreenView::Look();
  EXPECT_TRUE(before.Shows("Level 1"));
  EXPECT_FALSE(before.Shows("gone"));
  ASSERT_EQ(before.texts().size(), 1u);

  text->SetText("Level 2");
  // The new place is still on the screen and free, so the button's flags stay as they were.
  button->gameObject().rectTransform()->SetAnchoredPosition({650, 320});
  EXPECT_EQ(ScreenView::Look().Signature(), before.Signature());
  // Turns the line "Go+" into "Go-".
  button->SetInteractable(false);
  EXPECT_NE(ScreenView::Look().Signature(), before.Signature());
}

// Each line of the signature is a name with + for tappable or - for not. Sorting by name alone
// would put "ab-" before "ab,+"; by whole lines the third character decides, and ',' (44) comes
// before '-' (45).
TEST_F(ScreenViewTest, ALookAgainSeesTheScreenAnewAndSortsItsSignatureAsTheWrittenLines) {
  // "ab-" sorts after "ab,+" though "ab" sorts before "ab,".
  MakeButton("ab", canvas, {200, 200})->SetInteractable(false);
  MakeButton("ab,", canvas, {400, 200});
  Button* gone = MakeButton("Gone", canvas, {600, 200});
  ScreenView view;
  view.Refresh();
  EXPECT_EQ(view.Signature(), "Gone+\nab,+\nab-\n");

  DestroyImmediate(&gone->gameObject());
  // The same object looks again. Entries of the first look must go, or Find would return the
  // destroyed button.
  view.Refresh();
  EXPECT_EQ(view.Find("Gone"), nullptr);
  ASSERT_EQ(view.tappables().size(), 2u);
  EXPECT_EQ(view.Signature(), "ab,+\nab-\n");
  EXPECT_EQ(view.Signature(), ScreenView::Look().Signature());
}

// Numbered pairs the number after the prefix with its Tappable and skips LevelButtonX, which has
// none. The pairs come in the order of the scene, 2, 10, 3, so a caller who needs them by level
// has to sort them.
TEST_F(ScreenViewTest, NumberedNamesAndChildrenShown) {
  MakeButton("LevelButton2", canvas, {200, 200});
  MakeButton("LevelButton10", canvas, {400, 200});
  MakeButton("LevelButtonX", canvas, {600, 200});
  Button* withHalo = MakeButton("LevelButton3", canvas, {800, 200});
  SceneObject* halo = SceneObject::CreateUI("GreenOreol");
  halo->transform().SetParent(&withHalo->transform(), false);
  const ScreenView view = ScreenView::Look();
  const auto levels = view.Numbered("LevelButton");
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].first, 2);
  EXPECT_EQ(levels[1].first, 10);
  EXPECT_EQ(levels[2].first, 3);
  EXPECT_TRUE(autoplay::ChildShown(*levels[2].second, "GreenOreol"));
  EXPECT_FALSE(autoplay::ChildShown(*levels[0].second, "GreenOreol"));
  halo->SetActive(false);
  // The view was taken before the halo was switched off, so ChildShown reads the live scene and
  // not the state at the look.
  EXPECT_FALSE(autoplay::ChildShown(*levels[2].second, "GreenOreol"));
}

TEST_F(ScreenViewTest, SeesTheSpritesAndImagesDrawnWithTheirNamesAndPlaces) {
  // 100 pixels drawn as 72 on the screen make one world unit, and the pivot in the middle puts the
  // picture's centre at the object's position.
  Ref<Sprite> box = Sprite::Create(Texture2D::CreateFlat(100, 100, Color32{255, 255, 255, 255}), {0, 0, 100, 100},
                                   {0.5f, 0.5f});
  box->SetName("Pictures/Box");
  SceneObject* child = SceneObject::Create("ChildOne");
  // The name Box alone could belong to several objects, so the parent's name goes in front:
  // "ChildOne/Box" finds it and "Other/Box" does not.
  SceneObject* held = SceneObject::Create("Box");
  held->transform().SetParent(&child->transform(), false);
  held->transform().SetPosition({2, 1, 0});
  held->AddComponent<SpriteRenderer>()->SetSprite(box);
  SceneObject* faded = SceneObject::Create("Faded");
  auto* fadedRenderer = faded->AddComponent<SpriteRenderer>();
  fadedRenderer->SetSprite(box);
  fadedRenderer->SetColor(Color::clear());
  SceneObject* away = SceneObject::Create("Away");
  // Half the screen is 640 / 72, about 8.9 units wide, so x = 40 is far outside and the picture is
  // left out.
  away->transform().SetPosition({40, 0, 0});
  away->AddComponent<SpriteRenderer>()->SetSprite(box);
  MakePanel("TaskPicture", canvas, {300, 600})->GetComponent<Image>()->SetSprite(box);

  const ScreenView view = ScreenView::Look();
  const autoplay::ShownPicture* seen = view.FindPicture("ChildOne/Box");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->kind, autoplay::ShownPicture::Kind::Sprite);
  EXPECT_EQ(seen->picture, "Pictures/Box");
  EXPECT_EQ(seen->world, (Vector3{2, 1, 0}));
  // A unit box at (2, 1) under a camera of half-height 5 on 720 pixels.
  EXPECT_NEAR(seen->centre.x, 640 + 2 * 72, 0.01);
  EXPECT_NEAR(seen->centre.y, 360 + 72, 0.01);
  EXPECT_NEAR(seen->screenRect.width, 72, 0.01);
  EXPECT_EQ(view.FindPicture("Other/Box"), nullptr);
  EXPECT_EQ(view.FindPicture("Faded"), nullptr);
  EXPECT_EQ(view.FindPicture("Away"), nullptr);
  const autoplay::ShownPicture* task = view.FindPicture("TaskPicture");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->kind, autoplay::ShownPicture::Kind::Image);
  EXPECT_EQ(task->picture, "Pictures/Box");
  EXPECT_EQ(task->centre, (Vector2{300, 600}));

  // There and back: (2, 1) goes to (784, 432) on the screen and returns the same within rounding.
  // The way back has no depth to go by and gives z = 0.
  const Vector2 screen = autoplay::WorldToScreen({2, 1, 0});
  const Vector3 back = autoplay::ScreenToWorld(screen);
  EXPECT_NEAR(back.x, 2, 1e-5);
  EXPECT_NEAR(back.y, 1, 1e-5);
  EXPECT_EQ(back.z, 0);
}

// Each case looks once, makes one change and looks again. Anything a look keeps from the one
// before has to be dropped for that change, or the second view would still show Over above Under.
TEST_F(ScreenViewTest, SeesWhatChangedSinceTheLastLookAsAFreshLookWould) {
  struct Expected {
    // If overSeen is false the three fields after it are not compared, as there is no entry to
    // read them from.
    bool underOnTop, overSeen, overOnTop, overInteractable, overVisible;
  };
  struct Case {
    const char* name;
    std::function<void(SceneObject& low, SceneObject& high, Button& under, Button& over)> change;
    Expected expected;
  };
  const Case cases[] = {
      {"moved", [](SceneObject&, SceneObject&, Button&, Button& over) {
         over.gameObject().rectTransform()->SetAnchoredPosition({700, 300});
       }, {true, true, true, true, true}},
      {"re-parented", [](SceneObject&, SceneObject& high, Button& under, Button&) {
         // Under becomes the later child of High and keeps its local position, so it is now drawn
         // over Over.
         under.transform().SetParent(&high.transform(), false);
       }, {true, true, false, true, true}},
      {"graphic disabled", [](SceneObject&, SceneObject&, Button&, Button& over) {
         // The button stays interactable and keeps its entry, but with no graphic to hit, the
         // press goes on to Under.
         over.GetComponent<Image>()->SetEnabled(false);
       }, {true, true, false, true, false}},
      {"deactivated", [](SceneObject&, SceneObject&, Button&, Button& over) { over.gameObject().SetActive(false); },
       {true, false, false, false, false}},
      {"canvas re-sorted", [](SceneObject&, SceneObject& high, Button&, Button&) {
         // Low has order 0, so -1 puts High beneath it.
         high.GetComponent<Canvas>()->SetSortingOrder(-1);
       }, {true, true, false, true, true}},
      {"group not interactable", [](SceneObject&, SceneObject& high, Button&, Button&) {
         // Unlike the next case, Over still blocks the press though it cannot use it, so neither
         // button can be tapped.
         high.GetComponent<CanvasGroup>()->SetInteractable(false);
       }, {false, true, true, false, true}},
      {"group lets taps through", [](SceneObject&, SceneObject& high, Button&, Button&) {
         // Over looks the same and stays interactable, but the press passes through it to Under.
         high.GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
       }, {true, true, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* low = MakeCanvas("Low", 0);
    SceneObject* high = MakeCanvas("High", 1);
    high->AddComponent<CanvasGroup>();
    Button* under = MakeButton("Under", low, {300, 300});
    Button* over = MakeButton("Over", high, {300, 300});
    const ScreenView first = ScreenView::Look();
    ASSERT_NE(first.Find("Under"), nullptr);
    EXPECT_FALSE(first.Find("Under")->onTop);
    EXPECT_TRUE(first.Find("Over")->tappable());

    c.change(*low, *high, *under, *over);
    const ScreenView second = ScreenView::Look();
    ASSERT_NE(second.Find("Under"), nullptr);
    EXPECT_EQ(second.Find("Under")->onTop, c.expected.underOnTop);
    const Tappable* seen = second.Find("Over");
    EXPECT_EQ(seen != nullptr, c.expected.overSeen);
    if (seen) {
      EXPECT_EQ(seen->onTop, c.expected.overOnTop);
      EXPECT_EQ(seen->interactable, c.expected.overInteractable);
      EXPECT_EQ(seen->visible, c.expected.overVisible);
    }
    // The names Low, High, Under and Over come back in each case, so the old ones must be gone
    // before the next look. A re-parented Under goes with High.
    DestroyImmediate(low);
    DestroyImmediate(high);
  }
}

// The canvas furthest up decides: a button is listed when that one is drawn, whatever the state of
// the canvases between.
TEST_F(ScreenViewTest, SeesButtonsUnderTheOutermostCanvasOnlyWhenThatCanvasIsDrawn) {
  SceneObject* nested = MakePanel("Nested", canvas, {300, 300}, {200, 200});
  nested->AddComponent<Canvas>();
  MakeButton("InNested", nested, {100, 100});

  SceneObject* off = MakeCanvas("Off", 1);
  off->GetComponent<Canvas>()->SetEnabled(false);
  SceneObject* drawnInside = MakePanel("DrawnInside", off, {700, 300}, {200, 200});
  drawnInside->AddComponent<Canvas>();  // drawn, as no enabled canvas is above it
  MakeButton("UnderOff", drawnInside, {100, 100});

  SceneObject* twice = MakeCanvas("Twice", 2);
  twice->GetComponent<Canvas>()->SetEnabled(false);
  // Added after the first was disabled, so the object holds one canvas off and one on. The first
  // still decides, and UnderTwice is not listed.
  twice->AddComponent<Canvas>();  // a second canvas on the object, drawn
  MakeButton("UnderTwice", twice, {1000, 300});

  const ScreenView view = ScreenView::Look();
  ASSERT_NE(view.Find("InNested"), nullptr);
  EXPECT_TRUE(view.Find("InNested")->tappable());
  // The outermost canvas of these two is not drawn: a child sees nothing of them.
  EXPECT_EQ(view.Find("UnderOff"), nullptr);
  EXPECT_EQ(view.Find("UnderTwice"), nullptr);
}
