/*
 * These tests hold the draw list that UiDrawList keeps between frames against one that UiDrawOrder
 * collects from scratch. Both are turned into plain text, the drawing order in one string and the
 * objects hit at a lattice of points in another, so that a stale entry shows up as a text
 * difference. The fixture builds a small scene with overlaps, a mask, a group and nested canvases.
 * One test runs a chain of changes over it, each on top of the last, and the other counts builds
 * over frames in which nothing the list holds has changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerRaycast.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawOrder.h"

using namespace engine;

namespace {

// The raycaster sits beside the canvas because one of the changes below switches it off on its
// own.
SceneObject* MakeCanvas(const std::string& name, int sortingOrder) {
  SceneObject* o = SceneObject::CreateUI(name);
  o->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  o->AddComponent<GraphicRaycaster>();
  return o;
}

// A UI object of `size` at `at` from its parent's lower left corner.
SceneObject* MakeRect(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size) {
  SceneObject* o = SceneObject::CreateUI(name);
  o->transform().SetParent(&parent->transform(), false);
  RectTransform* rect = o->rectTransform();
  // With both anchors and the pivot at the lower left, the anchored position is a plain offset and
  // the size delta is the size itself. Second, at 60,40 inside Group at 100,100, therefore starts
  // at 160,140 in Low.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetPivot({0, 0});
  rect->SetAnchoredPosition(at);
  rect->SetSizeDelta(size);
  return o;
}

SceneObject* MakeImage(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size) {
  SceneObject* o = MakeRect(name, parent, at, size);
  o->AddComponent<Image>();
  return o;
}

// What hit tests and drawing read from the UI, written out so that two
// states compare and print.
std::string Describe(const std::vector<Canvas*>& canvases, const std::vector<UiDrawItem>& items) {
  // Canvases and items are written in the order given, so a mere swap makes the text differ. Flags
  // and the clip rectangle appear only when set, which keeps a printed mismatch short.
  std::string out;
  for (const Canvas* c : canvases) out += "canvas " + c->gameObject().name() + "\n";
  const auto rect = [](Rect r) {
    return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
           std::to_string(r.height);
  };
  for (const UiDrawItem& i : items)
    out += i.graphic->gameObject().name() + " in " + i.canvas->gameObject().name() + " at " + rect(i.rect) +
           " alpha " + std::to_string(i.groupAlpha) + (i.blocksRaycasts ? " blocks" : "") +
           (i.interactable ? " interactable" : "") + (i.clipped ? " clip " + rect(i.clip) : "") +
           (i.shown ? "" : " hidden") + "\n";
  return out;
}

std::string Hits(const std::vector<RaycastResult>& hits) {
  std::string out;
  for (const RaycastResult& h : hits) out += h.gameObject->name() + " ";
  return out;
}

// The points tried: a lattice over the screen and past its edges.
std::vector<Vector2> Probes() {
  // x runs from -25 to 1300 and y from -25 to 775, which makes 54 by 33 points. That reaches past
  // the edges at 1280 by 720 and still covers the height of 768 set by a later change.
  std::vector<Vector2> points;
  for (float x = -25; x < 1320; x += 25)
    for (float y = -25; y < 790; y += 25) points.push_back({x, y});
  return points;
}

// The UI as the kept list shows it and as a rebuild from scratch does,
// drawing order and the hits at every probe.
struct Seen {
  std::string order, hits;
};

// The "|" closes each probe, so the same object hit at a different point gives a different string,
// even where its neighbours hit nothing.
Seen FromTheKeptList() {
  const UiDrawList& list = UiDrawList::Current();
  Seen seen{Describe(list.canvases(), list.items()), ""};
  for (Vector2 p : Probes()) seen.hits += Hits(PointerRaycast::UI(p)) + "|";
  return seen;
}

// The hits are tested against the items just collected, so both halves of the result come from the
// same fresh list.
Seen FromARebuild() {
  const std::vector<UiDrawItem> items = UiDrawOrder::Collect();
  Seen seen{Describe(UiDrawOrder::Canvases(), items), ""};
  for (Vector2 p : Probes()) seen.hits += Hits(PointerRaycast::UI(p, items)) + "|";
  return seen;
}

// The scene is laid out so that the changes have something to disturb: siblings that overlap,
// content that spills from a mask, and canvases that cover each other.
class UiDrawListTest : public testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(1280, 720);
    low = MakeCanvas("Low", 0);
    high = MakeCanvas("High", 1);
    back = MakeImage("Back", low, {0, 0}, {0, 0});  // stretched over the screen
    back->rectTransform()->SetAnchorMax({1, 1});
    group = MakeRect("Group", low, {100, 100}, {500, 400});
    group->AddComponent<CanvasGroup>();
    // First and Second share the area from 60,40 to 120,80 within Group, so their sibling order
    // decides which is hit on top.
    first = MakeImage("First", group, {0, 0}, {120, 80});
    // Label is drawn but is no raycast target, so the drawing order and the hits have to treat it
    // differently.
    MakeImage("Label", first, {10, 10}, {60, 30})->GetComponent<Image>()->SetRaycastTarget(false);
    second = MakeImage("Second", group, {60, 40}, {120, 80});
    // Spills starts at 150,150 in a mask of 200 by 200, so only its lower left 50 by 50 lies
    // inside and the clip matters.
    masked = MakeImage("Masked", low, {800, 100}, {200, 200});
    masked->AddComponent<Mask>();
    MakeImage("Spills", masked, {150, 150}, {200, 200});
    // Plain is not made with CreateUI, so UnderPlain reaches its canvas through a parent of
    // another kind.
    SceneObject* plain = SceneObject::Create("Plain");
    plain->transform().SetParent(&low->transform(), false);
    MakeImage("UnderPlain", plain, {0, 0}, {40, 40});
    // Over spans 140,120 to 240,220 and so lies across First and Second from another canvas;
    // re-sorting the canvases changes what is on top there.
    over = MakeImage("Over", high, {140, 120}, {100, 100});
    // Enough small ones that hit tests go through the grid.
    for (int i = 0; i < 24; ++i)
      tiles.push_back(MakeImage("Tile" + std::to_string(i), low, {40.0f * static_cast<float>(i), 650}, {50, 30}));
    // Holder stands outside every canvas, so switching it off takes Held away without touching
    // that canvas itself.
    holder = SceneObject::Create("Holder");
    SceneObject* held = MakeCanvas("Held", 2);
    held->transform().SetParent(&holder->transform(), false);
    MakeImage("InHeld", held, {1100, 500}, {100, 100});
  }

  // The change test destroys back and masked near its end, so changes added after that point must
  // not use them.
  SceneObject *low = nullptr, *high = nullptr, *back = nullptr, *group = nullptr, *first = nullptr,
             *second = nullptr, *masked = nullptr, *over = nullptr, *holder = nullptr;
  std::vector<SceneObject*> tiles;
};

}  // namespace

TEST_F(UiDrawListTest, TheKeptOrderAndItsHitsMatchARebuildThroughEveryKindOfChange) {
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes add up and are never undone between entries, so their order matters: Group has to
  // be active again before its fade can show, and Low has to return to the screen before its
  // children are changed.
  const Change changes[] = {
      {"a graphic moved", [&] { first->rectTransform()->SetAnchoredPosition({300, 200}); }},
      {"a small one moved", [&] { tiles[3]->rectTransform()->SetAnchoredPosition({500, 640}); }},
      {"a graphic resized", [&] { second->rectTransform()->SetSizeDelta({400, 300}); }},
      {"a parent's anchors", [&] {
         // With the anchors apart, the size also depends on the parent: for a canvas of 1280 by
         // 720 they span 128 by 144, on top of the size delta of 500 by 400.
         group->rectTransform()->SetAnchorMin({0.1f, 0.1f});
         group->rectTransform()->SetAnchorMax({0.2f, 0.3f});
       }},
      {"a parent's pivot", [&] { group->rectTransform()->SetPivot({1, 1}); }},
      {"sibling order", [&] { second->transform().SetAsFirstSibling(); }},
      {"re-parented to the other canvas", [&] { first->transform().SetParent(&high->transform(), false); }},
      {"deactivated", [&] { group->SetActive(false); }},
      {"activated", [&] { group->SetActive(true); }},
      {"a group faded", [&] { group->GetComponent<CanvasGroup>()->SetAlpha(0.5f); }},
      {"a group not interactable", [&] { group->GetComponent<CanvasGroup>()->SetInteractable(false); }},
      {"a group lets hits through", [&] { group->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
      {"a group disabled", [&] { group->GetComponent<CanvasGroup>()->SetEnabled(false); }},
      {"a graphic disabled", [&] { second->GetComponent<Image>()->SetEnabled(false); }},
      {"a canvas re-sorted", [&] { high->GetComponent<Canvas>()->SetSortingOrder(-1); }},
      {"a canvas put in the world", [&] { low->GetComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace); }},
      {"a canvas back on the screen",
       [&] { low->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay); }},
      {"a mask hides its graphic", [&] { masked->GetComponent<Mask>()->SetShowMaskGraphic(false); }},
      {"a mask disabled", [&] { masked->GetComponent<Mask>()->SetEnabled(false); }},
      {"a raycast target off", [&] { over->GetComponent<Image>()->SetRaycastTarget(false); }},
      {"a raycaster disabled", [&] { high->GetComponent<GraphicRaycaster>()->SetEnabled(false); }},
      {"a graphic added", [&] { MakeImage("Added", low, {20, 600}, {300, 60})->AddComponent<Text>(); }},
      {"a canvas's holder deactivated", [&] { holder->SetActive(false); }},
      {"the screen resized", [&] { Screen::SetResolution(1024, 768); }},
      {"destroyed now", [&] { World::DestroyImmediate(back); }},
      {"destroyed at the end of the frame", [&] {
         // Destroy takes effect only at the end of a frame, so a step is needed before the change
         // can be seen.
         World::Destroy(masked);
         World::Step(1.0f / 60);
       }},
      {"a canvas disabled", [&] { low->GetComponent<Canvas>()->SetEnabled(false); }},
  };
  Seen before = FromTheKeptList();
  ASSERT_EQ(before.order, FromARebuild().order);
  ASSERT_EQ(before.hits, FromARebuild().hits);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply();
    // The kept list is asked first, straight after the change, so its answer owes nothing to the
    // rebuild.
    const Seen kept = FromTheKeptList();
    const Seen rebuilt = FromARebuild();
    EXPECT_EQ(kept.order, rebuilt.order);
    EXPECT_EQ(kept.hits, rebuilt.hits);
    // Each change shows, or it would prove nothing about a stale list.
    EXPECT_TRUE(rebuilt.order != before.order || rebuilt.hits != before.hits);
    // Each change is measured against the state just before it, not against the start.
    before = rebuilt;
  }
}

TEST_F(UiDrawListTest, IsKeptWhileNothingItHoldsChanges) {
  Text* label = MakeImage("Clock", low, {600, 600}, {100, 40})->AddComponent<Text>();
  // The step and the read settle whatever the setup left pending, so the count taken next is a
  // steady base.
  World::Step(1.0f / 60);
  UiDrawList::Current();
  const uint64_t builds = UiDrawList::builds();
  for (int frame = 0; frame < 5; ++frame) {
    // What is read live: texts, colours, scale (a pulse).
    label->SetText(std::to_string(frame));
    over->GetComponent<Image>()->SetColor({1, 1, 1, 0.2f * static_cast<float>(frame)});
    first->transform().SetLocalScale({1.1f, 1.1f, 1});
    // Layout set again to what it is, as a layout pass does every frame.
    RectTransform* rect = second->rectTransform();
    // Writing back the value just read must not count as a change, and neither must the alpha and
    // sorting order set below.
    rect->SetAnchoredPosition(rect->anchoredPosition());
    rect->SetSizeDelta(rect->sizeDelta());
    group->GetComponent<CanvasGroup>()->SetAlpha(1);
    high->GetComponent<Canvas>()->SetSortingOrder(1);
    World::Step(1.0f / 60);
    // The hits are thrown away; asking for them is what would set off a rebuild.
    for (Vector2 p : Probes()) PointerRaycast::UI(p);
  }
  EXPECT_EQ(UiDrawList::builds(), builds);
  // The counter check: one real move costs exactly one build at the next read.
  first->rectTransform()->SetAnchoredPosition({1, 1});
  UiDrawList::Current();
  EXPECT_EQ(UiDrawList::builds(), builds + 1);
}
