/*
 * Feeds loadables to the scene loader and checks their order, their share of the progress and what
 * becomes of them on failure or removal. StepWork implements the loadable interface by itself,
 * while SizedWork goes through LoadableObject and so brings its registration and byte texts along.
 * A typical test lists its work, starts the loader as a routine, steps the world until that
 * routine ends and then reads the list, the log and the work's counters. The fixture records the
 * progress reports with their frame, so that the speed limit can be checked afterwards. The
 * remaining tests cover byte texts, the service message, the progress displays and address checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/resources/Resources.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/RoutineHandler.h"
#include "framework/scenes/LoadableAsyncOperation.h"
#include "framework/scenes/LoadableObject.h"
#include "framework/scenes/LoadingDisplay.h"
#include "framework/scenes/OffersTestSupport.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/ServiceMessage.h"
#include "framework/settings/LinkerServiceMessage.h"

using namespace engine;
using namespace QEV;
using namespace QEV::SceneManagement;

namespace {

// Work that raises its progress by `step` each frame until it reaches 1.
class StepWork : public ILoadable, public std::enable_shared_from_this<StepWork> {
 public:
  StepWork(std::string id_, float step_) : id(std::move(id_)), step(step_) {}

  std::string identifier() override { return id; }
  bool isDone() override { return done; }
  float progress() override { return p; }
  std::string GetProgressBytesString() override { return {}; }
  // Needs an object owned by a shared_ptr, or shared_from_this throws. The counter tells a test
  // whether the loader started this work, and how often.
  EnumeratorPtr GetEnumerator() override {
    ++enumerated;
    return Run(shared_from_this()).Share();
  }
  // Counts and marks the work done before it may throw, so a failing disposal still leaves both
  // results to check.
  void Dispose() override {
    ++disposed;
    done = true;
    if (throwOnDispose) throw std::runtime_error("dispose failed");
  }

  std::string id;
  float step;
  float p = 0;
  bool done = false;
  bool throws = false;
  bool throwOnDispose = false;
  int enumerated = 0;
  int disposed = 0;
  // Runs after the progress was raised and before the yield, so a test can change the loader's
  // list in the middle of its work.
  std::function<void()> onStep;

 private:
  // Static, with the owner passed by value: the coroutine keeps its own copy of the pointer, so
  // the work stays alive when the list drops it halfway. A member coroutine would hold just a bare
  // this.
  static Routine Run(std::shared_ptr<StepWork> self) {
    // Leaves before done is set at the end, so after a failure only Dispose can have set it.
    if (self->throws) throw std::runtime_error("work failed");
    while (self->p < 1) {
      // Capped at 1. A step of 0.1 takes ten rounds, a step of 0.5 takes two; a step of 0 would
      // not end.
      self->p = std::min(1.0f, self->p + self->step);
      if (self->onStep) self->onStep();
      co_yield NextFrame{};
    }
    self->done = true;
  }
};

// A loadable object of a known size whose work is given by the test.
class SizedWork : public LoadableObject {
 public:
  // The length decides whether there is a byte text: with 0 or a negative length the text is
  // empty.
  SizedWork(std::string id, int64_t length) : LoadableObject(std::move(id)) { content_length = length; }
  float progress() override { return p; }
  // Hands out the one routine the test has put in, so it must be set before the work is started.
  EnumeratorPtr GetInstruction() override { return instruction; }

  float p = 0;
  EnumeratorPtr instruction;
};

Routine WaitFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_yield NextFrame{};
}

// Rests at half for the given frames, which gives a test time to read the byte text. The bare
// pointer requires the test to keep the work alive until the routine has ended.
Routine HalfThenDone(SizedWork* work, int frames) {
  work->p = 0.5f;
  co_await WaitFrames(frames);
  work->p = 1;
}

// Yields once before it throws, so the failure comes from work already under way and not from its
// start.
Routine FailAfterAFrame() {
  co_yield NextFrame{};
  throw std::runtime_error("download failed");
}

// Starts the loader of the listed loadables on the persistent runner.
RoutineHandle StartLoader() { return RoutineHandler::Start(SceneLoaderBase::LoadResourcesAction()); }

// Runs frames until `done` holds; false when it never did.
bool RunUntil(const std::function<bool()>& done, int maxFrames = 600, float delta = 1.0f / 60.0f) {
  // The condition is checked before each step, so one that already holds costs no frame; the check
  // after the loop covers the last step.
  for (int i = 0; i < maxFrames && !done(); ++i) World::Step(delta);
  return done();
}

bool LoaderEnded(RoutineHandle handle) { return !RoutineScheduler::IsRunning(handle); }

// One progress report: the frame groups reports that belong together, and the delta is the most
// they may move in that frame.
struct Report {
  int frame;
  float value;
  float delta;
};

class Loadables : public ::testing::Test {
 protected:
  void SetUp() override {
    offerstest::MakeBuild();
    World::Step(1.0f / 60);  // loaders start inside a frame, as in a switch
    SceneLoaderBase::OnLoadProgressChange() += Delegate<void(float)>([this](float value) {
      reports.push_back({Time::frameCount(), value, Time::deltaTime()});
      if (onReport) onReport(value);
    });
  }

  // Each frame's reports move from the last value of the frames before by at
  // most that frame's game delta.
  void ExpectRateLimited() const {
    // The starting value changes only with the frame number. With 0.20 at the end of one frame,
    // three reports in the next are each compared with 0.20 and not with one another, so their sum
    // stays limited too. The small margin covers float rounding.
    float before = 0;
    int frame = -1;
    float last = 0;
    for (const Report& r : reports) {
      if (r.frame != frame) {
        before = last;
        frame = r.frame;
      }
      EXPECT_LE(std::fabs(r.value - before), r.delta + 1e-5f) << "frame " << r.frame;
      last = r.value;
    }
  }

  testsupport::TempDataDir dataDir;
  std::vector<Report> reports;
  std::function<void(float)> onReport;
};

// Supplies the template with its text already linked. A test that leaves this call out gets the
// case of the missing template.
void RegisterMessageTemplate() {
  Resources::RegisterTemplate({ServiceMessage::template_path,
                               [](SceneObject& root) {
                                 Text* text = root.AddComponent<Text>();
                                 root.AddComponent<Linker::ServiceMessage>()->message = text;
                               },
                               true, true});
}

}  // namespace

TEST_F(Loadables, TwoLoadablesShareTheProgressInHalves) {
  auto first = std::make_shared<StepWork>("first", 0.1f);
  auto second = std::make_shared<StepWork>("second", 0.1f);
  SceneLoaderBase::AddLoadable(first);
  SceneLoaderBase::AddLoadable(second);
  int checked = 0;
  onReport = [&](float value) {
    // The second work is untouched until the first is through, so its progress tells which half is
    // running: 0.3 of the first gives 0.15, 0.3 of the second gives 0.65.
    const float expected = second->p == 0 ? 0.5f * first->p : 0.5f + 0.5f * second->p;
    EXPECT_NEAR(value, expected, 1e-5f);
    ++checked;
  };

  // A step of 0.1 is worth 0.05 of the whole, below the 0.1 that such a frame allows. In frames of
  // 1/60 s the limit would hold the reports back and the exact values would not match.
  World::Step(0.1f);  // the loader starts inside a frame of 0.1 s
  RoutineHandle loader = StartLoader();
  ASSERT_TRUE(RunUntil([&] { return LoaderEnded(loader); }, 100, 0.1f));

  // Ten steps of 0.1 for each work, with one report a step.
  EXPECT_EQ(checked, 20);
  EXPECT_NEAR(reports.back().value, 1.0f, 1e-5f);
  EXPECT_TRUE(first->done && second->done);
  EXPECT_TRUE(SceneLoaderBase::Loadables().empty());
  ExpectRateLimited();
}

Routine ManySmallSteps(std::shared_ptr<StepWork> work) {
  work->p = 1;  // all at once: only the rate limit holds the report back
  // The awaited routine lasts one frame, so the loader is entered at more than one level and
  // reports more often than once a frame.
  for (int i = 0; i < 30; ++i) co_await WaitFrames(1);
  work->done = true;
}

// A work made of nested routines reports several times a frame; together
// they still move by no more than the frame's game delta.
class NestedWork : public StepWork {
 public:
  // The step of 0 is not used, because the enumerator below replaces the stepping one.
  NestedWork() : StepWork("nested", 0) {}
  EnumeratorPtr GetEnumerator() override {
    return ManySmallSteps(std::static_pointer_cast<StepWork>(shared_from_this())).Share();
  }
};

TEST_F(Loadables, ProgressNeverRisesFasterThanOnePerGameSecond) {
  auto work = std::make_shared<NestedWork>();
  SceneLoaderBase::AddLoadable(work);
  RoutineHandle loader = StartLoader();
  RunUntil([&] { return LoaderEnded(loader); }, 100);

  ASSERT_GT(reports.size(), 40u);  // more reports than frames
  ExpectRateLimited();
  // The work stands at 1 from its first frame, but about 31/60, or 0.52, is as far as the report
  // may have come when the work ends.
  EXPECT_GT(reports.back().value, 0.4f);
  EXPECT_LT(reports.back().value, 0.6f);  // 31 frames of 1/60 s
}

TEST(BytesToString, WritesBothNumbersInTheUnitOfTheTotal) {
  struct Case {
    int64_t current, total;
    const char* text;
  };
  const int64_t KiB = 1024, MiB = KiB * KiB, GiB = MiB * KiB;
  // The total picks the unit for both numbers, which are rounded to two decimals. 1536 bytes of 3
  // MiB are 0.0015 Mb and show as 0; 128 of 1024 are 0.125 and become 0.12, while 384 are 0.375
  // and become 0.38. Gb is the last unit, so larger totals just grow in number, and a negative
  // total stays in bytes.
  const Case cases[] = {
      {0, 0, "0/0 b"},
      {512, 2 * KiB, "0.5/2 Kb"},
      {MiB, MiB, "1/1 Mb"},
      {1536, 3 * MiB, "0/3 Mb"},
      {3 * MiB / 2, 3 * MiB, "1.5/3 Mb"},
      {1023, 1023, "1023/1023 b"},
      {128, KiB, "0.12/1 Kb"},  // halves go to the even neighbour
      {384, KiB, "0.38/1 Kb"},
      {GiB / 4, GiB, "0.25/1 Gb"},
      // An unknown (negative) length, and sizes past the largest unit.
      {5, -1, "5/-1 b"},
      {0, -2048, "0/-2048 b"},
      {1024 * GiB, 1024 * GiB, "1024/1024 Gb"},
      {0, std::numeric_limits<int64_t>::max(), "0/8589934592 Gb"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadableObject::BytesToString(c.current, c.total), c.text) << c.total;
}

TEST(BytesToString, BytesTextOfALoadableNeedsAKnownSize) {
  auto sized = std::make_shared<SizedWork>("sized", 2048);
  // A quarter of 2048 bytes is 512, or 0.5 Kb.
  sized->p = 0.25f;
  EXPECT_EQ(sized->GetProgressBytesString(), "0.5/2 Kb");
  EXPECT_EQ(std::make_shared<SizedWork>("none", 0)->GetProgressBytesString(), "");
  EXPECT_EQ(std::make_shared<SizedWork>("unknown", -1)->GetProgressBytesString(), "");
}

TEST_F(Loadables, SizedLoadableShowsTheBytesWithThePleaseWaitText) {
  RegisterMessageTemplate();
  // StepWork returns an empty byte text, so this first run must pass without creating a message.
  auto plain = std::make_shared<StepWork>("plain", 0.5f);
  SceneLoaderBase::AddLoadable(plain);
  RoutineHandle loader = StartLoader();
  RunUntil([&] { return LoaderEnded(loader); });
  EXPECT_FALSE(ServiceMessage::agent) << "a loadable without a size shows nothing";

  auto sized = std::make_shared<SizedWork>("table", 3 * 1024 * 1024);
  // Half of 3 MiB is 1.5 Mb, held for three frames so that the text can be read after the first.
  sized->instruction = HalfThenDone(sized.get(), 3).Share();
  sized->LoadForNextScene();
  loader = StartLoader();
  World::Step(1.0f / 60);
  ASSERT_TRUE(ServiceMessage::agent);
  // The reference is used across both loads below: after a load the message is switched off, not
  // destroyed, and the next one takes it up again.
  ServiceMessage& message = *ServiceMessage::agent;
  EXPECT_TRUE(message.gameObject().activeSelf());
  EXPECT_EQ(message.message->text(), "1.5/3 Mb Please wait, the update is downloading.");
  EXPECT_EQ(message.message->alignment(), TextAnchor::UpperRight);
  RectTransform* rect = message.gameObject().rectTransform();
  // Pivot and anchors together put the message at the middle of the bottom edge.
  EXPECT_EQ(rect->pivot().x, 0.5f);
  EXPECT_EQ(rect->pivot().y, 0.0f);
  EXPECT_EQ(rect->anchorMin().y, 0.0f);
  EXPECT_EQ(rect->anchorMax().x, 0.5f);

  ASSERT_TRUE(RunUntil([&] { return LoaderEnded(loader); }));
  EXPECT_TRUE(sized->isDone());
  EXPECT_FALSE(message.gameObject().activeSelf());

  // The language changes between two loads; the next message must pick up the new text on the same
  // object.
  Application::SetSystemLanguage(SystemLanguage::Russian);
  auto russian = std::make_shared<SizedWork>("ru", 2048);
  russian->instruction = HalfThenDone(russian.get(), 3).Share();
  russian->LoadForNextScene();
  loader = StartLoader();
  World::Step(1.0f / 60);
  EXPECT_EQ(message.message->text(), "1/2 Kb Пожалуйста, подождите, скачивается обновление.");
  RunUntil([&] { return LoaderEnded(loader); });
}

// No template is registered here, so the message can't be built as designed; the load has to
// finish regardless.
TEST_F(Loadables, MissingMessageTemplateOnlyMutesTheMessage) {
  auto sized = std::make_shared<SizedWork>("table", 2048);
  sized->instruction = HalfThenDone(sized.get(), 3).Share();
  sized->LoadForNextScene();
  RoutineHandle loader = StartLoader();
  ASSERT_TRUE(RunUntil([&] { return LoaderEnded(loader); }));
  EXPECT_TRUE(sized->isDone());
  ASSERT_TRUE(ServiceMessage::agent);
  EXPECT_TRUE(ServiceMessage::agent->gameObject().activeSelf()) << "the stand-in lives on the service object";
}

TEST_F(Loadables, ThrowingWorkIsLoggedAndDoneAndTheLoaderGoesOn) {
  auto broken = std::make_shared<StepWork>("broken", 0.5f);
  broken->throws = true;
  auto after = std::make_shared<StepWork>("after", 0.5f);
  SceneLoaderBase::AddLoadable(broken);
  SceneLoaderBase::AddLoadable(after);
  LogCapture log;

  RoutineHandle loader = StartLoader();
  ASSERT_TRUE(RunUntil([&] { return LoaderEnded(loader); }, 60));

  // The work threw before it could finish, so done is set here by its disposal. One start and one
  // log entry show that the loader doesn't try again.
  EXPECT_TRUE(broken->done);
  EXPECT_EQ(broken->enumerated, 1);
  EXPECT_TRUE(after->done);
  EXPECT_EQ(log.Count("SceneResourcesLoader"), 1);
}

TEST_F(Loadables, BackgroundWorkThatThrowsStillEndsTheWaitOfTheSwitch) {
  auto table = std::make_shared<SizedWork>("table", 0);
  table->instruction = FailAfterAFrame().Share();
  // Starts the work at once, ahead of the loader, which later finds it already prepared. If the
  // failure left it undone, the loader would wait for it without end.
  table->LoadForNextScene().LoadAsync();
  EXPECT_TRUE(table->loadPrepared);
  LogCapture log;

  RoutineHandle loader = StartLoader();
  ASSERT_TRUE(RunUntil([&] { return LoaderEnded(loader); }, 60));
  EXPECT_TRUE(table->isDone());
  EXPECT_TRUE(log.Contains("SceneResourcesLoader"));
}

TEST_F(Loadables, SwitchWithAThrowingLoadableReachesItsScene) {
  auto broken = std::make_shared<StepWork>("broken", 0.5f);
  broken->throws = true;
  SceneLoaderBase::AddLoadable(broken);
  LogCapture log;

  // Goes through the full switch instead of the bare loader, to show that a failed loadable can't
  // keep the player out of the scene.
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Stairs", TransitionMethod::Tween));
  ASSERT_TRUE(RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 600));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Stairs");
  EXPECT_TRUE(broken->done);
  EXPECT_TRUE(log.Contains("SceneResourcesLoader"));
}

TEST_F(Loadables, RemovingALoadableRemovesEveryEntryOfItsIdentifier) {
  auto a = std::make_shared<StepWork>("table", 1);
  auto b = std::make_shared<StepWork>("table", 1);
  auto other = std::make_shared<StepWork>("other", 1);
  // Unlike offers, the same loadable may be listed twice.
  for (auto& l : {a, b, other, a}) SceneLoaderBase::AddLoadable(l);

  // The pointer serves to find the identifier, so b goes along with a. Both are disposed and
  // thereby done, which the next step relies on.
  SceneLoaderBase::RemoveLoadable(LoadablePtr(a));
  EXPECT_EQ(SceneLoaderBase::Loadables(), (std::vector<LoadablePtr>{other}));
  EXPECT_EQ(a->disposed, 1);  // once, though listed twice
  EXPECT_EQ(b->disposed, 1);
  EXPECT_EQ(other->disposed, 0);

  // A done loadable removes nothing, not even the waiting ones of its identifier.
  auto late = std::make_shared<StepWork>("table", 1);
  SceneLoaderBase::AddLoadable(late);
  SceneLoaderBase::RemoveLoadable(LoadablePtr(a));
  SceneLoaderBase::RemoveLoadable(LoadablePtr());
  EXPECT_EQ(SceneLoaderBase::Loadables(), (std::vector<LoadablePtr>{other, late}));

  // A disposal that throws is logged; the entry goes all the same, and so do the rest.
  late->throwOnDispose = true;
  auto twin = std::make_shared<StepWork>("table", 1);
  SceneLoaderBase::AddLoadable(twin);
  LogCapture log;
  // The overload that takes an identifier. It meets the failing entry first and must still dispose
  // the twin behind it.
  SceneLoaderBase::RemoveLoadable(std::string("table"));
  EXPECT_EQ(SceneLoaderBase::Loadables(), (std::vector<LoadablePtr>{other}));
  EXPECT_TRUE(log.Contains("Loadable runtime_error - dispose failed"));
  EXPECT_EQ(twin->disposed, 1);
  SceneLoaderBase::RemoveLoadable(std::string());
  EXPECT_EQ(SceneLoaderBase::FindLoadable<StepWork>(), other);

  // Done or null loadables are never listed.
  SceneLoaderBase::AddLoadable(nullptr);
  // a has been done since its disposal above, so it is refused like the null before it.
  SceneLoaderBase::AddLoadable(a);
  EXPECT_EQ(SceneLoaderBase::Loadables().size(), 1u);
}

TEST_F(Loadables, LoadablesThatChangeTheListWhileTheyWorkDoNotBreakTheLoader) {
  auto first = std::make_shared<StepWork>("first", 0.5f);
  auto removed = std::make_shared<StepWork>("removed", 0.5f);
  auto added = std::make_shared<StepWork>("added", 0.5f);
  SceneLoaderBase::AddLoadable(first);
  SceneLoaderBase::AddLoadable(removed);
  bool changed = false;
  first->onStep = [&] {
    // The first step of 0.5 changes the list and the second returns here; otherwise the new work
    // would be listed twice.
    if (std::exchange(changed, true)) return;
    SceneLoaderBase::RemoveLoadable(LoadablePtr(removed));
    SceneLoaderBase::AddLoadable(added);
  };

  RoutineHandle loader = StartLoader();
  ASSERT_TRUE(RunUntil([&] { return LoaderEnded(loader); }, 60));
  // It was listed when the loader started, so the loader must look at the current list and not at
  // a copy from the start. The added work joins the same run for the same reason.
  EXPECT_EQ(removed->enumerated, 0);
  EXPECT_TRUE(added->done);
  EXPECT_TRUE(SceneLoaderBase::Loadables().empty());
}

TEST_F(Loadables, LoadOnZeroSceneWaitsForTheFirstSwitchInTheStartScene) {
  // In the start scene the call just lists the work, and it waits for the loader of the first
  // switch.
  SceneManager::LoadScene("InitScene");
  auto early = std::make_shared<SizedWork>("early", 0);
  early->instruction = WaitFrames(2).Share();
  early->LoadOnZeroScene();
  EXPECT_FALSE(early->loadPrepared);
  EXPECT_TRUE(SceneLoaderBase::IsResourcesAreWaiting());

  RoutineHandle loader = StartLoader();
  ASSERT_TRUE(RunUntil([&] { return LoaderEnded(loader); }, 60));
  EXPECT_TRUE(early->isDone());

  SceneManager::LoadScene("Map");
  auto late = std::make_shared<SizedWork>("late", 0);
  late->instruction = WaitFrames(2).Share();
  // Past the start scene the same call begins the work at once; no loader is started here, and it
  // still gets done within ten frames.
  late->LoadOnZeroScene();
  EXPECT_TRUE(late->loadPrepared);
  ASSERT_TRUE(RunUntil([&] { return late->isDone(); }, 10));

  LogCapture log;
  // A finished loadable asked for again leaves a log entry and does not return to the list.
  late->LoadForNextScene();
  EXPECT_TRUE(log.Contains("LoadableObject already loaded, but you try call LoadForNextScene()."));
  EXPECT_FALSE(SceneLoaderBase::IsResourcesAreWaiting());
}

TEST_F(Loadables, LoadableForSomeScenesJoinsOnlySwitchesToThem) {
  auto table = std::make_shared<SizedWork>("table", 0);
  table->instruction = WaitFrames(1).Share();
  SceneLoaderBase::SetTargetScene("Map");  // no switch under way
  // Registers the loadable as an offer, so that the walk over the offers at a switch can decide
  // whether it is needed.
  table->SetNecessaryFor({"Stairs"});
  ASSERT_EQ(SceneLoaderBase::FindOffer<SizedWork>(), table);

  SceneLoaderBase::SetTargetScene("MainMenu");
  // The target is not among its scenes, so the loadable stays an offer and the loader gets nothing
  // to do.
  SceneLoaderBase::CheckAllOffers("Map");
  EXPECT_FALSE(SceneLoaderBase::IsResourcesAreWaiting());

  SceneLoaderBase::SetTargetScene("Stairs");
  // The target is now one of its scenes: the walk moves the work into the loader's list before the
  // load.
  SceneLoaderBase::CheckAllOffers("Map");
  ASSERT_TRUE(SceneLoaderBase::IsResourcesAreWaiting());
  RoutineHandle loader = StartLoader();
  ASSERT_TRUE(RunUntil([&] { return LoaderEnded(loader); }, 60));
  EXPECT_TRUE(table->isDone());

  SceneLoaderBase::CheckAllOffers("Stairs");  // done: the walk drops it
  EXPECT_EQ(SceneLoaderBase::FindOffer<SizedWork>(), nullptr);
}

TEST_F(Loadables, ClearNecessaryAllTakesItOutOfBothRegistries) {
  auto table = std::make_shared<SizedWork>("table", 0);
  auto twin = std::make_shared<SizedWork>("table", 0);
  SceneLoaderBase::SetTargetScene("Map");
  table->SetNecessaryFor({"Stairs"});
  // The table now stands in both registries, as an offer for one scene and as a loadable for the
  // next switch.
  table->LoadForNextScene();
  twin->LoadForNextScene();

  auto other = std::make_shared<SizedWork>("other", 0);
  other->LoadForNextScene();

  table->ClearNecessaryAll();
  EXPECT_EQ(SceneLoaderBase::FindOffer<SizedWork>(), nullptr);
  // By identifier: the twin that stands for the same table goes too.
  EXPECT_EQ(SceneLoaderBase::Loadables(), (std::vector<LoadablePtr>{other}));
  // Removal disposes the twin and so marks it done; the loadable with another identifier is left
  // as it was.
  EXPECT_TRUE(twin->isDone());
  EXPECT_FALSE(other->isDone());
}

TEST_F(Loadables, LoadableObjectMustBeSharedToRegister) {
  // Registering needs a shared owner, which an object on the stack lacks. The exception has to
  // come before the list is touched.
  SizedWork onStack("stack", 0);
  EXPECT_THROW(onStack.LoadForNextScene(), InvalidOperationException);
  EXPECT_TRUE(SceneLoaderBase::Loadables().empty());
}

TEST_F(Loadables, AsyncOperationAsLoadable) {
  auto pending = std::make_shared<AsyncOperation>();
  int calls = 0;
  auto loadable = LoadableExtensions::OnComplete(pending, [&](AsyncOperation* op) {
    EXPECT_EQ(op, pending.get());
    ++calls;
  });
  loadable->LoadForNextScene();
  EXPECT_FALSE(loadable->isDone());
  EXPECT_FALSE(loadable->identifier().empty());
  RoutineHandle loader = StartLoader();
  // The loader must keep waiting as long as the operation is pending, for it has no end of its
  // own.
  World::RunFrames(3);
  EXPECT_FALSE(LoaderEnded(loader));
  pending->Finish();
  ASSERT_TRUE(RunUntil([&] { return LoaderEnded(loader); }, 10));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(loadable->isDone());

  // Already done: called back at once, and the loadable is done.
  auto again = LoadableExtensions::OnComplete(pending, [&](AsyncOperation*) { ++calls; });
  // No frame ran in between, so the callback came from within the call itself.
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(again->isDone());
  EXPECT_EQ(again->identifier(), "");

  try {
    LoadableExtensions::OnComplete(pending, nullptr);
    ADD_FAILURE() << "a null callback must throw";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "callback");
  }
  try {
    // The member names its parameter differently from the static helper above, and the exception
    // carries the name that fits the call.
    loadable->OnComplete(nullptr);
    ADD_FAILURE() << "a null callback must throw";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "onComplete");
  }
}

TEST_F(Loadables, LoadingDisplayFollowsTheProgressWhileEnabled) {
  SceneObject* display = SceneObject::CreateUI("Loading");
  Image* image = display->AddComponent<Image>();
  Text* text = display->AddComponent<Text>();
  // Old values on purpose, to show that the components reset the display when they are added.
  text->SetText("stale");
  image->SetFillAmount(1);
  display->AddComponent<LoadingIndicator>();
  display->AddComponent<LoadingPercent>();
  display->AddComponent<LoadingProgressRect>();
  RectTransform* rect = display->rectTransform();

  EXPECT_EQ(text->text(), "");
  EXPECT_EQ(image->fillAmount(), 0);
  EXPECT_EQ(rect->anchorMax().x, 0);

  // The fraction 0.425 becomes the text 42.5%, the fill amount and the right anchor; the upper
  // anchor stays at 1.
  SceneLoaderBase::ChangeLoadProgress(0.425f);
  EXPECT_EQ(text->text(), "42.5%");
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.425f);
  EXPECT_FLOAT_EQ(rect->anchorMax().x, 0.425f);
  EXPECT_EQ(rect->anchorMax().y, 1);

  display->SetActive(false);
  // While inactive the display neither follows the progress nor clears, so the last values remain.
  SceneLoaderBase::ChangeLoadProgress(1);
  EXPECT_EQ(text->text(), "42.5%");
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.425f);
}

TEST(LoadableObjectUrl, OnlyWellFormedHttpsAddressesAreValid) {
  struct Case {
    const char* url;
    bool valid;
  };
  // The scheme may be in capitals, and a bracketed IPv6 host or a port is accepted. Refused are
  // plain http, an empty host, a space, an escape cut short after one digit, an empty port and one
  // above 65535.
  const Case cases[] = {
      {"https://example.org/Text/textenglish.json", true},
      {"HTTPS://example.org:8443/a?b=c#d", true},
      {"https://[::1]:443/x", true},
      {"https://example.org/a%20b", true},
      {"http://example.org/a", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.org/", false},
      {"https://example.org/a%2", false},
      {"https://example.org:99999/", false},
      {"https://example.org:/", false},
      {"LanguageText/Textenglish", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // The address is the identifier of the loadable, and IsValidURL judges that.
    auto loadable = std::make_shared<SizedWork>(c.url, 0);
    EXPECT_EQ(loadable->IsValidURL(), c.valid) << c.url;
  }
}
