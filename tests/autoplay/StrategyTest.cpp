// Each scene's strategy, on a screen built for it: what it chooses to tap.
#include <gtest/gtest.h>

#include <string>

#include "AutoplayScenes.h"
#include "autoplay/ResultPanelWatch.h"
#include "autoplay/Strategy.h"
#include "engine/core/Log.h"

using namespace autoplaytest;
using autoplay::AutoplayOptions;
using autoplay::Hand;
using autoplay::Pace;
using autoplay::RunRecord;
using autoplay::ScreenView;
using autoplay::Strategies;
using autoplay::Turn;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One look and one choice by the scene's strategy: the name of what it
// would tap, or empty.
std::string Choice(const std::string& scene, const AutoplayOptions& options = {}) {
  Hand hand(1);
  RunRecord record;
  record.SetBackKeyTried();  // the main menu's look at the quit question is over
  auto strategy = Strategies::For(scene);
  const ScreenView view = ScreenView::Look();
  Turn turn{view, hand, options, record, scene};
  strategy->Play(turn);
  return hand.pendingTarget() ? hand.pendingTarget()->name() : "";
}

// Runs the strategy of `scene` over frames, as the automatic player does.
struct Driver {
  explicit Driver(std::string sceneName, AutoplayOptions o = {})
      : scene(std::move(sceneName)), options(o), strategy(Strategies::For(scene)) {}
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      World::Step(kFrame);
      const ScreenView view = ScreenView::Look();
      hand.Frame(view);
      Turn turn{view, hand, options, record, scene};
      strategy->Play(turn);
    }
  }
  std::string scene;
  AutoplayOptions options;
  Hand hand{1, Pace{0.5, 0.5, 1.0}};
  RunRecord record;
  std::unique_ptr<autoplay::Strategy> strategy;
};

}  // namespace

TEST(MenuStrategy, TriesTheBackKeyOnceThenTapsTheModeAskedFor) {
  std::string chosen;
  BuildMenu(&chosen);
  Driver first("MainMenu");
  first.Frames(1);
  EXPECT_EQ(first.hand.inputs(), 1) << "the back key";
  EXPECT_EQ(first.hand.pendingTarget(), nullptr);
  // No question comes up on this menu: two seconds after the key (frame
  // 121) the child goes on.
  first.Frames(119);
  EXPECT_EQ(first.hand.pendingTarget(), nullptr);
  first.Frames(1);
  ASSERT_NE(first.hand.pendingTarget(), nullptr);
  EXPECT_EQ(first.hand.pendingTarget()->name(), "EasyModeButton");
}

TEST(MenuStrategy, TapsTheModeAskedFor) {
  std::string chosen;
  BuildMenu(&chosen);
  AutoplayOptions hard;
  hard.mode = autoplay::Mode::Hard;
  EXPECT_EQ(Choice("MainMenu"), "EasyModeButton");
  EXPECT_EQ(Choice("MainMenu", hard), "HardModeButton");
  SceneObject::Find("EasyModeButton")->GetComponent<Button>()->SetInteractable(false);
  EXPECT_EQ(Choice("MainMenu"), "");  // no other button will do
}

TEST(MapStrategy, WaitsForTheIntroThenTapsTheLevelWithTheHalo) {
  BuildMap(3, 2, 2.0);
  EXPECT_EQ(Choice("Map"), "");  // the intro runs: no buttons yet
  World::RunFrames(120);
  EXPECT_EQ(Choice("Map"), "LevelButton2");
}

TEST(MapStrategy, WithoutAHaloTapsTheHighestLevelThatCanBeTapped) {
  BuildMap(4, 3, 0);
  SceneObject::Find("LevelButton3")->transform().Find("GreenOreol")->gameObject().SetActive(false);
  EXPECT_EQ(Choice("Map"), "LevelButton3");
  SceneObject::Find("LevelButton3")->GetComponent<Button>()->SetInteractable(false);
  EXPECT_EQ(Choice("Map"), "LevelButton2");
}

TEST(MapStrategy, OpensTheGroupThatHoldsTheWantedLevelFirst) {
  BuildMap(3, 3, 0);
  SceneObject* canvas = SceneObject::Find("MapCanvas");
  SceneObject::Find("LevelButton3")->transform().Find("GreenOreol")->gameObject().SetActive(false);
  // Group 4 holds levels 4 to 6 beside it; a tap unfolds them after a moment.
  std::vector<Button*> inside;
  for (int level = 4; level <= 6; ++level) {
    Button* b = MakeButton("LevelButton" + std::to_string(level), canvas, {300.0f + 150.0f * static_cast<float>(level - 4), 600});
    b->SetInteractable(false);
    inside.push_back(b);
  }
  SceneObject* halo = SceneObject::CreateUI("GreenOreol");
  halo->transform().SetParent(&inside[1]->transform(), false);
  MakeButton("GroupButton4", canvas, {1100, 600}, [inside] {
    for (Button* b : inside) b->SetInteractable(true);
  });

  Driver map("Map");
  map.Frames(1);
  ASSERT_NE(map.hand.pendingTarget(), nullptr);
  EXPECT_EQ(map.hand.pendingTarget()->name(), "GroupButton4");
  map.Frames(31);  // the group is tapped at half a second and opens
  EXPECT_TRUE(inside[1]->interactable());
  map.Frames(60);  // rested: now the level itself
  ASSERT_NE(map.hand.pendingTarget(), nullptr);
  EXPECT_EQ(map.hand.pendingTarget()->name(), "LevelButton5");
}

TEST(MapStrategy, FindsTheGroupOfALevelInsideIt) {
  BuildMap(1, 1, 0);
  SceneObject::Find("LevelButton1")->transform().Find("GreenOreol")->gameObject().SetActive(false);
  SceneObject* canvas = SceneObject::Find("MapCanvas");
  Button* group = MakeButton("GroupButton20", canvas, {900, 600});
  Button* level = MakeButton("LevelButton30", &group->gameObject(), {0, 200});
  level->SetInteractable(false);
  SceneObject* halo = SceneObject::CreateUI("GreenOreol");
  halo->transform().SetParent(&level->transform(), false);
  EXPECT_EQ(Choice("Map"), "GroupButton20");
}

TEST(MapStrategy, AGroupThatIsALevelOpensAndOffersItsVariants) {
  BuildMap(8, 8, 0);
  SceneObject::Find("LevelButton8")->transform().Find("GreenOreol")->gameObject().SetActive(false);
  SceneObject* canvas = SceneObject::Find("MapCanvas");
  std::vector<Button*> variants;
  for (int k = 1; k <= 3; ++k) {
    Button* b = MakeButton("SubLevelButton9-" + std::to_string(k), canvas, {200.0f + 150.0f * static_cast<float>(k), 100});
    b->SetInteractable(false);
    variants.push_back(b);
  }
  Clicks chosen;
  variants[0]->onClick.Add(Action(chosen.Counter()));
  Button* group = MakeButton("GroupButton9", canvas, {1100, 600});
  SceneObject* halo = SceneObject::CreateUI("GreenOreol");
  halo->transform().SetParent(&group->transform(), false);
  Ref<SceneObject> haloRef(halo);
  group->onClick.Add(Action([variants, haloRef] {
    for (Button* b : variants) b->SetInteractable(true);
    if (haloRef) haloRef->SetActive(false);  // an open group hides its halo
  }));

  Driver map("Map");
  map.Frames(1);
  ASSERT_NE(map.hand.pendingTarget(), nullptr);
  EXPECT_EQ(map.hand.pendingTarget()->name(), "GroupButton9");
  map.Frames(91);  // opened at half a second; rested a second later
  ASSERT_NE(map.hand.pendingTarget(), nullptr);
  EXPECT_EQ(map.hand.pendingTarget()->name(), "SubLevelButton9-1");
  map.Frames(31);
  EXPECT_EQ(chosen.count, 1);
  EXPECT_EQ(map.hand.lastTappedLevel(), 9);
}

TEST(CutsceneStrategy, SkipsOnlyWhenAskedTo) {
  MakeCameraAndEvents();
  MakeButton("SkipButton", MakeCanvas("Canvas"), {1200, 60});
  AutoplayOptions skip;
  skip.skipCutscenes = true;
  EXPECT_EQ(Choice("StairsCutScene"), "");
  EXPECT_EQ(Choice("StairsCutScene", skip), "SkipButton");
  EXPECT_EQ(Choice("Stairs", skip), "");  // not a cutscene
  EXPECT_EQ(Choice("InitScene", skip), "");
}

namespace {

// Lights stars of a result panel at given moments, the way its pop-ins do.
class StarLighter final : public Component {
 public:
  std::vector<std::pair<double, Ref<Image>>> at;

 protected:
  void Update() override {
    for (auto& [when, image] : at)
      if (image && Time::Reached(Time::timeAsDouble(), when)) image->SetColor(Color::white());
  }
};

}  // namespace

TEST(DefaultStrategy, ReportsTheStarsOnceThePanelStandsStillThenGoesOn) {
  MakeCameraAndEvents();
  SceneObject* canvas = MakeCanvas("PanelCanvas", 210);
  SceneObject* panel = MakePanel("ResultPanel", canvas, {640, 360}, {600, 400});
  SceneObject* stars = MakePanel("Stars", panel, {300, 300}, {300, 100});
  auto* lighter = panel->AddComponent<StarLighter>();
  for (int i = 0; i < 3; ++i) {
    SceneObject* star = MakePanel("Star" + std::to_string(i + 1), stars, {50.0f + 100.0f * static_cast<float>(i), 50});
    star->GetComponent<Image>()->SetColor({0.3f, 0.3f, 0.3f, 1});
    if (i < 2) lighter->at.emplace_back(1.0 + 0.6 * i, Ref<Image>(star->GetComponent<Image>()));
  }
  Clicks next;
  MakeButton("NextButton", panel, {300, 60}, next.Counter());

  LogCapture log;
  Driver level("Stairs");
  level.record.SetLevel(4);
  level.Frames(155);  // the last star lit at 1.6 s; still for 1 s at 2.6 s
  EXPECT_FALSE(log.Contains("autoplay: level 4 stars"));
  EXPECT_EQ(level.hand.pendingTarget(), nullptr);
  level.Frames(1);
  EXPECT_EQ(log.Count("autoplay: level 4 stars 2"), 1);
  EXPECT_EQ(autoplay::LitStars(*panel), 2);
  level.Frames(30);  // the tap goes out after its pause...
  EXPECT_EQ(next.count, 0);
  level.Frames(1);  // ...and lands in the next frame
  EXPECT_EQ(next.count, 1);
  level.Frames(200);
  EXPECT_EQ(log.Count("autoplay: level 4 stars"), 1);  // reported once a panel
}
