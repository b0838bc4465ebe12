// The character kit: walking and facing, path scaling, animation callbacks
// in real time, talking through phrase sets, state-machine characters and
// the talking group.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTestFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scenes/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/characters/CharacterTestSupport.h"
#include "game/characters/PersonAnimator.h"
#include "game/characters/PhraseSetController.h"
#include "game/characters/Talk.h"

namespace charactertest {
namespace {

using QEV::AnimatorState;
using QEV::PersonBase;

// The frame counts in the tests follow from these lengths at 60 frames a second: run is 48 frames,
// talk 90, joy 36. A name must match the one of its AnimatorState exactly, since a state that
// finds no animation here throws.
const std::vector<engine::skeleton::AnimationInfo> kKid = {
    {"Idle", 1.2f}, {"walk", 1.0f}, {"run", 0.8f}, {"talk", 1.5f}, {"joy", 0.6f}};

// Gives each test a scene of its own, loaded from an empty builder, so that it holds only the
// characters the test makes.
class CharacterTest : public audiotest::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    engine::SceneManager::Register("Characters", [] {});
    engine::SceneManager::LoadScene("Characters");
  }

  // Each call makes a new object, so a test can have several kids at once. At the default speed of
  // 2 a unit takes 30 frames.
  PersonBase* Kid(engine::Vector3 at = {0, 0, 0}, float speed = 2) { return MakePerson("kid", at, speed, kKid); }

  // The game's pause as the engine sees it: no scaled time, every tween held.
  static void PauseGame() {
    engine::Time::SetTimeScale(0);
    engine::tween::PauseAll();
  }

  // Captures from before SetUp to the end of the test, so a check at the end also covers what was
  // logged early on.
  engine::LogCapture log;
};

TEST_F(CharacterTest, ACharacterFacesItsTargetAboutTheVerticalAxisOnly) {
  struct Case {
    float targetX;
    float angle;
  };
  // The kid stands at x 1. A target at 3 is to the right and gives 0, one at -3 is to the left and
  // gives 180, and an equal x counts as left.
  for (const Case& c : {Case{-3, 180}, Case{3, 0}, Case{1, 180}}) {
    PersonBase* kid = Kid({1, 0, 0});
    // None of the starting angles is 0 or 180, so a y that was not set would show, and so would an
    // x or z that was touched.
    kid->transform().SetLocalEulerAngles({10, 90, 15});
    kid->GetPersonMovement()->MoveTo({c.targetX, 2, 0});
    const engine::Vector3 angles = kid->transform().localEulerAngles();
    EXPECT_EQ(angles.y, c.angle) << "target x " << c.targetX;
    EXPECT_EQ(angles.x, 10);
    EXPECT_EQ(angles.z, 15);
  }
}

TEST_F(CharacterTest, MoveToWalksAtItsSpeedAndIdlesOnArrival) {
  PersonBase* kid = Kid({0, 0, 0}, 2);
  int updates = 0, completes = 0;
  // The first callback and the second state belong to the arrival; the first state is shown on the
  // way, and the last callback runs once a frame.
  kid->GetPersonMovement()->MoveTo({4, 0, 0}, [&] { ++completes; }, AnimatorState::run, AnimatorState::joy,
                                   [&] { ++updates; });
  EXPECT_EQ(Playing(*kid), "run");
  EXPECT_EQ(kid->GetPersonAnimator()->GetState(), AnimatorState::run);

  Frames(60);  // half way: 4 units at 2 per second
  EXPECT_NEAR(kid->transform().position().x, 2, 1e-4);
  // 4 units at 2 per second take 120 frames, so after 119 the move must still be running.
  Frames(59);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Playing(*kid), "run");
  Frames(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(updates, 120);
  EXPECT_EQ(kid->transform().position(), engine::Vector3(4, 0, 0));
  EXPECT_EQ(Playing(*kid), "joy");
  // The start position stays where the walk began; it does not follow the character to its target.
  EXPECT_EQ(kid->GetPersonMovement()->GetStartPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(kid->GetPersonMovement()->state, QEV::MovementStateT::Initialized);
}

TEST_F(CharacterTest, MovePathGrowsTheCharacterAsItGoesDownAndFacesEachLeg) {
  PersonBase* kid = Kid({0, 0, 0}, 1);
  QEV::PersonMovement& movement = *kid->GetPersonMovement();
  // Each unit further down adds 0.1 to the scale, so the 2 units of this path take it from 1 to
  // 1.2.
  movement._scalePerUnit = 0.1f;
  int completes = 0, updates = 0;
  // Three legs of 1 unit, 1 s each: down, right, down; 2 units lower in all.
  movement.MovePath({{0, -1, 0}, {1, -1, 0}, {1, -2, 0}}, [&] { ++completes; }, AnimatorState::walk,
                    AnimatorState::Idle, [&] { ++updates; });
  EXPECT_EQ(Playing(*kid), "walk");

  Frames(1);
  EXPECT_EQ(kid->transform().localEulerAngles().y, 180) << "equal x counts as to the left";
  Frames(59);
  EXPECT_NEAR(kid->transform().localScale().x, 1.1f, 1e-4);
  EXPECT_NEAR(kid->transform().position().y, -1, 1e-4);
  // Two frames past the first leg, which ends at frame 60, so that the second one has surely begun
  // and turned the character.
  Frames(2);
  EXPECT_EQ(kid->transform().localEulerAngles().y, 0);
  EXPECT_NEAR(kid->transform().localScale().x, 1.1f, 1e-4) << "a level leg keeps the scale";
  Frames(60);
  // The third leg goes straight down again: x stays at 1, and equal x gives 180 as in the first
  // leg.
  EXPECT_EQ(kid->transform().localEulerAngles().y, 180);
  // This makes 179 frames in all, one short of the three legs of 60.
  Frames(57);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Playing(*kid), "walk");
  Frames(1);
  ASSERT_EQ(completes, 1);
  EXPECT_EQ(updates, 180);
  const engine::Vector3 scale = kid->transform().localScale();
  EXPECT_NEAR(scale.x, 1.2f, 1e-4);
  EXPECT_NEAR(scale.y, 1.2f, 1e-4);
  EXPECT_NEAR(scale.z, 1.2f, 1e-4);
  EXPECT_NEAR(kid->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(kid->transform().position().y, -2, 1e-4);
  EXPECT_EQ(Playing(*kid), "Idle");

  // Going back up shrinks it again, from the scale at the call.
  movement._speed = 10;
  // The way from (1, -2) to (-2, 0) is about 3.6 units, some 22 frames at speed 10, so the 62
  // frames below are enough. Rising 2 units takes 0.2 off the 1.2.
  movement.MovePath({{-2, 0, 0}});
  Frames(2);
  EXPECT_EQ(kid->transform().localEulerAngles().y, 180);
  Frames(60);
  EXPECT_NEAR(kid->transform().localScale().y, 1.0f, 1e-4);
}

TEST_F(CharacterTest, StopKillsTheMoveWithoutItsCallbacks) {
  PersonBase* kid = Kid();
  int completes = 0;
  kid->GetPersonMovement()->MoveTo({10, 0, 0}, [&] { ++completes; });
  // After 30 frames only 1 of the 10 units is done, so the stop comes well before the arrival.
  Frames(30);
  kid->GetPersonMovement()->Stop();
  const engine::Vector3 stopped = kid->transform().position();
  Frames(600);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kid->transform().position(), stopped);
  // Stop leaves the animation as it is. A caller that wants the character to idle has to switch it
  // as well.
  EXPECT_EQ(Playing(*kid), "walk");
}

TEST_F(CharacterTest, RepeatedAnimationCallsBackInRealTimeToTheFrameAlsoWhilePaused) {
  PersonBase* kid = Kid();
  // Paused before the call, so that neither scaled time nor a running tween can bring the callback
  // about.
  PauseGame();
  int ends = 0;
  kid->GetPersonAnimator()->PlayRepeatAnimation(AnimatorState::run, 3, [&] { ++ends; });
  EXPECT_EQ(Playing(*kid), "run");
  EXPECT_TRUE(kid->GetComponent<engine::skeleton::SkeletonAnimation>()->loop());
  Frames(143);  // 3 × 0.8 s = 144 frames
  EXPECT_EQ(ends, 0);
  Frames(1);
  EXPECT_EQ(ends, 1);
  // Long enough for two more rounds of three, yet the callback belongs to the first round alone,
  // although the animation loops on.
  Frames(300);
  EXPECT_EQ(ends, 1);
}

TEST_F(CharacterTest, SwitchAnimationCallsItsEndAndKeysAfterTheirShareOfTheDuration) {
  PersonBase* kid = Kid();
  engine::Time::SetTimeScale(0.5f);  // real time: the scale changes nothing
  std::vector<std::string> calls;
  QEV::AnimationKeySimulator quarter{0.25f, [&] { calls.push_back("key 0.25"); }};
  QEV::AnimationKeySimulator half{0.5f, [&] { calls.push_back("key 0.5"); }};
  // The keys are passed with the later one first; they still run in the order of their share of
  // the duration.
  kid->GetPersonAnimator()->SwitchAnimation(AnimatorState::talk, false, [&] { calls.push_back("end"); },
                                            {half, quarter});
  EXPECT_FALSE(kid->GetComponent<engine::skeleton::SkeletonAnimation>()->loop());
  EXPECT_FLOAT_EQ(kid->GetPersonAnimator()->GetCurrentAnimationDuration(), 1.5f);
  Frames(22);  // talk is 1.5 s: keys at 22.5 and 45 frames, the end at 90
  // 22.5 frames is no whole frame, so the first key falls due at frame 23.
  EXPECT_TRUE(calls.empty());
  Frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"key 0.25"});
  Frames(22);
  EXPECT_EQ(calls.size(), 2u);
  // Now at frame 89: both keys have run, and the end is still a frame away.
  Frames(44);
  EXPECT_EQ(calls.size(), 2u);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"key 0.25", "key 0.5", "end"}));
}

TEST_F(CharacterTest, AStateWithoutAnAnimationIsTheCallersError) {
  PersonBase* kid = Kid();
  QEV::PersonSkeletonAnimator& animator = *kid->GetPersonAnimator();
  EXPECT_FLOAT_EQ(animator.GetSpecificAnimationDuration(AnimatorState::run), 0.8f);
  EXPECT_THROW(animator.GetSpecificAnimationDuration(AnimatorState::vase_Tob), engine::ArgumentException);
  // Idel is a state of its own, and the kid has no animation of that name. Both asking for the
  // duration and switching throw.
  EXPECT_THROW(animator.SwitchAnimation(AnimatorState::Idel, true, [] {}), engine::ArgumentException);
  // "Idle" and "Idel" are different animations.
  EXPECT_FLOAT_EQ(animator.GetSpecificAnimationDuration(AnimatorState::Idle), 1.2f);

  animator.ResetAnimation();
  // With nothing left on track 0 the name reads as empty.
  EXPECT_EQ(Playing(*kid), "");
}

TEST_F(CharacterTest, TrackTimeGoesToARandomPointOfTheFirstThreeSeconds) {
  PersonBase* kid = Kid();
  Frames(1);
  engine::Random::Seed(11);
  kid->GetPersonAnimator()->SetTrackRandomTime();
  const float first = kid->GetComponent<engine::skeleton::SkeletonAnimation>()->state()->GetCurrent(0)->trackTime();
  engine::Random::Seed(11);
  // Seeding again and drawing once from the same range repeats the value. This holds only while
  // SetTrackRandomTime makes this draw as its first, so another draw placed before it would break
  // the test.
  EXPECT_FLOAT_EQ(first, engine::Random::Range(0.0f, 3.0f));
  EXPECT_GE(first, 0);
  EXPECT_LE(first, 3);
}

TEST_F(CharacterTest, CallbacksAndMovesDieWithTheirCharacter) {
  PersonBase* walker = Kid();
  PersonBase* dancer = Kid({5, 0, 0});
  // One counter serves all four callbacks: the arrival, the end of the repeats, the end of the
  // switched animation and its key.
  int calls = 0;
  walker->GetPersonMovement()->MoveTo({3, 0, 0}, [&] { ++calls; });
  dancer->GetPersonAnimator()->PlayRepeatAnimation(AnimatorState::joy, 2, [&] { ++calls; });
  dancer->GetPersonAnimator()->SwitchAnimation(AnimatorState::talk, true, [&] { ++calls; },
                                               {{0.5f, [&] { ++calls; }}});
  // The earliest of them, the key at half of talk, is due at frame 45, so everything is still
  // pending when the objects are destroyed.
  Frames(10);
  engine::Destroy(&walker->gameObject());
  engine::Destroy(&dancer->gameObject());
  Frames(600);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(CharacterTest, PersonBaseGivesItsCompanions) {
  PersonBase* kid = Kid();
  EXPECT_EQ(kid->GetPersonMovement(), kid->GetComponent<QEV::PersonMovement>());
  EXPECT_EQ(kid->GetPersonAnimator(), kid->GetComponent<QEV::PersonSkeletonAnimator>());
  EXPECT_EQ(kid->GetPersonTalker(), kid->GetComponent<QEV::PersonSkeletonTalker>());
  EXPECT_NE(kid->GetPersonTalker(), nullptr);

  // A missing companion gives null and no error, so code that gets a PersonBase of unknown make
  // has to check.
  auto* bare = engine::SceneObject::Create("bare")->AddComponent<PersonBase>();
  EXPECT_EQ(bare->GetPersonMovement(), nullptr);
  EXPECT_EQ(bare->GetPersonAnimator(), nullptr);
}

TEST_F(CharacterTest, TwoLinesRaiseStartEndStartEndAndThenReportAllPlayed) {
  AddClip("ol_c_1-1", 1.0f);
  AddClip("ol_c_1-2", 0.5f);
  PersonBase* kid = Kid();
  // Each phrase is a clip and the pause after it in seconds: 60 frames of sound and 30 of pause,
  // then 30 frames and no pause.
  auto phrases = std::make_shared<QEV::PhraseSetController>(
      std::vector<QEV::PhraseSet>{{"ol_c_1-1", 0.5f}, {"ol_c_1-2", 0}});
  std::vector<std::string> events;
  // Makes a listener that writes down the event, the state, the loop flag and the frame. The plain
  // pointer stays valid whenever it runs, since the listener is held by the controller's own
  // event.
  auto note = [&](const char* what) {
    const QEV::PhraseSetController* controller = phrases.get();  // a copy of the handle would keep it for ever
    return QEV::PhraseSetController::PhraseEvent::Listener(
        [&events, what, controller](AnimatorState state, bool loop, engine::Action,
                                    std::vector<QEV::AnimationKeySimulator>) {
          events.push_back(std::string(what) + " " + QEV::AnimationName(state) + (loop ? " loop" : "") + " frame " +
                           std::to_string(engine::Time::frameCount()) +
                           (controller->IsAllPhrasesPlayed() ? " all" : ""));
        });
  };
  // The listeners have to be in place before TalkPhrases, because the first start is raised at
  // frame 0, inside that call.
  phrases->OnStartPhrase += note("start");
  phrases->OnEndPhrase += note("end");
  int ended = 0, endedFrame = 0;
  kid->GetPersonTalker()->TalkPhrases(phrases, [&] {
    ++ended;
    endedFrame = engine::Time::frameCount();
  });
  EXPECT_EQ(Playing(*kid), "talk");
  Frames(30);
  EXPECT_EQ(Playing(*kid), "talk");
  Frames(150);

  // Line 1 (60 frames), its pause (30), line 2 (30), no pause after it.
  // The last line counts as played once its (empty) pause is over, a frame later.
  EXPECT_EQ(events, (std::vector<std::string>{"start talk loop frame 0", "end Idle loop frame 60",
                                              "start talk loop frame 90", "end Idle loop frame 120"}));
  EXPECT_TRUE(phrases->IsAllPhrasesPlayed());
  EXPECT_EQ(ended, 1);
  // The last line ends at frame 120; the callback follows a frame later, together with the played
  // state.
  EXPECT_EQ(endedFrame, 121);
  EXPECT_EQ(Playing(*kid), "Idle");

  // A controller plays its set once.
  kid->GetPersonTalker()->TalkPhrases(phrases);
  Frames(120);
  // A second run would have raised its events within these 120 frames, so four means that nothing
  // was replayed.
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(CharacterTest, TalkingWithoutAnimationLeavesTheCharacterAloneAndStopsWithTheTalker) {
  AddClip("n_c_1-1", 1.0f);
  PersonBase* kid = Kid();
  auto phrases =
      std::make_shared<QEV::PhraseSetController>(std::vector<QEV::PhraseSet>{{"n_c_1-1", 0}, {"n_c_1-1", 0}});
  kid->GetPersonTalker()->TalkPhrases(phrases, nullptr, false);
  Frames(10);
  EXPECT_EQ(Playing(*kid), "Idle");
  // Without animation the talker hangs no listener on the event, which is why the character goes
  // on idling while the sound plays.
  EXPECT_EQ(phrases->OnStartPhrase.Count(), 0);

  // Destroyed at frame 10 of a line of 60. The 200 frames that follow would be enough for both
  // lines, yet not even the first one counts as played.
  engine::Destroy(&kid->gameObject());
  Frames(200);
  EXPECT_EQ(phrases->countPlayed(), 0);
  EXPECT_FALSE(phrases->IsAllPhrasesPlayed());
}

TEST_F(CharacterTest, AStateMachineCharacterFiresTheTriggerOfTheStateOrLogsThatItHasNone) {
  engine::SceneObject* actor = engine::SceneObject::Create("actor");
  auto* animator = actor->AddComponent<engine::Animator>();
  // The trigger has the name of the state, and the transition leaves from any state, so firing
  // "joy" is enough to get there from Idle.
  animator->SetController(engine::AnimatorController::Parse("Actor", R"({
      "clips": {"Idle": 1.0, "joy": 0.5}, "parameters": {"joy": "trigger"},
      "layers": [{"name": "Base Layer", "default": "Idle", "states": {"Idle": {"loop": true}, "joy": {}},
                  "transitions": [{"from": "*", "to": "joy", "conditions": ["joy"]}]}]})"));
  auto* person = actor->AddComponent<QEV::PersonAnimator>();
  Frames(1);
  person->SwitchAnimation(AnimatorState::joy, true, [] {});
  EXPECT_EQ(person->animatorState, AnimatorState::joy);
  // No frame runs between the switch and this check, so the new state has to show at once.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("joy"));
  EXPECT_FALSE(log.Contains("There is no animator on object"));

  engine::SceneObject::Create("statue")->AddComponent<QEV::PersonAnimator>();
  Frames(1);
  // The capture covers both objects; the single entry comes from the statue, as the actor was
  // checked before.
  EXPECT_EQ(log.Count("There is no animator on object"), 1);
}

TEST_F(CharacterTest, ATalkGroupTakesTurnsAndNeedsTwoCharacters) {
  auto skeleton = [](const std::string& name) {
    auto* s = engine::SceneObject::Create(name)->AddComponent<engine::skeleton::SkeletonAnimation>();
    s->SetSkeletonData(engine::skeleton::SkeletonData::Create(name, {{"stand", 1}, {"chat", 1}}));
    s->SetAnimationName("stand");
    return s;
  };
  auto* a = skeleton("a");
  auto* b = skeleton("b");
  auto* talk = engine::SceneObject::Create("talk")->AddComponent<QEV::Talk>();
  // Filled in after the component is added and before the first frame runs; the lonely group below
  // is set up the same way.
  talk->_characters = {{a, "stand", "chat"}, {b, "stand", "chat"}};
  // Who stopped talking, and when.
  std::vector<std::pair<std::string, int>> turns;
  for (auto* s : {a, b}) {
    const std::string who = s->name();
    // The end of a chat entry is the end of a turn, so the gap between two of them is the length
    // of the later turn.
    s->state()->End.Add([&turns, who](engine::skeleton::TrackEntry& entry) {
      if (entry.animationName() == "chat") turns.emplace_back(who, engine::Time::frameCount());
    });
  }
  Frames(60 * 30);
  // Even if every turn took the longest time, 30 s would hold seven whole turns of 4 s.
  ASSERT_GE(turns.size(), 7u);  // 1 to 4 s a turn over 30 s
  for (size_t i = 1; i < turns.size(); ++i) {
    EXPECT_NE(turns[i].first, turns[i - 1].first) << "turn " << i;
    const int frames = turns[i].second - turns[i - 1].second;
    EXPECT_GE(frames, 60) << "turn " << i;
    EXPECT_LE(frames, 240) << "turn " << i;
  }
  // One of the two is talking at all times, and never both: the next turn begins as the last one
  // ends.
  EXPECT_TRUE(a->AnimationName() == "chat" || b->AnimationName() == "chat");
  EXPECT_FALSE(a->AnimationName() == "chat" && b->AnimationName() == "chat");

  auto* lonely = engine::SceneObject::Create("lonely")->AddComponent<QEV::Talk>();
  // With a single entry there is nobody to hand the turn to, so the group logs this instead of
  // starting.
  lonely->_characters = {{a, "stand", "chat"}};
  Frames(1);
  EXPECT_TRUE(log.Contains("Received list contains one or none elements."));
}

}  // namespace
}  // namespace charactertest
