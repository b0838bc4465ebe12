// The cutscene engine: shorts strictly in order, the animation waiter's start
// and end, delayed actions dropped during a switch, and Skip.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "game/GameSceneTest.h"
#include "game/cutscenes/ShortMove.h"

namespace gametest {
namespace {

using QEV::Scenes;
using scenetest::SceneLoaderBase;

// A cutscene of three shorts that follows the protocol of the story scripts.
class ThreeShorts : public QEV::ShortMove {
 public:
  // One call of a waiter's action. The comparison lets a test check the whole sequence at once,
  // and PrintTo makes googletest show a mismatch in readable form.
  struct Event {
    std::string what;
    int shortIndex;
    int frame;
    bool operator==(const Event&) const = default;
    friend void PrintTo(const Event& e, std::ostream* os) { *os << e.what << ' ' << e.shortIndex << " @" << e.frame; }
  };

  // InitShorts comes first, since Play reads the animators it collects. The first short is shown
  // by hand because Increment, which shows the later ones, is not called for index 0.
  void Begin() {
    InitShorts();
    _short[0]->SetActive(true);
    Play(0);
  }

  void Play(int index) {
    // Has to come before the animator is read: it moves _currentAnimator on, hides the old short
    // and shows the new one.
    if (index > 0) Increment();
    engine::Ref<engine::Animator> animator = _shortAnimator[_currentAnimator];
    // The index counts from 0 and the states from 1, so index 0 plays "short_001".
    const std::string state = "short_00" + std::to_string(index + 1);
    if (animator) animator->Play(state, 0, 0);
    const bool last = index + 1 == static_cast<int>(_short.size());
    // The end action starts the next short from inside the waiter, so an end and the start after
    // it carry the same frame number. After the last short it leaves through Skip instead.
    StartRoutine(_Waiter(
        animator, state, engine::Action([this, index] { Note("start", index); }),
        engine::Action([this, index, last] {
          Note("end", index);
          if (last)
            Skip();
          else
            Play(index + 1);
        })));
  }

  void Note(const std::string& what, int index) {
    events.push_back({what, index, engine::Time::frameCount()});
    int shown = 0;
    // If not exactly the current short is shown, an extra event goes in, and the comparison with
    // the expected list then fails.
    for (const auto& s : _short) shown += s->activeSelf();
    if (shown != 1 || !_short[_currentAnimator]->activeSelf()) events.push_back({"more than one short shown", index, 0});
  }

  using ShortMove::_Waiter;
  using ShortMove::Increment;
  using ShortMove::InitShorts;

  std::vector<Event> events;
};

class ShortMoveTest : public GameSceneTest {
 protected:
  // Shorts of 0.5 s, 0.25 s and 1 s, hidden until their turn; the third one's
  // animator sits on a child, as a short's parts may.
  ThreeShorts* MakeCutscene(bool withThirdAnimator = true) {
    auto* host = engine::SceneObject::Create("CutScene");
    auto* cutscene = host->AddComponent<ThreeShorts>();
    cutscene->_nextScene = Scenes::Stairs;
    const char* clips = R"({"short_001": 0.5, "short_002": 0.25, "short_003": 1.0})";
    const char* states = R"({"short_001": {}, "short_002": {}, "short_003": {}})";
    for (int i = 0; i < 3; ++i) {
      auto* shortObject = engine::SceneObject::Create("Short" + std::to_string(i + 1));
      // Inactive from the start, so InitShorts has to find the animators on hidden objects, for
      // the third short even on a hidden child.
      shortObject->SetActive(false);
      if (i < 2) {
        AddAnimator(*shortObject, clips, states);
      } else if (withThirdAnimator) {
        auto* part = engine::SceneObject::Create("Part");
        part->transform().SetParent(&shortObject->transform(), false);
        AddAnimator(*part, clips, states);
      }
      cutscene->_short.emplace_back(shortObject);
    }
    return cutscene;
  }
};

TEST_F(ShortMoveTest, ShortsPlayStrictlyInOrderAndTheLastOneSkipsToItsScene) {
  BootToFirstScene();
  ThreeShorts* cutscene = MakeCutscene();
  const int start = FrameCount();
  cutscene->Begin();
  ASSERT_EQ(cutscene->shortAnimators().size(), 3u);
  for (const auto& animator : cutscene->shortAnimators()) EXPECT_TRUE(animator);

  // The three shorts take 105 frames together, so one frame before that no switch may have begun.
  engine::World::RunFrames(104);
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  Frame();
  // Each short starts in the frame the one before it ends: 30, 15 and 60 frames.
  using E = ThreeShorts::Event;
  EXPECT_EQ(cutscene->events, (std::vector<E>{{"start", 0, start},
                                              {"end", 0, start + 30},
                                              {"start", 1, start + 30},
                                              {"end", 1, start + 45},
                                              {"start", 2, start + 45},
                                              {"end", 2, start + 105}}));
  // There is no Increment after the last short, so the index stays on the third.
  EXPECT_EQ(cutscene->currentAnimator(), 2);
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "Stairs");
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Stairs");
}

TEST_F(ShortMoveTest, SkipLeavesAtAnyTimeAndASecondSkipDuringTheFadeIsRefused) {
  BootToFirstScene();
  ThreeShorts* cutscene = MakeCutscene();
  cutscene->Begin();
  // The first short lasts 30 frames, so the cutscene is left in the middle of it.
  engine::World::RunFrames(10);
  cutscene->Skip();
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
  cutscene->Skip();
  EXPECT_TRUE(log.Contains("There is still a transition to the scene"));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Stairs");
}

TEST_F(ShortMoveTest, AStateAlreadyCompleteStartsAndEndsInTheSameFrame) {
  BootToFirstScene();
  ThreeShorts* cutscene = MakeCutscene();
  cutscene->InitShorts();
  // 1 is exactly the end of the state and 2.5 lies well past it; both count as complete.
  for (float normalized : {1.0f, 2.5f}) {
    engine::Ref<engine::Animator> animator = cutscene->shortAnimators()[0];
    // Begin is not used here, so the short has to be shown by hand before its animator can play.
    animator->gameObject().SetActive(true);
    animator->Play("short_001", 0, normalized);
    std::vector<int> frames;
    cutscene->StartRoutine(cutscene->_Waiter(animator, "short_001",
                                             engine::Action([&] { frames.push_back(FrameCount()); }),
                                             engine::Action([&] { frames.push_back(FrameCount()); })));
    // Both actions have run before StartRoutine returns, without a frame in between.
    EXPECT_EQ(frames, (std::vector<int>{FrameCount(), FrameCount()})) << normalized;
    Frame();
  }
}

TEST_F(ShortMoveTest, AWaiterForAStateNeverPlayedRunsNeitherActionButSkipStillLeaves) {
  BootToFirstScene();
  ThreeShorts* cutscene = MakeCutscene();
  cutscene->InitShorts();
  engine::Ref<engine::Animator> animator = cutscene->shortAnimators()[0];
  animator->gameObject().SetActive(true);
  int actions = 0;
  // No state has this name. The waiter does not give up or report a start, it just goes on
  // waiting, here for 10 seconds.
  cutscene->StartRoutine(cutscene->_Waiter(animator, "short_009", engine::Action([&] { ++actions; }),
                                           engine::Action([&] { ++actions; })));
  engine::World::RunFrames(600);
  EXPECT_EQ(actions, 0);
  // Skip does not depend on the waiter, so a cutscene stuck on a missing state can still be left.
  cutscene->Skip();
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Stairs");
}

TEST_F(ShortMoveTest, AnEmptyAnimatorEntryAndAnIncrementPastTheLastShortAreErrorsThatStop) {
  BootToFirstScene();
  ThreeShorts* cutscene = MakeCutscene(false);
  cutscene->InitShorts();
  ASSERT_EQ(cutscene->shortAnimators().size(), 3u);
  EXPECT_FALSE(cutscene->shortAnimators()[2]);

  int actions = 0;
  cutscene->StartRoutine(cutscene->_Waiter(cutscene->shortAnimators()[2], "short_003",
                                           engine::Action([&] { ++actions; }), engine::Action([&] { ++actions; })));
  // The empty entry is reported as soon as the routine starts, and the waiter stops there instead
  // of waiting for ever.
  EXPECT_TRUE(log.Contains("ShortMove: no animator to wait for \"short_003\""));
  engine::World::RunFrames(5);
  EXPECT_EQ(actions, 0);

  cutscene->_short[0]->SetActive(true);
  // From index 0 to 2, the last short. One more step has nowhere to go: it logs an error and
  // leaves both the index and the shown short alone.
  cutscene->Increment();
  cutscene->Increment();
  EXPECT_EQ(cutscene->currentAnimator(), 2);
  log.Clear();
  cutscene->Increment();
  EXPECT_TRUE(log.Contains("ShortMove: no short after short 2 of 3"));
  EXPECT_EQ(cutscene->currentAnimator(), 2);
  EXPECT_TRUE(cutscene->_short[2]->activeSelf());
  EXPECT_FALSE(cutscene->_short[1]->activeSelf());
}

TEST_F(ShortMoveTest, ACutsceneSetInactiveRunsNoPendingActionNotEvenAfterItComesBack) {
  BootToFirstScene();
  ThreeShorts* cutscene = MakeCutscene();
  cutscene->Begin();
  std::vector<std::string> ran;
  cutscene->DelayedCall(0.5f, engine::Action([&] { ran.push_back("delayed"); }));
  // At frame 10 the first short would need 20 frames more, and so would the delayed call of 0.5 s.
  engine::World::RunFrames(10);
  cutscene->gameObject().SetActive(false);
  engine::World::RunFrames(90);
  cutscene->gameObject().SetActive(true);
  // Going inactive ends the routines for good. These frames would be enough for the whole cutscene
  // of 105 had it been resumed.
  engine::World::RunFrames(120);
  EXPECT_TRUE(ran.empty());
  ASSERT_EQ(cutscene->events.size(), 1u);
  EXPECT_EQ(cutscene->events.front().what, "start");
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
}

TEST_F(ShortMoveTest, DelayedActionsAreDroppedDuringASwitchAndRunNormallyAfterIt) {
  BootToFirstScene();
  // Kept across the switch, so that its routines live on after it.
  auto* host = engine::SceneObject::Create("Persistent");
  engine::World::DontDestroyOnLoad(host);
  auto* cutscene = host->AddComponent<ThreeShorts>();
  std::vector<std::string> ran;

  // 0.1 s is 6 frames, so the action falls due while the switch is still going on. It is dropped,
  // not put off until the new scene is there.
  cutscene->DelayedCall(0.1f, engine::Action([&] { ran.push_back("during the switch"); }));
  ASSERT_NE(SceneLoaderBase::SwitchToScene("Map"), nullptr);
  ASSERT_TRUE(Finish());
  ASSERT_EQ(Active(), "Map");
  EXPECT_TRUE(ran.empty());

  int frame = -1;
  cutscene->DelayedCall(0.1f, engine::Action([&] { frame = FrameCount(); }));
  const int start = FrameCount();
  engine::World::RunFrames(6);
  EXPECT_EQ(frame, start + 6);

  // Game time: a pause of 30 frames makes the action that much later.
  frame = -1;
  cutscene->DelayedCall(0.1f, engine::Action([&] { frame = FrameCount(); }));
  const int paused = FrameCount();
  engine::Time::SetTimeScale(0);
  engine::World::RunFrames(30);
  engine::Time::SetTimeScale(1);
  // The 30 paused frames add nothing to the delay, so all 6 frames of it are still to run, 36 in
  // total.
  engine::World::RunFrames(6);
  EXPECT_EQ(frame, paused + 36);
}

}  // namespace
}  // namespace gametest
