// The transform-tree helpers over a small scene: component collection,
// child lists, name searches, drawing order, and fades of sprite renderers
// frame by frame.
#include <gtest/gtest.h>

#include <optional>
#include <stack>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/RoutineHandler.h"
#include "game/extensions/Extensions.h"

namespace gametest {
namespace {

using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Transform;
using Ext = Extensions::Extensions;

// Root (no renderer)
//   HeadTop (order 1)
//     Eye (order 2)
//     Mouth (no renderer)
//   Body (order 3)
//     LeftHand (order 4)
//     EyeBrow (order 5)
class TransformTreeTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::World::Step(1.0f / 60);
    root = Make("Root", nullptr, std::nullopt);
    head = Make("HeadTop", root, 1);
    eye = Make("Eye", head, 2);
    mouth = Make("Mouth", head, std::nullopt);
    body = Make("Body", root, 3);
    hand = Make("LeftHand", body, 4);
    brow = Make("EyeBrow", body, 5);
  }

  static Transform* Make(const std::string& name, Transform* parent, std::optional<int> order) {
    SceneObject* object = SceneObject::Create(name);
    if (parent) object->transform().SetParent(parent);
    if (order) object->AddComponent<SpriteRenderer>()->SetSortingOrder(*order);
    return &object->transform();
  }
  static SpriteRenderer& Renderer(Transform* t) { return *t->gameObject().GetComponent<SpriteRenderer>(); }
  static float Alpha(Transform* t) { return Renderer(t).color().a; }
  std::vector<int> Orders() const {
    std::vector<int> orders;
    for (Transform* t : {head, eye, body, hand, brow}) orders.push_back(Renderer(t).sortingOrder());
    return orders;
  }
  static std::string Name(const Transform* t) { return t ? t->name() : "none"; }

  Transform *root, *head, *eye, *mouth, *body, *hand, *brow;
};

TEST_F(TransformTreeTest, ComponentsAreStackedDepthFirstWithEachChildAfterItsSubtree) {
  std::stack<SpriteRenderer*> renderers;
  Ext::GetComponentsInChildrenRecursively(*root, renderers);
  std::vector<std::string> popped;
  for (; !renderers.empty(); renderers.pop()) popped.push_back(renderers.top()->name());
  EXPECT_EQ(popped, (std::vector<std::string>{"Body", "EyeBrow", "LeftHand", "HeadTop", "Eye"}));

  std::stack<SpriteRenderer*> fromLeaf;
  Ext::GetComponentsInChildrenRecursively(*eye, fromLeaf);
  EXPECT_TRUE(fromLeaf.empty());
}

TEST_F(TransformTreeTest, ChildrenAndNameSearches) {
  EXPECT_EQ(Ext::ChildrenToList(*root), (std::vector<Transform*>{head, body}));
  EXPECT_EQ(Ext::ChildrenToList(*hand), std::vector<Transform*>{});

  // search text, found by the plain search, found by the lower-case search
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"Top", "HeadTop", "none"},  // a direct child
      {"o", "HeadTop", "HeadTop"}, // the first matching direct child
      {"Eye", "EyeBrow", "none"},  // in the subtrees: the last child's first
      {"eye", "none", "EyeBrow"},
      {"lefthand", "none", "LeftHand"},
      {"LeftHand", "LeftHand", "none"},  // the lower-cased name never holds capitals
      {"Nose", "none", "none"}};
  for (const auto& [text, plain, lower] : cases) {
    EXPECT_EQ(Name(Ext::FindByNamePartInChildren(*root, text)), plain) << text;
    EXPECT_EQ(Name(Ext::FindByNamePartToLowerInChildren(*root, text)), lower) << text;
  }
  EXPECT_EQ(Name(Ext::FindByNamePartInChildren(*head, "Eye")), "Eye");
}

TEST_F(TransformTreeTest, OrderChangesReachTheWholeSubtreeExceptIgnoredBranches) {
  Ext::ChangeOrderRecursively(*root, 10);
  EXPECT_EQ(Orders(), (std::vector<int>{11, 12, 13, 14, 15}));
  Ext::ChangeOrder(*body, -3);
  EXPECT_EQ(Orders(), (std::vector<int>{11, 12, 10, 11, 12}));

  Ext::ChangeOrderRecursively(*root, 100, {body});
  EXPECT_EQ(Orders(), (std::vector<int>{111, 112, 10, 11, 12}));
  Ext::ChangeOrderRecursively(*root, 1, {eye, brow});  // ignored deeper down too
  EXPECT_EQ(Orders(), (std::vector<int>{112, 112, 11, 12, 12}));
}

TEST_F(TransformTreeTest, AFadeSetsTheStartAlphaAndReachesTheEndOnItsLastFrame) {
  engine::LogCapture log;
  Ext::FadeRecursively(*head, 0.0f, 0.5f, 0.8f);
  EXPECT_EQ(Alpha(head), 0.8f);
  EXPECT_EQ(Alpha(eye), 0.8f);
  EXPECT_EQ(Alpha(body), 1.0f);  // outside the subtree

  engine::World::RunFrames(15);
  EXPECT_NEAR(Alpha(head), 0.4f, 1e-5f);
  EXPECT_NEAR(Alpha(eye), 0.4f, 1e-5f);
  engine::World::RunFrames(14);
  EXPECT_GT(Alpha(head), 0.0f);
  engine::World::RunFrames(1);
  EXPECT_EQ(Alpha(head), 0.0f);
  EXPECT_EQ(Alpha(eye), 0.0f);

  // Without a start value the fade starts from the alpha there is.
  Ext::FadeRecursively(*body, 1.0f, 0.25f);
  EXPECT_EQ(Alpha(hand), 1.0f);
  Renderer(hand).SetColor({1, 1, 1, 0.5f});
  Ext::FadeRecursively(*hand, 0.0f, 1.0f / 60);
  engine::World::RunFrames(1);
  EXPECT_EQ(Alpha(hand), 0.0f);
  Ext::FadeRecursively(*hand, 0.7f, 0.0f);  // no duration: at once
  EXPECT_EQ(Alpha(hand), 0.7f);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(TransformTreeTest, ARoutineChainedOnAFadeResumesOnTheFramesTheFadeEnds) {
  const int start = engine::Time::frameCount();
  // A routine that starts the fade itself, and one that waits on a fade
  // started before it: whichever the runner steps first in a frame.
  int bodyEnd = -1, headEnd = -1;
  float bodyAlpha = -1, headAlpha = -1;
  auto first = [&]() -> engine::Routine {
    co_await Ext::FadeRecursively(*body, 0.0f, 0.5f);
    bodyEnd = engine::Time::frameCount();
    bodyAlpha = Alpha(hand);
  };
  QEV::RoutineHandler::StartOnScene(first().Share());
  engine::EnumeratorPtr headFade = Ext::FadeRecursively(*head, 1.0f, 0.25f, 0.0f);
  auto second = [&]() -> engine::Routine {
    co_await headFade;
    headEnd = engine::Time::frameCount();
    headAlpha = Alpha(eye);
  };
  QEV::RoutineHandler::StartOnScene(second().Share());

  engine::World::RunFrames(40);
  EXPECT_EQ(bodyEnd, start + 30);
  EXPECT_EQ(bodyAlpha, 0.0f);
  EXPECT_EQ(headEnd, start + 15);
  EXPECT_EQ(headAlpha, 1.0f);
}

TEST_F(TransformTreeTest, AFadeEndsQuietlyWithItsRendererAndGoesOnForTheOthers) {
  engine::LogCapture log;
  Ext::FadeRecursively(*body, 0.0f, 0.5f);
  engine::World::RunFrames(10);
  engine::World::DestroyImmediate(&hand->gameObject());
  engine::World::RunFrames(20);
  EXPECT_EQ(Alpha(body), 0.0f);
  EXPECT_EQ(Alpha(brow), 0.0f);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(TransformTreeTest, FadingToInactiveRestoresTheAlphaAndDeactivatesOnlyTheTop) {
  mouth->gameObject().SetActive(false);
  Renderer(eye).SetColor({1, 0, 0, 0.6f});
  Ext::FadeToActiveRecursively(*head, 0.0f, 0.5f, false);

  engine::World::RunFrames(29);
  EXPECT_TRUE(head->gameObject().activeSelf());
  EXPECT_FALSE(mouth->gameObject().activeSelf());
  EXPECT_LT(Alpha(head), 0.1f);
  EXPECT_LT(Alpha(eye), 0.1f);

  engine::World::RunFrames(1);
  EXPECT_FALSE(head->gameObject().activeSelf());
  EXPECT_TRUE(eye->gameObject().activeSelf());
  EXPECT_TRUE(mouth->gameObject().activeSelf());  // no renderer: activated on time all the same
  EXPECT_EQ(Alpha(head), 1.0f);
  EXPECT_EQ(Renderer(eye).color(), (engine::Color{1, 0, 0, 0.6f}));

  // Fading in to active brings the top object back.
  Ext::FadeToActiveRecursively(*head, 1.0f, 0.25f, true);
  engine::World::RunFrames(14);
  EXPECT_FALSE(head->gameObject().activeSelf());
  engine::World::RunFrames(1);
  EXPECT_TRUE(head->gameObject().activeSelf());
}

}  // namespace
}  // namespace gametest
