// The photo hunt through injected taps: the photo of the thing asked for,
// wrong taps, the task bag, the end by the last photo or by the time, and the
// stars, to the frame.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "tests/game/minigames/photo/PhotoRig.h"

namespace gametest::photo {
namespace {

using QEV::PhotoManager;

TEST(PhotoStars, MissingPhotosGiveFiveToOneStar) {
  const int cases[][2] = {{-1, 5}, {0, 5}, {2, 5}, {3, 4}, {4, 4}, {5, 3}, {6, 3}, {7, 2}, {8, 2}, {9, 1}, {40, 1}};
  for (const auto& c : cases) EXPECT_EQ(PhotoManager::StarsForMissing(c[0]), c[1]) << c[0] << " missing";
}

TEST(PhotoTasks, PhotosComeInTurnAndRoundAgain) {
  QEV::PhotoTask task;
  EXPECT_FALSE(task.GetReadyPhoto());
  task.Photos = {FlatSprite("First"), FlatSprite("Second")};
  task.TaskPhoto = FlatSprite("Task");
  EXPECT_EQ(task.GetTaskPhoto()->name(), "Task");
  std::string shown;
  for (int i = 0; i < 3; ++i) shown += task.GetReadyPhoto()->name() + " ";
  EXPECT_EQ(shown, "First Second First ");
}

class PhotoHuntTest : public PhotoFixture {};

TEST_F(PhotoHuntTest, TheStartShowsTheFirstTaskAndRunsTheTimerWithMusicAndTheVoice) {
  Load({});
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(PhotoManager::Instance(), manager);
  EXPECT_EQ(QEV::PhotoUIManager::Instance(), ui);
  EXPECT_EQ(manager->countOfPlayedLevels(), 1);
  EXPECT_EQ(level->transform().parent(), &SceneObject::Find("Levels")->transform());
  ASSERT_EQ(level->allObjects().size(), 3u);
  ASSERT_NE(level->currentTask(), nullptr);
  EXPECT_EQ(taskPicture->sprite(), level->currentTask()->TaskPhoto);
  EXPECT_TRUE(taskAnimator->GetBool("IsShow"));
  EXPECT_TRUE(level->canTakePhoto());
  EXPECT_TRUE(ui->GetTimer()->IsRunning());
  EXPECT_TRUE(Voice("ol_c_1-40"));
  EXPECT_TRUE(QEV::Audio::AudioController::IsSoundPlaying("Loop_1", QEV::Audio::StreamGroup::MUSIC) ||
              QEV::Audio::AudioController::IsSoundPlaying("Loop_2", QEV::Audio::StreamGroup::MUSIC));
  // The cow's skeleton sits on its child, the others' on themselves; the
  // objects take them before their first frame, the one after the copy's.
  Frames(1);
  for (const auto& object : level->allObjects()) EXPECT_EQ(object->skeletons().size(), 1u) << object->name();
}

TEST_F(PhotoHuntTest, ATapOnTheThingAskedForTakesItsPhotoAndTheNextTaskComesAfterTheClip) {
  Load({3, 3, 3});
  const QEV::PhotoTask* first = level->currentTask();
  const std::string asked = Asked();
  TapOn(asked);
  const int tapped = engine::Time::frameCount();
  EXPECT_EQ(level->photoCount(), 1);
  EXPECT_FALSE(level->canTakePhoto());
  EXPECT_TRUE(flash->isPlaying());
  EXPECT_TRUE(QEV::Audio::AudioController::IsSoundPlaying("PhotoSound", QEV::Audio::StreamGroup::FX));
  EXPECT_FALSE(taskAnimator->GetBool("IsShow"));
  EXPECT_EQ(photoImage->sprite(), first->Photos[0]);
  EXPECT_TRUE(photoAnimation->isPlaying());

  Frames(kPhotoFrames - 1);
  EXPECT_FALSE(level->canTakePhoto());
  EXPECT_EQ(level->currentTask(), first);
  Frames(1);
  EXPECT_EQ(engine::Time::frameCount() - tapped, kPhotoFrames);
  EXPECT_TRUE(level->canTakePhoto());
  EXPECT_NE(level->currentTask(), first);
  EXPECT_EQ(taskPicture->sprite(), level->currentTask()->TaskPhoto);
  EXPECT_TRUE(taskAnimator->GetBool("IsShow"));
  EXPECT_FALSE(result->shown());
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(PhotoHuntTest, WrongTapsAreToldAndCountNothing) {
  Load({});
  // Another thing.
  TapOn(NotAsked());
  EXPECT_EQ(level->photoCount(), 0);
  EXPECT_TRUE(level->canTakePhoto());
  EXPECT_EQ(log.Count("Это не то фото"), 1);
  EXPECT_TRUE(Voice("ol-101") || Voice("ol-102"));

  // The right thing again while its photo shows.
  const std::string asked = Asked();
  Frames(1);
  TapOn(asked);
  EXPECT_EQ(level->photoCount(), 1);
  Frames(1);
  TapOn(asked);
  EXPECT_EQ(level->photoCount(), 1);
  EXPECT_EQ(log.Count("Это не то фото"), 2);

  // A tap on nothing is no tap on a thing.
  engine::Pointer::Tap({640, 100});
  Frames(2);
  EXPECT_EQ(log.Count("Это не то фото"), 2);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(PhotoHuntTest, TheBagNeverAsksForTheSameThingTwiceInARow) {
  Load({12, 3, 3});
  std::string last = Asked();
  std::multiset<std::string> asked{last};
  for (int photo = 0; photo < 11; ++photo) {
    TapOn(Asked());
    Frames(kPhotoFrames);
    ASSERT_TRUE(level->canTakePhoto());
    EXPECT_NE(Asked(), last);
    last = Asked();
    asked.insert(last);
  }
  // Four passes of three: each thing four times.
  for (const char* thing : kThings) EXPECT_EQ(asked.count(thing), 4u) << thing;
}

TEST_F(PhotoHuntTest, FewerThanTwoTasksAreRefusedWithTheBagsError) {
  Load({2, 3, 1});
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->currentTask(), nullptr);
  EXPECT_TRUE(log.Contains("Received list contains one or none elements."));
  // Taps are wrong ones, never a crash.
  TapOn("Cow");
  EXPECT_EQ(level->photoCount(), 0);
}

TEST_F(PhotoHuntTest, TheLastPhotoEndsTheLevelWithAllStarsAndStopsEverything) {
  Load({2, 3, 3});
  int completions = 0;
  level->OnLevelComplete += [&completions] { ++completions; };
  TapOn(Asked());
  Frames(kPhotoFrames);
  TapOn(Asked());
  const QEV::PhotoObject* cow = nullptr;
  for (const auto& object : level->allObjects())
    if (object->name() == "Cow") cow = object.get();
  ASSERT_NE(cow, nullptr);
  auto* cowSkeleton = cow->skeletons().front().get();
  Frames(kPhotoFrames - 1);
  EXPECT_FALSE(result->shown());
  EXPECT_TRUE(cowSkeleton->state()->GetCurrent(0));
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(result->shown());
  EXPECT_TRUE(manager->gameEnded());
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars6"), 5);
  EXPECT_FALSE(ui->GetTimer()->IsRunning());
  EXPECT_FALSE(cowSkeleton->state()->GetCurrent(0));
  Frames(1);
  // The things stay in view, the photo objects are gone.
  for (const auto& object : level->allObjects()) EXPECT_FALSE(object);
  for (const char* thing : kThings) EXPECT_NE(Thing(thing), nullptr);
  TapOn("Tree");
  EXPECT_EQ(log.Count("Это не то фото"), 0);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(PhotoHuntTest, ATimeOutDuringAPhotoEndsTheGameOnceAndNothingFollowsThePhoto) {
  Load({3, 3, 3}, 1.5f);
  int completions = 0;
  level->OnLevelComplete += [&completions] { ++completions; };
  Frames(39);
  TapOn(Asked());  // frame 41: the photo shows until frame 101
  const QEV::PhotoTask* task = level->currentTask();
  // The timer started in the first frame: it ends 90 frames later, while the
  // photo still shows.
  Frames(49);
  EXPECT_FALSE(result->shown());
  Frames(1);
  EXPECT_TRUE(result->shown());
  // Two of three missing: 5 stars.
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars6"), 5);
  Frames(kPhotoFrames);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(level->currentTask(), task);
  EXPECT_FALSE(level->canTakePhoto());
  EXPECT_FALSE(taskAnimator->GetBool("IsShow"));
  EXPECT_TRUE(log.Problems().empty()) << log.Problems().front().message;
}

TEST_F(PhotoHuntTest, TheStarsCountMissingPhotosAndLevelsNotPlayed) {
  struct Case {
    int photosToWin;
    int taken;
    int levelsToPlay;
    int stars;
  };
  // Six to win, the time ends after `taken` photos.
  const Case cases[] = {{6, 4, 1, 5}, {6, 3, 1, 4}, {6, 0, 1, 3}, {6, 6, 2, 4}};
  for (const Case& c : cases) {
    Load({c.photosToWin, 3, 3}, 60, c.levelsToPlay);
    EXPECT_EQ(manager->CountStars(level->GetRestPhotos() - c.taken), c.stars)
        << c.taken << " of " << c.photosToWin << ", " << c.levelsToPlay << " levels";
  }
}

TEST_F(PhotoHuntTest, SixPhotosOfSixWithOneOfTwoLevelsPlayedGiveFourStars) {
  Load({6, 3, 3}, 60, 2);
  for (int i = 0; i < 6; ++i) {
    TapOn(Asked());
    Frames(kPhotoFrames);
  }
  ASSERT_TRUE(result->shown());
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars6"), 4);
}

}  // namespace
}  // namespace gametest::photo
