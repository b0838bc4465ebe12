#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Every contact callback heard, as "listener kind other @frame/fixed-step".
std::vector<std::string> g_log;

std::string Stamp() {
  return " @" + std::to_string(Time::frameCount()) + "/" +
         std::to_string(static_cast<int>(std::lround(Time::fixedTime() / Time::fixedDeltaTime())));
}

struct Probe : Component, IContactHandler2D {
  bool logStays = false;
  // Called on an enter, after it is logged.
  std::function<void(Collider2D&)> onEnter;

  void Write(const std::string& what, const std::string& other) { g_log.push_back(name() + " " + what + " " + other + Stamp()); }
  void OnTriggerEnter2D(Collider2D& other) override {
    Write("trigger-enter", other.name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay2D(Collider2D& other) override {
    if (logStays) Write("trigger-stay", other.name());
  }
  void OnTriggerExit2D(Collider2D& other) override { Write("trigger-exit", other.name()); }
  void OnCollisionEnter2D(Collision2D& c) override {
    Write("collision-enter", c.gameObject().tag() + "/" + c.otherCollider->name());
    if (onEnter) onEnter(*c.collider);
  }
  void OnCollisionExit2D(Collision2D& c) override { Write("collision-exit", c.gameObject().tag()); }
};

SceneObject* Box(const std::string& name, Vector2 at, bool trigger, Vector2 size = {1, 1}) {
  SceneObject* o = SceneObject::Create(name);
  o->transform().SetPosition(at);
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return o;
}

// A kinematic unit box that moves right at 10 units a second: 0.2 a fixed step.
SceneObject* Runner(Vector2 at) {
  SceneObject* o = Box("Runner", at, false);
  auto* body = o->AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  body->SetVelocity({10, 0});
  return o;
}

}  // namespace

// The runner's right edge is at 0.6 + 0.2k after fixed step k; the gate spans
// 4.5 to 5.5. Step 20 (0.4 s, frame 24) is the first to overlap; at step 30
// (0.6 s, frame 36) the left edge has passed 5.5.
TEST(Contacts2D, KinematicRunnerEntersAndLeavesAStaticTriggerAtExactFixedSteps) {
  Box("Gate", {5, 0}, true)->AddComponent<Probe>();
  SceneObject* runner = Runner({0.1f, 0});
  runner->AddComponent<Probe>();

  World::RunFrames(23);
  EXPECT_TRUE(g_log.empty());
  World::RunFrames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Gate trigger-enter Runner @24/20", "Runner trigger-enter Gate @24/20"}));
  EXPECT_NEAR(runner->transform().position().x, 4.1f, 1e-4f);  // the body writes its pose back

  g_log.clear();
  World::RunFrames(11);
  EXPECT_TRUE(g_log.empty());
  World::RunFrames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Gate trigger-exit Runner @36/30", "Runner trigger-exit Gate @36/30"}));
}

// A dynamic body is paired by Box2D itself; its contacts are told for the
// pose its step ended in too, not a step late.
TEST(Contacts2D, DynamicRunnerEntersAtTheSameFixedStep) {
  Box("Gate", {5, 0}, true)->AddComponent<Probe>();
  SceneObject* runner = Runner({0.1f, 0});
  auto* body = runner->GetComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Dynamic);
  body->SetGravityScale(0);
  body->SetVelocity({10, 0});
  World::RunFrames(24);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Gate trigger-enter Runner @24/20"}));
}

// The runner's toys slide by tweens: a kinematic body moved through its
// transform, with its trigger on a child object.
TEST(Contacts2D, AKinematicBodyMovedByItsTransformCarriesItsChildTrigger) {
  Box("Character", {3, 0}, false)->AddComponent<Probe>();
  SceneObject* toy = SceneObject::Create("Toy");
  toy->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  SceneObject* shape = Box("ToyShape", {0, 0}, true);
  shape->transform().SetParent(&toy->transform());
  World::RunFrames(2);
  EXPECT_EQ(shape->GetComponent<BoxCollider2D>()->attachedRigidbody(), toy->GetComponent<Rigidbody2D>());
  toy->transform().SetPosition({2.2f, 0});  // moved between two fixed steps
  World::RunFrames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Character trigger-enter ToyShape @3/2"}));
  const Rect b = shape->GetComponent<BoxCollider2D>()->bounds();
  EXPECT_NEAR(b.x, 1.7f, 0.02f);
  EXPECT_NEAR(b.width, 1.0f, 0.03f);
  EXPECT_GT(toy->transform().position().x, 2.19f);  // a kinematic body at rest stays where it was put
}

TEST(Contacts2D, StaysAreToldEveryFixedStepAfterTheEnter) {
  Box("Gate", {0.5f, 0}, true)->AddComponent<Probe>()->logStays = true;
  SceneObject* runner = Runner({0, 0});
  runner->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  World::RunFrames(3);  // fixed steps 1 and 2 (0.05 s)
  EXPECT_EQ(g_log, (std::vector<std::string>{"Gate trigger-enter Runner @2/1", "Gate trigger-stay Runner @3/2"}));
}

// A handler without stays of its own (only enters here) is passed over for
// stays once seen; those beside it and after it that take stays hear every
// one, and so does one added later, from the next step.
struct EnterCounter : Component, IContactHandler2D {
  int entered = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++entered; }
};

TEST(Contacts2D, HandlersWithoutStaysArePassedOverAndTheOthersHearEveryStay) {
  SceneObject* gate = Box("Gate", {0.5f, 0}, true);
  auto* counter = gate->AddComponent<EnterCounter>();
  gate->AddComponent<Probe>()->logStays = true;
  SceneObject* runner = Runner({0, 0});
  runner->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  World::RunFrames(4);  // fixed steps 1 to 3
  EXPECT_EQ(g_log, (std::vector<std::string>{"Gate trigger-enter Runner @2/1", "Gate trigger-stay Runner @3/2",
                                             "Gate trigger-stay Runner @4/3"}));
  EXPECT_EQ(counter->entered, 1);

  g_log.clear();
  runner->AddComponent<Probe>()->logStays = true;
  World::RunFrames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Gate trigger-stay Runner @5/4", "Runner trigger-stay Gate @5/4"}));
}

// What a pair's search and its telling keep of a collider's object (its
// layer, the components that hear it) follows changes made during a contact.
TEST(Contacts2D, AHandlerAddedOrALayerChangedDuringAContactCountsFromTheNextStep) {
  SceneObject* gate = Box("Gate", {0.5f, 0}, true);
  SceneObject* runner = Runner({0, 0});
  runner->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  World::RunFrames(3);  // entered at step 1, stayed at step 2: heard by no one
  EXPECT_TRUE(g_log.empty());
  gate->AddComponent<Probe>()->logStays = true;
  World::RunFrames(1);  // step 3
  gate->SetLayer(8);
  Physics2D::IgnoreLayerCollision(8, 0);
  World::RunFrames(2);  // steps 4 and 5
  Physics2D::IgnoreLayerCollision(8, 0, false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Gate trigger-stay Runner @4/3", "Gate trigger-exit Runner @5/4"}));
}

// Two gates at the same place: the older hears the enter first and destroys
// the runner. An object being destroyed hears nothing more, and whoever hears
// an exit has heard the enter.
std::vector<std::string> DestroyRunnerInsideTheFirstEnter(bool immediate) {
  SceneObject* first = Box("First", {5, 0}, true);
  Box("Second", {5, 0}, true)->AddComponent<Probe>();
  first->AddComponent<Probe>()->onEnter = [immediate](Collider2D& other) {
    if (immediate) {
      DestroyImmediate(&other.gameObject());
    } else {
      Destroy(&other.gameObject());
    }
  };
  Runner({0.1f, 0})->AddComponent<Probe>();
  World::RunFrames(40);
  return g_log;
}

TEST(Contacts2D, DestroyingImmediatelyInsideACallbackEndsTheContactsAtOnce) {
  EXPECT_EQ(DestroyRunnerInsideTheFirstEnter(true),
            (std::vector<std::string>{"First trigger-enter Runner @24/20", "First trigger-exit Runner @24/20"}));
}

// A deferred destroy lets the step's other callbacks run; the exits come when
// the object goes at the end of the frame.
TEST(Contacts2D, DestroyingLaterInsideACallbackLetsTheStepFinish) {
  EXPECT_EQ(DestroyRunnerInsideTheFirstEnter(false),
            (std::vector<std::string>{"First trigger-enter Runner @24/20", "Runner trigger-enter First @24/20",
                                      "Second trigger-enter Runner @24/20", "Runner trigger-enter Second @24/20",
                                      "First trigger-exit Runner @24/20", "Second trigger-exit Runner @24/20"}));
}

TEST(Contacts2D, DynamicBodyFallsOntoTaggedGroundAndHearsTheCollisionOnce) {
  SceneObject* ground = Box("Ground", {0, -1}, false, {10, 1});
  ground->SetTag("Ground");
  ground->AddComponent<Probe>();
  SceneObject* ball = SceneObject::Create("Ball");
  ball->transform().SetPosition({0, 2});
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<Probe>();

  World::RunFrames(120);
  ASSERT_EQ(g_log.size(), 2u);
  EXPECT_EQ(g_log[0].substr(0, g_log[0].find(" @")), "Ground collision-enter Untagged/Ground");
  EXPECT_EQ(g_log[1].substr(0, g_log[1].find(" @")), "Ball collision-enter Ground/Ball");
  EXPECT_NEAR(ball->transform().position().y, 0.0f, 0.05f);  // resting on the ground's top at -0.5
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.05f);

  // Disabling the ground ends the contact at once; the ball then falls again.
  g_log.clear();
  ground->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(g_log.size(), 2u);
  EXPECT_EQ(g_log[0].substr(0, g_log[0].find(" @")), "Ground collision-exit Untagged");
  EXPECT_EQ(g_log[1].substr(0, g_log[1].find(" @")), "Ball collision-exit Ground");
  World::RunFrames(30);
  EXPECT_LT(ball->transform().position().y, -1.0f);
}

TEST(Contacts2D, GravityScaleAndTheGravityVectorDriveDynamicBodies) {
  EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -9.81f}));
  SceneObject* light = Box("Light", {0, 0}, false);
  light->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  SceneObject* heavy = Box("Heavy", {5, 0}, false);
  heavy->AddComponent<Rigidbody2D>()->SetGravityScale(2);
  Physics2D::SetGravity({0, -10});
  // Spun at 90 degrees a second; the frozen one stays upright.
  light->GetComponent<Rigidbody2D>()->SetAngularVelocity(90);
  heavy->GetComponent<Rigidbody2D>()->SetAngularVelocity(90);
  heavy->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
  World::RunFrames(30);  // 25 fixed steps: v = 2 * 10 * 0.5 s
  EXPECT_EQ(light->transform().position().y, 0.0f);
  EXPECT_NEAR(light->transform().rotationZ(), 45.0f, 1e-2f);
  EXPECT_NEAR(heavy->GetComponent<Rigidbody2D>()->velocity().y, -10.0f, 1e-3f);
  EXPECT_EQ(heavy->transform().rotationZ(), 0.0f);
}

TEST(Contacts2D, IgnoredLayersAndDisabledCollidersMakeNoContacts) {
  Box("Gate", {0, 0}, true)->AddComponent<Probe>();
  SceneObject* other = Box("Other", {0, 0}, true);
  other->SetLayer(8);
  other->AddComponent<Probe>();
  SceneObject* runner = Runner({0, 0});
  runner->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  runner->SetLayer(9);
  Physics2D::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_THROW(Physics2D::IgnoreLayerCollision(32, 0), std::out_of_range);
  World::RunFrames(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Gate trigger-enter Runner @2/1"}));

  // Switched off and on again: an exit at once, an enter at the next step.
  g_log.clear();
  runner->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Gate trigger-exit Runner @2/1"}));
  runner->GetComponent<BoxCollider2D>()->SetEnabled(true);
  World::RunFrames(2);
  EXPECT_EQ(g_log.size(), 2u);
}

// Resizing a collider that stays in contact (a banner panel does it) changes
// the shape in place: no exit and enter again.
TEST(Contacts2D, ResizingAndMovingKeepsAContactThatStillTouches) {
  auto* gate = Box("Gate", {0, 0}, true)->GetComponent<BoxCollider2D>();
  gate->gameObject().AddComponent<Probe>();
  SceneObject* runner = Runner({0.8f, 0});
  runner->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  World::RunFrames(2);
  ASSERT_EQ(g_log.size(), 1u);
  gate->SetSize({3, 3});
  gate->transform().SetPosition({0.3f, 0});
  World::RunFrames(5);
  EXPECT_EQ(g_log.size(), 1u);
  gate->SetOffset({-3, 0});  // now clear of the runner
  World::RunFrames(2);
  EXPECT_EQ(g_log.back().substr(0, g_log.back().find(" @")), "Gate trigger-exit Runner");
}

TEST(Contacts2D, ShapesWithoutAreaTouchNothingAndBadPointListsAreLogged) {
  LogCapture log;
  Box("Flat", {0, 0}, true, {0, 1})->AddComponent<Probe>();
  auto* nine = SceneObject::Create("Nine")->AddComponent<PolygonCollider2D>();
  std::vector<Vector2> points;
  for (int i = 0; i < 9; ++i) points.push_back({std::cos(i * 0.7f), std::sin(i * 0.7f)});
  nine->SetPoints(points);
  nine->SetIsTrigger(true);
  nine->gameObject().AddComponent<Probe>();
  Runner({0, 0})->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  World::RunFrames(3);
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(log.Problems().size(), 1u);
  EXPECT_EQ(log.Count("The 2D collider on \"Nine\" has 9 points, which make no shape"), 1);

  // Given a usable size, the flat box starts touching.
  SceneObject::Find("Flat")->GetComponent<BoxCollider2D>()->SetSize({1, 1});
  World::RunFrames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Flat trigger-enter Runner @4/3"}));
}

namespace {

// Moves its object by a fixed step every frame, as a tween moves a catcher.
struct Slide : Component {
  Vector3 perFrame;
  void Update() override { transform().SetPosition(transform().position() + perFrame); }
};

}  // namespace

// A catcher on a kinematic body slid by its transform every frame, its
// trigger on a child: it enters and leaves the static gate (4.5 to 5.5) at
// the fixed steps after the frames its circle (radius 0.3) reaches it and
// clears it, and hears a stay at every fixed step between.
TEST(Contacts2D, AKinematicTriggerSlidByItsTransformEntersAndLeavesAtExactFrames) {
  Box("Gate", {5, 0}, true)->AddComponent<Probe>();
  SceneObject* catcher = SceneObject::Create("Catcher");
  catcher->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  catcher->AddComponent<Slide>()->perFrame = {0.1f, 0, 0};
  auto* probe = catcher->AddComponent<Probe>();
  probe->logStays = true;
  SceneObject* ring = SceneObject::Create("Ring");
  ring->transform().SetParent(&catcher->transform(), false);
  auto* circle = ring->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.3f);
  circle->SetIsTrigger(true);

  World::RunFrames(100);
  std::vector<std::string> catcherHeard;
  for (const std::string& line : g_log)
    if (line.starts_with("Catcher")) catcherHeard.push_back(line);
  ASSERT_GE(catcherHeard.size(), 2u);
  EXPECT_EQ(catcherHeard.front(), "Catcher trigger-enter Gate @44/36");
  EXPECT_EQ(catcherHeard.back(), "Catcher trigger-exit Gate @60/50");
  EXPECT_EQ(catcherHeard.size(), 2u + 13u);  // the stays of fixed steps 37 to 49
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Gate trigger-enter Ring @44/36"), 1);
  // Carried by the steps, it keeps no velocity and stands where it was put.
  float x = 0;
  for (int i = 0; i < 100; ++i) x += 0.1f;
  EXPECT_EQ(catcher->transform().position().x, x);
  EXPECT_EQ(catcher->GetComponent<Rigidbody2D>()->velocity(), (Vector2{}));
  EXPECT_EQ(ring->GetComponent<CircleCollider2D>()->OverlapPoint({x + 0.29f, 0}), true);
}

// A deferred destroy takes the collider out of the world for what follows in
// the frame (a query sees it no more), and a rigid body added later carries
// the colliders below it from the next step on.
TEST(Contacts2D, ADoomedColliderLeavesAtOnceAndALaterBodyTakesItsColliders) {
  SceneObject* gate = Box("Gate", {0, 0}, true);
  gate->AddComponent<Probe>();
  SceneObject* post = Box("Post", {0, 0}, true);
  World::RunFrames(2);
  EXPECT_TRUE(g_log.empty());  // two static triggers never pair
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);

  post->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  World::RunFrames(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Gate trigger-enter Post @3/2"}));

  Destroy(gate->GetComponent<BoxCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
}

// A kinematic body and the static colliders around it are paired by the
// engine's own search: every change of a static collider (made, moved,
// disabled, destroyed) and of another kinematic body is seen at the first
// fixed step after it. With many other static bodies about, a change of a
// static one makes the search ask the broad phase instead of its grid; the
// story must be the same.
TEST(Contacts2D, KinematicSearchSeesEveryStaticChangeAtTheNextFixedStep) {
  for (const int farAway : {0, 100}) {
    SCOPED_TRACE("other static bodies: " + std::to_string(farAway));
    std::vector<SceneObject*> made;
    for (int i = 0; i < farAway; ++i) made.push_back(Box("Far", {1000.0f + 2 * i, 1000}, false));
    SceneObject* still = Box("Still", {0, 0}, false);
    still->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    made.push_back(still);
    // What the next fixed step tells, without its stamp; the frames before
    // it must tell nothing.
    auto nextFixedStep = [] {
      g_log.clear();
      const float before = Time::fixedTime();
      while (Time::fixedTime() == before) {
        EXPECT_TRUE(g_log.empty());
        World::RunFrames(1);
      }
      std::vector<std::string> told;
      for (const std::string& line : g_log) told.push_back(line.substr(0, line.find(" @")));
      return told;
    };
    using Lines = std::vector<std::string>;
    World::RunFrames(3);

    SceneObject* gate = Box("Gate", {5, 0}, true);
    gate->AddComponent<Probe>();
    made.push_back(gate);
    EXPECT_EQ(nextFixedStep(), Lines{}) << "made apart";
    gate->transform().SetPosition({0.5f, 0});
    EXPECT_EQ(nextFixedStep(), Lines{"Gate trigger-enter Still"}) << "moved onto the body";
    gate->transform().SetPosition({5, 0});
    EXPECT_EQ(nextFixedStep(), Lines{"Gate trigger-exit Still"}) << "moved away";
    gate->transform().SetPosition({-0.5f, 0.5f});
    EXPECT_EQ(nextFixedStep(), Lines{"Gate trigger-enter Still"}) << "moved back";
    g_log.clear();
    gate->GetComponent<BoxCollider2D>()->SetEnabled(false);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0].substr(0, g_log[0].find(" @")), "Gate trigger-exit Still") << "disabled: told at once";
    EXPECT_EQ(nextFixedStep(), Lines{});
    gate->GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_EQ(nextFixedStep(), Lines{"Gate trigger-enter Still"}) << "enabled";

    SceneObject* rider = Box("Rider", {0, 0.5f}, true);
    rider->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    rider->AddComponent<Probe>();
    made.push_back(rider);
    // In the pairs' order: the older collider's pair first.
    EXPECT_EQ(nextFixedStep(), (Lines{"Rider trigger-enter Still", "Gate trigger-enter Rider", "Rider trigger-enter Gate"}))
        << "another kinematic body";
    World::DestroyImmediate(gate);
    made.erase(std::find(made.begin(), made.end(), gate));
    EXPECT_EQ(nextFixedStep(), Lines{}) << "destroyed (its exits were told as it went)";
    rider->transform().SetPosition({3, 3});
    EXPECT_EQ(nextFixedStep(), Lines{"Rider trigger-exit Still"}) << "the other kinematic body moved away";

    for (SceneObject* o : made) World::DestroyImmediate(o);
    World::RunFrames(1);
    g_log.clear();
  }
}
