// The star panel at the end of a level: what it saves, what it shows and
// when, to the frame; and the in-level star pop-in.
#include "game/pieces/ResultPanelUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "audio/AudioTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/platform/Prefs.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/SceneTestSupport.h"
#include "game/pieces/ResultPanelNew.h"
#include "support/TempDataDir.h"

namespace gametest {
namespace {

using engine::Prefs;
using engine::Time;
using engine::Vector3;
using engine::World;
using QEV::ResultPanelUI;

// Lengths of the show's steps in frames at 60 a second, for example 0.8 * 60 = 48. The tests add
// them up to name the exact frame of each change.
constexpr int kSlideFrames = 48;  // 0.8 s
constexpr int kStarFrames = 18;   // 0.3 s
constexpr int kPauseFrames = 60;  // 1 s after the last star
constexpr int kLeaveFrames = 90;  // 1.5 s

// White is the mark of a lit star: Build colours the stars dark grey, and the show turns each one
// white when its turn comes.
bool IsWhite(engine::Image* image) { return image->color() == engine::Color::white(); }

// A level's panel: a canvas, the panel under it with its stars, the
// backdrop and particles, and two level controls to hide.
struct PanelRig {
  // Builds the panel ready for ShowPanel. Stars and controls are appended and not cleared, so a
  // test that builds more than once and looks at the stars must empty the list first.
  ResultPanelUI* Build(int level, int starImages, bool horizontal, Vector3 start = {0, -900, 0}) {
    engine::SceneObject* root = engine::SceneObject::CreateUI("Canvas");
    canvas = root->AddComponent<engine::Canvas>();
    // A low order, so that the raise to 210 by ShowPanel can be seen.
    canvas->SetSortingOrder(3);
    engine::SceneObject* panelObject = engine::SceneObject::CreateUI("Panel");
    panelObject->transform().SetParent(&root->transform(), false);
    panelObject->transform().SetLocalPosition(start);

    engine::SceneObject* starsObject = engine::SceneObject::CreateUI("Stars");
    starsObject->transform().SetParent(&panelObject->transform(), false);
    for (int i = 0; i < starImages; ++i) {
      engine::SceneObject* star = engine::SceneObject::CreateUI("Star" + std::to_string(i + 1));
      star->transform().SetParent(&starsObject->transform(), false);
      // A finished pop-in ends at the same x and y but with z 0. The z of 1 here keeps an
      // untouched star from being taken for a finished one.
      star->transform().SetLocalScale({0.7f, 0.7f, 1});
      auto* image = star->AddComponent<engine::Image>();
      image->SetColor({0.3f, 0.3f, 0.3f, 1});
      stars.push_back(image);
    }
    fade = engine::SceneObject::CreateUI("Backdrop");
    fade->SetActive(false);
    particle = engine::SceneObject::Create("Particles")->AddComponent<engine::ParticleSystem>();
    // Silent from the start, so that isPlaying later on can only be the panel's doing.
    particle->SetPlayOnAwake(false);
    particle->Stop();
    for (const char* name : {"Timer", "PauseButton"}) controls.push_back(engine::SceneObject::CreateUI(name));

    auto* panel = panelObject->AddComponent<ResultPanelUI>();
    panel->SetUp(fade, particle, starsObject->transform(), level);
    panel->moveHorizontal = horizontal;
    for (auto* control : controls) panel->uiToHide.emplace_back(control);
    return panel;
  }

  // Steps frame by frame and notes, counting from 1, when each star reached
  // its final scale (-1: never).
  std::vector<int> RunAndNoteStars(int frames, float scale = 0.7f) {
    // Frames are counted from the call and not from ShowPanel, so callers add the frames they ran
    // before it.
    std::vector<int> endedOn(stars.size(), -1);
    for (int f = 1; f <= frames; ++f) {
      World::Step(audiotest::kFrame);
      for (size_t i = 0; i < stars.size(); ++i)
        if (endedOn[i] < 0 && stars[i]->transform().localScale() == Vector3{scale, scale, 0}) endedOn[i] = f;
    }
    return endedOn;
  }

  engine::Canvas* canvas = nullptr;
  std::vector<engine::Image*> stars;
  engine::SceneObject* fade = nullptr;
  engine::ParticleSystem* particle = nullptr;
  std::vector<engine::SceneObject*> controls;
};

// Joins the audio fixture with the rig. The base SetUp comes first, then the two clips the show
// plays, moneta for a star and fanfar for the panel, and the scenes that LoadScene can reach.
class ResultPanelTest : public audiotest::AudioFixture, public PanelRig {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    AddClip("moneta", 0.6f);
    AddClip("fanfar", 3.2f);
    engine::SceneManager::Register("Level", [] {});
    engine::SceneManager::Register("Map", [] { engine::SceneObject::Create("MapRoot"); });
    engine::SceneManager::LoadScene("Level");
    // Created last, so the log holds only what the test itself causes.
    log_ = std::make_unique<engine::LogCapture>();
  }

  std::unique_ptr<engine::LogCapture> log_;
};

TEST_F(ResultPanelTest, ThreeStarsOnLevelOneSaveTheStarsAndOpenLevelTwoForAKilledProcessToo) {
  ResultPanelUI* panel = Build(1, 5, false);
  panel->ShowPanel(3);
  // Everything up to the first step is checked without a frame in between: ShowPanel saves, raises
  // the canvas, hides the controls and starts the sound within the call.
  EXPECT_EQ(Prefs::GetInt("LevelStars1"), 3);
  EXPECT_EQ(Prefs::GetInt("Available Level"), 2);
  EXPECT_EQ(canvas->sortingOrder(), 210);
  for (auto* control : controls) EXPECT_FALSE(control->activeSelf()) << control->name();
  EXPECT_TRUE(fade->activeSelf());
  EXPECT_TRUE(particle->isPlaying());
  EXPECT_TRUE(QEV::Audio::AudioController::IsSoundPlaying("fanfar", QEV::Audio::StreamGroup::FX));

  // The save is asked for: after the next frame the file holds the progress.
  World::Step(audiotest::kFrame);
  // Reload reads the values back from the file, so what follows proves that they were written and
  // not merely held in memory.
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("LevelStars1"), 3);
  EXPECT_EQ(Prefs::GetInt("Available Level"), 2);
}

TEST_F(ResultPanelTest, AvailableLevelOnlyGrows) {
  struct Case {
    int level;
    int before;  // -1: no key yet
    int after;
  };
  // Finishing level 3 opens level 4. A stored 7 stays, 2 or a missing key becomes 4, and 4 remains
  // 4; level 1 would open 2 but leaves a 9 alone.
  for (const Case& c : {Case{3, 7, 7}, Case{3, 2, 4}, Case{3, -1, 4}, Case{3, 4, 4}, Case{1, 9, 9}}) {
    Prefs::DeleteAll();
    if (c.before >= 0) Prefs::SetInt("Available Level", c.before);
    Build(c.level, 3, false)->ShowPanel(1);
    EXPECT_EQ(Prefs::GetInt("Available Level"), c.after) << "level " << c.level << ", before " << c.before;
  }
}

// Counted from ShowPanel, the slide ends on frame 48 and the three stars end on frames 67, 86 and
// 105, each 19 after the one before: one frame to start and 18 to grow.
TEST_F(ResultPanelTest, TheVerticalPanelRisesThenPopsItsStarsInOneByOneToTheFrame) {
  ResultPanelUI* panel = Build(2, 5, false);
  panel->ShowPanel(3);
  const int slideEnd = kSlideFrames;
  // Each star starts on the frame after the one before has ended.
  const int star1 = slideEnd + 1 + kStarFrames;
  const int star2 = star1 + 1 + kStarFrames;
  const int star3 = star2 + 1 + kStarFrames;

  // The first star lights up on the frame after the slide has ended.
  World::RunFrames(slideEnd, audiotest::kFrame);
  EXPECT_EQ(panel->transform().localPosition(), (Vector3{0, 70, 0}));
  // The rect transform's anchored position has to agree with the local position after the tween.
  EXPECT_EQ(panel->gameObject().rectTransform()->anchoredPosition(), (engine::Vector2{0, 70}));
  EXPECT_FALSE(IsWhite(stars[0]));
  World::Step(audiotest::kFrame);
  EXPECT_TRUE(IsWhite(stars[0]));
  // On frame 49 the star turns white and drops to a tenth of full size in the same step; the
  // growth begins on the next frame.
  EXPECT_EQ(stars[0]->transform().localScale(), (Vector3{0.1f, 0.1f, 0.1f}));

  // Runs on to frame 255, which is 105 + 60 + 90. By then a panel that leaves would be gone, so
  // the position check at the end shows that this one stays.
  const std::vector<int> ended = RunAndNoteStars(star3 + kPauseFrames + kLeaveFrames - slideEnd - 1);
  // 49 frames were run before the noting began, so the first star is noted on 18 and 18 + 49 gives
  // 67.
  EXPECT_EQ(ended[0] + slideEnd + 1, star1);
  EXPECT_EQ(ended[1] + slideEnd + 1, star2);
  EXPECT_EQ(ended[2] + slideEnd + 1, star3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(IsWhite(stars[i])) << i;
  for (int i = 3; i < 5; ++i) {
    EXPECT_EQ(ended[i], -1) << i;
    EXPECT_FALSE(IsWhite(stars[i])) << i;
    EXPECT_EQ(stars[i]->transform().localScale(), (Vector3{0.7f, 0.7f, 1})) << i;
  }
  // Whatever turning the pop-in does, the star ends upright.
  EXPECT_EQ(stars[0]->transform().rotationZ(), 0.0f);
  // The vertical variant stays over the dimmed level.
  EXPECT_EQ(panel->transform().localPosition(), (Vector3{0, 70, 0}));
}

// The horizontal variant shows neither backdrop nor particles, moves only in x from -150 to 150
// and keeps the y it was given.
TEST_F(ResultPanelTest, TheHorizontalPanelSlidesInSnappedAndLeavesASecondAfterItsLastStar) {
  ResultPanelUI* panel = Build(1, 3, true, {-150, 40, 0});
  panel->ShowPanel(2);
  EXPECT_FALSE(fade->activeSelf());
  EXPECT_FALSE(particle->isPlaying());

  for (int f = 1; f <= kSlideFrames; ++f) {
    World::Step(audiotest::kFrame);
    const Vector3 p = panel->transform().localPosition();
    // The x must be a whole number on every frame of the slide, not just at its end.
    ASSERT_EQ(p.x, std::round(p.x)) << "frame " << f;
  }
  EXPECT_EQ(panel->transform().localPosition(), (Vector3{150, 40, 0}));

  // The second star ends 38 frames on; the second after it is over on the
  // frame after that plus 60, and the leave made then moves from the next.
  const int leaveMade = 2 * (1 + kStarFrames) + 1 + kPauseFrames;
  // That is 2 * 19 + 1 + 60 = 99 frames after the slide, and the panel has not moved yet.
  World::RunFrames(leaveMade, audiotest::kFrame);
  EXPECT_EQ(panel->transform().localPosition(), (Vector3{150, 40, 0}));
  World::Step(audiotest::kFrame);
  EXPECT_LT(panel->transform().localPosition().x, 150);
  // One frame of the leave has already run, so 89 more complete its 90.
  World::RunFrames(kLeaveFrames - 1, audiotest::kFrame);
  EXPECT_EQ(panel->transform().localPosition(), (Vector3{-900, 40, 0}));
}

// The count saved and the stars shown are separate: 5 with four images lights four and saves 5,
// while -2 lights none and saves -2.
TEST_F(ResultPanelTest, StarCountsBeyondTheImagesShowEveryImageAndSaveTheCountGiven) {
  struct Case {
    int count;
    int lit;
  };
  for (const Case& c : {Case{5, 4}, Case{0, 0}, Case{-2, 0}}) {
    // Build appends, so without this the stars of the earlier case would be counted too.
    stars.clear();
    Prefs::DeleteAll();
    Build(4, 4, false)->ShowPanel(c.count);
    // 48 + 5 * 19 + 2 = 145 frames, long enough for five turns, one more than there are images.
    World::RunFrames(kSlideFrames + 5 * (1 + kStarFrames) + 2, audiotest::kFrame);
    int lit = 0;
    for (auto* star : stars) lit += IsWhite(star);
    EXPECT_EQ(lit, c.lit) << c.count;
    // The default of 99 tells a saved 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("LevelStars4", 99), c.count);
  }
}

TEST_F(ResultPanelTest, ASecondShowChangesNeitherTheStarsNorTheDisplayButStillRaisesTheLevel) {
  ResultPanelUI* panel = Build(3, 5, false);
  panel->ShowPanel(2);
  World::RunFrames(10, audiotest::kFrame);
  // From here to the canvas order, the first show's effects are undone by hand, so a second show
  // that repeated one of them would be caught.
  Prefs::SetInt("Available Level", 1);
  for (auto* control : controls) control->SetActive(true);
  canvas->SetSortingOrder(5);

  panel->ShowPanel(5);
  EXPECT_EQ(Prefs::GetInt("LevelStars3"), 2);
  // Only the level is raised again, from the 1 set above to 4; the saved stars keep the first
  // count.
  EXPECT_EQ(Prefs::GetInt("Available Level"), 4);
  EXPECT_EQ(canvas->sortingOrder(), 5);
  for (auto* control : controls) EXPECT_TRUE(control->activeSelf());

  const std::vector<int> ended = RunAndNoteStars(400);
  // The second call came 10 frames into the slide and did not restart it: the first star still
  // ends on frame 67 of the first show.
  EXPECT_EQ(ended[0] + 10, kSlideFrames + 1 + kStarFrames);
  EXPECT_GT(ended[1], 0);
  for (int i = 2; i < 5; ++i) EXPECT_FALSE(IsWhite(stars[i])) << i;
}

TEST_F(ResultPanelTest, APanelDestroyedMidShowTakesItsRoutineAndTweensWithIt) {
  ResultPanelUI* panel = Build(1, 3, true);
  // The first star's own transform, which goes with the panel and so is read only before the
  // destruction.
  engine::Transform* starsParent = &stars[0]->transform();
  panel->ShowPanel(3);
  // Frame 53 lies inside the first star's growth, which runs from frame 49 to 67; the assert below
  // makes sure a tween really is under way.
  World::RunFrames(kSlideFrames + 5, audiotest::kFrame);
  ASSERT_NE(starsParent->localScale(), (Vector3{0.7f, 0.7f, 1}));
  engine::Destroy(&panel->gameObject());
  // Long past the last step the show had planned, so a routine or tween that outlived the panel
  // would have had its turn and shown up in the log.
  World::RunFrames(400, audiotest::kFrame);
  EXPECT_EQ(engine::SceneObject::Find("Panel"), nullptr);
  for (const auto& entry : log_->Problems()) ADD_FAILURE() << entry.message;
}

TEST_F(ResultPanelTest, LoadSceneLoadsByNameAndAnUnknownNameIsLoggedAndTheLevelStays) {
  ResultPanelUI* panel = Build(1, 3, false);
  panel->LoadScene("NoSuchScene");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level");
  EXPECT_TRUE(log_->Contains("ResultPanelUI: cannot load the scene \"NoSuchScene\""));
  panel->LoadScene("Map");
  // The scene change is looked for after one frame and not right after the call.
  World::Step(audiotest::kFrame);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Map");
}

// The triger flag chooses the final scale, 0.7 or 1.2. The first step happens inside StartShow, so
// small size, white colour and sound are checked before a frame runs.
TEST_F(ResultPanelTest, AnInLevelStarEndsAtPointSevenWithTrigerAndAtOnePointTwoWithout) {
  for (bool triger : {true, false}) {
    auto* piece = engine::SceneObject::Create("Catches")->AddComponent<QEV::ResultPanelNew>();
    auto* star = engine::SceneObject::CreateUI("Star")->AddComponent<engine::Image>();
    piece->stars.emplace_back(&star->gameObject());
    piece->triger = triger;
    piece->StartShow(0);
    const float scale = triger ? 0.7f : 1.2f;
    EXPECT_EQ(star->transform().localScale(), (Vector3{0.1f, 0.1f, 0.1f}));
    EXPECT_TRUE(IsWhite(star));
    EXPECT_TRUE(QEV::Audio::AudioController::IsSoundPlaying("moneta", QEV::Audio::StreamGroup::FX));
    // After 17 frames the star must not be finished yet; the 18th brings it to its exact final
    // scale, with z at 0.
    World::RunFrames(kStarFrames - 1, audiotest::kFrame);
    EXPECT_NE(star->transform().localScale(), (Vector3{scale, scale, 0})) << triger;
    World::Step(audiotest::kFrame);
    EXPECT_EQ(star->transform().localScale(), (Vector3{scale, scale, 0})) << triger;
  }
  auto* piece = engine::SceneObject::Create("Empty")->AddComponent<QEV::ResultPanelNew>();
  // Asking for star 2 of an empty list is logged by index and object name.
  piece->StartShow(2);
  EXPECT_TRUE(log_->Contains("ResultPanelNew: no star 2 on Empty"));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Stars whose turn comes while a scene switch runs are skipped.
class ResultPanelSwitchTest : public scenetest::SceneSwitchTest, public PanelRig {
  testsupport::TempDataDir dir_;
};

// A star already growing finishes in spite of the switch; those that have not begun stay grey and
// keep their scale.
TEST_F(ResultPanelSwitchTest, StarsWhoseTurnComesDuringASceneSwitchAreSkipped) {
  BootToFirstScene();
  ResultPanelUI* panel = Build(1, 3, false);
  panel->ShowPanel(3);
  // Stops on frame 49, when the first star has just lit up and the second is still 19 frames away.
  World::RunFrames(kSlideFrames + 1, audiotest::kFrame);
  ASSERT_TRUE(IsWhite(stars[0]));
  ASSERT_NE(QEV::SceneManagement::SceneLoaderBase::SwitchToScene("Map"), nullptr);

  // Past the frame the second star would have started on.
  const std::vector<int> ended = RunAndNoteStars(kStarFrames + 3);
  ASSERT_EQ(Active(), "MainMenu");  // the level is still there, behind the fade
  // 18 frames after its start, the same length as without a switch.
  EXPECT_EQ(ended[0], kStarFrames);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(ended[i], -1) << i;
    EXPECT_FALSE(IsWhite(stars[i])) << i;
  }
}

}  // namespace
}  // namespace gametest
