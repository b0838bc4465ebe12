// The map: progress read once, the intro on the first visit, buttons opened
// by the progress with their stars, the halo, the groups, the level choice
// and the chest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "game/GameSceneTest.h"
#include "game/map/LevelChoice.h"
#include "game/map/MapButtonController.h"
#include "game/map/MapController.h"
#include "game/map/OpenNewLevel.h"
#include "game/map/PlaySunduck.h"

namespace gametest {
namespace {

using engine::Prefs;
using QEV::Scenes;
using scenetest::SceneLoaderBase;

// Any colour but white would do: WhiteStars compares with exact white, so a star counts only after
// a button has coloured it.
const engine::Color kDim{0.3f, 0.3f, 0.3f, 1};

// Passing false to SetParent keeps the child's local values instead of its world position. A child
// hung under an inactive parent stays asleep until that parent is activated.
engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name) {
  auto* child = engine::SceneObject::CreateUI(name);
  child->transform().SetParent(&parent.transform(), false);
  return child;
}

int WhiteStars(const QEV::MapButtonController& button) {
  int white = 0;
  for (const auto& star : button.stars()) white += star->color() == engine::Color::white();
  return white;
}

class MapTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    AddClip(QEV::MapController::intro_sound, 6);
    AddClip(QEV::MapController::intro_voice, 3);
    AddClip("Loop_1", 40);
    AddClip("Loop_2", 40);
    BootToFirstScene();
  }

  // A map of `levels` buttons with three dim stars each and an inactive
  // halo, an intro short of 1 s, all built inactive like a scene and then
  // woken.
  void BuildMap(int levels, int alwaysOpen = 0) {
    auto* root = engine::SceneObject::Create("MapRoot");
    // Inactive while it is put together, so that the components wake only after their fields are
    // set; otherwise the map would wake without its canvas, background and intro.
    root->SetActive(false);
    map = root->AddComponent<QEV::MapController>();
    auto* intro = Child(*root, "Intro");
    intro->SetActive(false);
    AddAnimator(*intro, R"({"short_001": 1.0})", R"({"short_001": {}})");
    map->_short = intro->GetComponent<engine::Animator>();
    canvas = Child(*root, "MapCanvas");
    canvas->SetActive(false);
    bg = Child(*root, "Background");
    bg->SetActive(false);
    map->_mapCanvas = canvas;
    map->_bg = bg;
    for (int level = 1; level <= levels; ++level) {
      auto* object = Child(*canvas, "LevelButton" + std::to_string(level));
      object->AddComponent<engine::Image>();
      // Starts closed, so a button found interactable later was opened by its controller.
      object->AddComponent<engine::Button>()->SetInteractable(false);
      auto* button = object->AddComponent<QEV::MapButtonController>();
      button->_levelIndex = level;
      // Levels count from 1, so the default alwaysOpen of 0 matches no button.
      button->IsAlwaysOpen = level == alwaysOpen;
      auto* halo = Child(*object, "GreenOreol");
      halo->SetActive(false);
      button->_greenOreol = halo;
      auto* stars = Child(*object, "Stars");
      for (int i = 0; i < 3; ++i) Child(*stars, "Star")->AddComponent<engine::Image>()->SetColor(kDim);
      button->_starsContainer = stars;
      buttons.push_back(button);
    }
    // Wakes the map, which reads the progress at this point: a stored "Available Level" has to be
    // set before BuildMap is called.
    root->SetActive(true);
  }

  // Levels count from 1 and the vector from 0. The buttons were pushed in level order, which this
  // lookup relies on.
  engine::Button* ButtonOf(int level) const { return buttons[level - 1]->GetComponent<engine::Button>(); }
  bool HaloOn(int level) const { return buttons[level - 1]->_greenOreol->activeSelf(); }
  std::vector<int> Interactable() const {
    std::vector<int> open;
    for (int level = 1; level <= static_cast<int>(buttons.size()); ++level)
      if (ButtonOf(level)->interactable()) open.push_back(level);
    return open;
  }
  std::vector<int> Halos() const {
    std::vector<int> on;
    for (int level = 1; level <= static_cast<int>(buttons.size()); ++level)
      if (HaloOn(level)) on.push_back(level);
    return on;
  }

  QEV::MapController* map = nullptr;
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* bg = nullptr;
  // Plain pointers that BuildMap only appends to. A test that builds a second map must clear them
  // first, or the old entries keep the low level numbers.
  std::vector<QEV::MapButtonController*> buttons;
};

TEST_F(MapTest, FirstLaunchPlaysTheIntroWithItsSoundsAndShowsTheMapWithTheHaloOnlyAtItsEnd) {
  ASSERT_FALSE(Prefs::HasKey("Available Level"));
  const int saves = Prefs::SaveCount();
  BuildMap(5);
  // The missing key was filled with 1 while the map woke, before any frame ran.
  EXPECT_EQ(Prefs::GetInt("Available Level", -1), 1);
  EXPECT_EQ(map->AvailableLevel(), 1);
  // All five are found although their canvas is still inactive.
  EXPECT_EQ(map->buttons().size(), 5u);

  const int start = FrameCount();
  Frame();  // the map's first frame: the intro starts
  EXPECT_GT(Prefs::SaveCount(), saves);
  EXPECT_TRUE(map->_short->gameObject().activeSelf());
  EXPECT_TRUE(QEV::Audio::AudioController::IsSoundPlaying("CutScene_1", QEV::Audio::StreamGroup::FX));
  EXPECT_TRUE(QEV::Audio::AudioController::IsSoundPlaying("n_c_1-1", QEV::Audio::StreamGroup::VOICE));

  // A state played in frame 1 counts from frame 2: 1 s ends in frame 61.
  while (FrameCount() < start + 60) {
    Frame();
    // Fatal checks inside the loop stop at the first bad frame, whose number the message gives,
    // instead of repeating the failure up to 60 times.
    ASSERT_FALSE(canvas->activeSelf()) << "frame " << FrameCount() - start;
    ASSERT_TRUE(Interactable().empty());
    ASSERT_TRUE(Halos().empty());
  }
  // Frame 61 ends the intro. The canvas, the background, the first button and its halo must all
  // appear within this one frame, and the intro object must go.
  Frame();
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_TRUE(bg->activeSelf());
  EXPECT_FALSE(map->_short->gameObject().activeSelf());
  EXPECT_EQ(Interactable(), std::vector<int>{1});
  EXPECT_EQ(Halos(), std::vector<int>{1});

  // The pulse: up to 1.25 in 0.8 s and back.
  engine::World::RunFrames(48);
  EXPECT_FLOAT_EQ(buttons[0]->transform().localScale().x, 1.25f);
  engine::World::RunFrames(48);
  EXPECT_FLOAT_EQ(buttons[0]->transform().localScale().x, 1.0f);
}

TEST_F(MapTest, TheProgressOpensButtonsAndPlacesTheHaloAtOnce) {
  // The halo marks the button whose level equals the progress. With six buttons, 4 opens the first
  // four and puts the halo on the fourth; 7 and 11 open all six but match none; 0 leaves only the
  // always open button 2.
  struct Case {
    int available;
    std::vector<int> open;
    std::vector<int> halo;
  };
  // Button 2 is always open.
  const std::vector<Case> cases = {
      {4, {1, 2, 3, 4}, {4}}, {11, {1, 2, 3, 4, 5, 6}, {}}, {7, {1, 2, 3, 4, 5, 6}, {}}, {0, {2}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Available Level " + std::to_string(c.available));
    // A stored key also means that this is not the first visit, so the canvas shows without the
    // intro.
    Prefs::SetInt("Available Level", c.available);
    // The map destroyed at the end of the previous round owned these buttons, so the pointers are
    // stale by now.
    buttons.clear();
    log.Clear();
    BuildMap(6, 2);
    Frame();
    Frame();  // the buttons shown by the first frame start in the second
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FALSE(map->_short->gameObject().activeSelf());
    EXPECT_EQ(Interactable(), c.open);
    EXPECT_EQ(Halos(), c.halo);
    // The equality checks both directions: the message must appear for 0 and must be absent for 7
    // and 11, although those match no button either.
    EXPECT_EQ(log.Contains("\"Available Level\" 0 points at no button"), c.available == 0);
    // Destroyed at once rather than at the end of a frame, so that two maps never run side by
    // side.
    engine::World::DestroyImmediate(&map->gameObject());
  }
}

TEST_F(MapTest, AFinishedLevelOpensTheNextButtonAndColoursItsStars) {
  Prefs::SetInt("Available Level", 3);
  // Five stars are stored but a button has three star images, so all three turn white and the
  // surplus is ignored.
  Prefs::SetInt("LevelStars1", 5);
  Prefs::SetInt("LevelStars2", 2);
  BuildMap(4);
  // Still in time after BuildMap, because the buttons sit under the inactive canvas and read their
  // stars only when the coming frame shows it.
  buttons[2]->_starsCount = 1;  // the scene value, stored for a missing key
  Frame();
  EXPECT_EQ(Interactable(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Halos(), std::vector<int>{3});
  EXPECT_EQ(WhiteStars(*buttons[0]), 3);
  EXPECT_EQ(WhiteStars(*buttons[1]), 2);
  EXPECT_EQ(WhiteStars(*buttons[2]), 1);
  EXPECT_EQ(Prefs::GetInt("LevelStars3", -1), 1);
  EXPECT_EQ(WhiteStars(*buttons[3]), 0);
  // Button 4 is beyond the progress and stays closed, so no star count is stored for it; button 3
  // is open and had its scene value written.
  EXPECT_FALSE(Prefs::HasKey("LevelStars4"));
  EXPECT_TRUE(buttons[1]->IsPlayed(2));
  EXPECT_FALSE(buttons[1]->IsPlayed(1));
}

// Two groups of three sub-buttons, hidden (transparent, not tappable).
class GroupTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    auto* root = engine::SceneObject::Create("Groups");
    // Kept inactive until the sub-buttons and the checker's list are filled in, as in BuildMap.
    root->SetActive(false);
    checker = root->AddComponent<QEV::ChackClick>();
    for (int g = 0; g < 2; ++g) {
      auto* object = Child(*root, "GroupButton" + std::to_string(9 + g));
      object->AddComponent<engine::Image>();
      object->AddComponent<engine::Button>();
      // Has to be the first child: the test below finds the halo through GetChild(0).
      Child(*object, "GreenOreol");
      auto* group = object->AddComponent<QEV::OpenNewLevel>();
      std::vector<engine::Ref<engine::SceneObject>> subs;
      for (int i = 1; i <= 3; ++i) {
        auto* sub = Child(*root, "SubLevel" + std::to_string(i));
        sub->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
        sub->AddComponent<engine::Button>()->SetInteractable(false);
        subs.emplace_back(sub);
      }
      group->levelOne = subs[0];
      group->levelTwo = subs[1];
      group->levelTree = subs[2];
      groups.push_back(group);
      // The checker gets every group, which lets a tap on one close another.
      checker->level.emplace_back(group);
    }
    root->SetActive(true);
    Frame();
  }

  static void Tap(QEV::OpenNewLevel* group) { engine::PointerEvents::ExecuteClick(group->gameObject()); }
  // Which sub-buttons of a group are fully shown and tappable (1 to 3).
  static std::vector<int> Shown(QEV::OpenNewLevel* group) {
    std::vector<int> shown;
    int i = 1;
    for (const auto& sub : {group->levelOne, group->levelTwo, group->levelTree}) {
      // Alpha must be exactly 1, so a sub-button in the middle of its fade counts as neither shown
      // nor hidden.
      if (sub->GetComponent<engine::Button>()->interactable() && sub->GetComponent<engine::Image>()->color().a == 1)
        shown.push_back(i);
      ++i;
    }
    return shown;
  }
  // Stricter than an empty Shown list: all three must be untappable and fully transparent, so a
  // fade that has not finished fails.
  static bool Hidden(QEV::OpenNewLevel* group) {
    for (const auto& sub : {group->levelOne, group->levelTwo, group->levelTree})
      if (sub->GetComponent<engine::Button>()->interactable() || sub->GetComponent<engine::Image>()->color().a != 0)
        return false;
    return true;
  }

  QEV::ChackClick* checker = nullptr;
  std::vector<QEV::OpenNewLevel*> groups;
};

// 0.35 s is 21 frames; 1.25 s is 75.
TEST_F(GroupTest, AGroupUnfoldsOneSubButtonAfterAnotherAndIgnoresTapsMeanwhile) {
  QEV::OpenNewLevel* group = groups[0];
  EXPECT_EQ(QEV::ChackClick::instance.get(), checker);
  Tap(group);
  // triger is true while the group is closed and false while it is open. canClick stays false
  // until the folding or unfolding has run its course, and taps are ignored until then.
  EXPECT_FALSE(group->triger);
  EXPECT_FALSE(group->canClick);
  EXPECT_EQ(group->GetComponent<engine::Image>()->color(), (engine::Color{0.4f, 0.4f, 0.4f, 1}));
  EXPECT_FALSE(group->transform().GetChild(0)->gameObject().activeSelf());

  engine::World::RunFrames(21);
  EXPECT_EQ(Shown(group), std::vector<int>{1});
  EXPECT_TRUE(group->clickStart);
  Tap(group);  // ignored: the group is still unfolding
  engine::World::RunFrames(21);
  EXPECT_EQ(Shown(group), (std::vector<int>{1, 2}));
  EXPECT_FALSE(group->canClick);
  // 20 more frames make 62, one short of the three steps of 21. canClick must come back on frame
  // 63 exactly, which the single frame after this checks.
  engine::World::RunFrames(20);
  EXPECT_FALSE(group->canClick);
  Frame();
  EXPECT_TRUE(group->canClick);
  engine::World::RunFrames(21);
  EXPECT_EQ(Shown(group), (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(group->levelOne->transform().localScale().x, 1);
  // The pulse starts 75 frames after taps are accepted again, 63 + 75 = 138. From frame 84 that is
  // 54 frames of waiting, and 48 more bring the scale to its peak of 1.25.
  engine::World::RunFrames(54 + 48);
  EXPECT_FLOAT_EQ(group->levelOne->transform().localScale().x, 1.25f);

  // A tap on the open group folds it, third sub-button first.
  Tap(group);
  EXPECT_TRUE(group->triger);
  EXPECT_EQ(group->GetComponent<engine::Image>()->color(), engine::Color::white());
  // The fold stops the pulse and resets the scale in the same call, with no frame in between.
  EXPECT_FLOAT_EQ(group->levelOne->transform().localScale().x, 1);
  // The third sub-button stops being tappable at once; the second and first follow 21 and 42
  // frames later, and the group takes taps again after 63.
  EXPECT_EQ(Shown(group), (std::vector<int>{1, 2}));
  engine::World::RunFrames(21);
  EXPECT_EQ(Shown(group), std::vector<int>{1});
  EXPECT_FALSE(group->clickStart);
  engine::World::RunFrames(21);
  EXPECT_TRUE(Shown(group).empty());
  EXPECT_FALSE(group->canClick);
  engine::World::RunFrames(21);
  EXPECT_TRUE(Hidden(group));
  EXPECT_TRUE(group->canClick);
  // Long enough for a pulse left over from the unfolding to show itself as a scale other than 1.
  engine::World::RunFrames(200);
  EXPECT_FLOAT_EQ(group->levelOne->transform().localScale().x, 1);
}

TEST_F(GroupTest, OpeningASecondGroupClosesTheFirstEvenWhileItStillUnfolds) {
  // Three stages of the first group: after 150 frames it is open and pulsing, since the pulse
  // starts at 138; after 30 it is between its first and second sub-button; after 5 the first is
  // still fading in.
  for (int wait : {150, 30, 5}) {
    SCOPED_TRACE("second tap after " + std::to_string(wait) + " frames");
    Tap(groups[0]);
    engine::World::RunFrames(wait);
    Tap(groups[1]);
    // Checked before any frame runs: the tap on the second group itself marks the first as closed,
    // though its sub-buttons take longer to vanish.
    EXPECT_FALSE(groups[0]->IsOpen());
    EXPECT_TRUE(groups[1]->IsOpen());
    engine::World::RunFrames(300);
    EXPECT_TRUE(Hidden(groups[0]));
    EXPECT_TRUE(groups[0]->triger);
    EXPECT_TRUE(groups[0]->canClick);
    EXPECT_FLOAT_EQ(groups[0]->levelOne->transform().localScale().x, 1);
    EXPECT_EQ(Shown(groups[1]), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(groups[1]->clickStart);
    // Folds the second group so that the next round starts with both closed. 100 frames cover the
    // 63 of a fold, and the check after them is fatal because a group left open would spoil that
    // round.
    Tap(groups[1]);
    engine::World::RunFrames(100);
    ASSERT_TRUE(Hidden(groups[1]));
  }
}

class LevelChoiceTest : public MapTest {
 protected:
  template <class T>
  T* MakeButton(const std::string& name) {
    auto* object = engine::SceneObject::CreateUI(name);
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::Button>()->SetInteractable(false);
    // Added last, so the Image and Button are already on the object when the component arrives.
    // Tests set its fields before the first Frame.
    return object->AddComponent<T>();
  }
  static void Tap(engine::Component* button) { engine::PointerEvents::ExecuteClick(button->gameObject()); }
};

TEST_F(LevelChoiceTest, ALevelButtonSavesTheRoutingNumbersOnlyWhenItsSwitchIsAccepted) {
  auto* level = MakeButton<QEV::ButtonControllerNew>("LevelButton1");
  level->IsAlwaysOpen = true;
  level->target = Scenes::OllopRoom;
  level->numberScenes = 1;
  level->numberScenesCut = 3;
  Frame();
  EXPECT_TRUE(level->GetComponent<engine::Button>()->interactable());
  const int saves = Prefs::SaveCount();
  Tap(level);
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "OllopRoom");
  // numberScenes goes to "RewardLevel" and numberScenesCut to "RewardLevelSut". Both are set
  // within the tap, and the save has happened by the end of the next frame.
  EXPECT_EQ(Prefs::GetInt("RewardLevel", -1), 1);
  EXPECT_EQ(Prefs::GetInt("RewardLevelSut", -1), 3);
  Frame();
  EXPECT_GT(Prefs::SaveCount(), saves);

  // A second tap during the fade changes nothing.
  level->numberScenes = 7;
  // New numbers make a second write visible: while the first switch runs, the tap is refused and
  // the stored 1 and 3 must survive.
  level->numberScenesCut = 8;
  Tap(level);
  EXPECT_EQ(Prefs::GetInt("RewardLevel", -1), 1);
  EXPECT_EQ(Prefs::GetInt("RewardLevelSut", -1), 3);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "OllopRoom");
}

TEST_F(LevelChoiceTest, AButtonWithoutItsOwnSwitchRecordsUnlessASwitchRuns) {
  auto* level = MakeButton<QEV::ButtonControllerNew>("LevelButton2");
  level->target = Scenes::GRunner;
  level->numberScenes = 2;
  level->numberScenesCut = 4;
  Frame();
  EXPECT_FALSE(level->GetComponent<engine::Button>()->interactable());
  // Opened by hand, since this button is not always open and its controller left it closed; a
  // closed button would not show what the tap records.
  level->GetComponent<engine::Button>()->SetInteractable(true);
  Tap(level);
  // The target is set, yet no switch starts, because the button is not always open. It records its
  // numbers all the same.
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(Prefs::GetInt("RewardLevel", -1), 2);
  EXPECT_EQ(Prefs::GetInt("RewardLevelSut", -1), 4);

  // Some other switch is now under way, and that alone keeps the next tap from replacing the
  // stored 2 with 9.
  ASSERT_NE(SceneLoaderBase::SwitchToScene("Map"), nullptr);
  level->numberScenes = 9;
  Tap(level);
  EXPECT_EQ(Prefs::GetInt("RewardLevel", -1), 2);
}

TEST_F(LevelChoiceTest, TheNextCutsceneButtonRecordsItsLevelOnlyForAnAcceptedSwitch) {
  auto* next = MakeButton<QEV::ClickNextCutScene>("SubLevelButton9-1");
  next->GetComponent<engine::Button>()->SetInteractable(true);
  next->numberScenes = 6;
  Frame();
  // _nextScene has not been set and is None here, so the switch is refused and the level must not
  // be stored.
  Tap(next);  // None is refused by the facade
  EXPECT_TRUE(log.Contains("SceneLoader: Switch to None scene is impossible!"));
  EXPECT_FALSE(Prefs::HasKey("RewardLevel"));

  next->_nextScene = Scenes::BinocularsCutScene;
  Tap(next);
  EXPECT_EQ(Prefs::GetInt("RewardLevel", -1), 6);
  next->numberScenes = 1;
  // The switch accepted just before is still running, so this tap is refused and 6 stays.
  Tap(next);
  EXPECT_EQ(Prefs::GetInt("RewardLevel", -1), 6);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "BinocularsCutScene");
}

TEST_F(LevelChoiceTest, TheRewardedLevelRoutesBySutAndWithoutAVideoNothingHappens) {
  auto* vip = MakeButton<QEV::VipLevel>("VipButton");
  vip->GetComponent<engine::Button>()->SetInteractable(true);
  auto* rewardet = vip->gameObject().AddComponent<QEV::Rewardet>();
  vip->numberScenesNew = 5;
  Frame();
  Tap(vip);  // records 5; no rewarded video is ready, so no switch
  EXPECT_EQ(Prefs::GetInt("RewardLevelSut", -1), 5);
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());

  // 1, 2 and 5 lead to a scene; the other numbers tried, on both sides and in the gap between,
  // give None.
  const std::vector<std::pair<int, Scenes>> table = {{1, Scenes::BinocularsCutScene},
                                                     {2, Scenes::LandscapePhotoCutScene},
                                                     {5, Scenes::PremiumGame},
                                                     {0, Scenes::None},
                                                     {3, Scenes::None},
                                                     {4, Scenes::None},
                                                     {6, Scenes::None}};
  for (const auto& [sut, scene] : table) EXPECT_EQ(QEV::Rewardet::LevelFor(sut), scene) << sut;

  Prefs::SetInt("RewardLevelSut", 3);
  // 3 maps to None, so opening the level starts no switch.
  rewardet->LevelOpen();
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  Prefs::SetInt("RewardLevelSut", 2);
  // The number is read from the preferences on each call, so the 2 stored just before decides, not
  // the 5 set on the button.
  rewardet->LevelOpen();
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "LandscapePhotoCutScene");
}

TEST_F(MapTest, TheChestWaitsUnlessTheBonusSaysOtherwise) {
  // nullopt stands for a missing key, which acts like 0. Any other value tried, negative included,
  // leaves the chest idle.
  const std::vector<std::pair<std::optional<int>, std::string>> cases = {
      {std::nullopt, "WaitForOpenChestn"}, {0, "WaitForOpenChestn"}, {1, "Idle"}, {-2, "Idle"}};
  for (const auto& [bonus, state] : cases) {
    // Preferences outlast a round of this loop, so the missing-key case has to delete the key
    // rather than merely not set it.
    if (bonus)
      Prefs::SetInt("TrigerBonus", *bonus);
    else
      Prefs::DeleteKey("TrigerBonus");
    auto* chest = engine::SceneObject::Create("Chest");
    // Inactive until box is assigned, because the chest picks its state as it is activated: the
    // state is read below without a frame in between.
    chest->SetActive(false);
    auto* animator = AddAnimator(*chest, R"({"Idle": 1.0, "WaitForOpenChestn": 1.0})",
                                 R"({"Idle": {"loop": true}, "WaitForOpenChestn": {"loop": true}})");
    chest->AddComponent<QEV::PlaySunduck>()->box = animator;
    chest->SetActive(true);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, state) << (bonus ? *bonus : -99);
  }
}

}  // namespace
}  // namespace gametest
