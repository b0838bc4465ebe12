// The promo strip on a screen canvas: strips filling their masks, icons
// wrapping round with the next game of the package, the swipe speed, the
// icon tap, and the desktop build that has no strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/ui/CanvasConstructor.h"
#include "promotion/linker/PromoLinker.h"
#include "promotion/promo/PromoModule.h"
#include "support/TempDataDir.h"

namespace {

using engine::Application;
using engine::RectTransform;
using engine::SceneObject;
using engine::World;
using PromoPlugin::MovableObject;
using PromoPlugin::PromoItem;
using PromoPlugin::PromoModule;
using QEV::CanvasConstructor;

// One World step in these tests. Speeds are stated per second, so a strip cruising at 25 units a
// second moves 25 / 60, about 0.417 units, in one step.
constexpr float kFrame = 1.0f / 60.0f;

engine::Ref<engine::Sprite> Icon() {
  return engine::Sprite::Create(engine::Texture2D::CreateFlat(2, 2, {10, 200, 10, 255}), {0, 0, 2, 2}, {0.5f, 0.5f});
}

// Serves both as the strip's make_item factory and as the maker of the first item in Build, so the
// first item and its copies carry the same components. It sets no size; Build sizes the first one
// afterwards.
SceneObject* MakeIcon(engine::Transform& parent) {
  RectTransform* rect = nullptr;
  SceneObject* icon = CanvasConstructor::AddObject("Icon", &parent, rect);
  icon->AddComponent<engine::Image>();
  icon->AddComponent<engine::Button>();
  icon->AddComponent<QEV::Linker::PromoButton>();
  icon->AddComponent<PromoPlugin::PromoScroller>();
  return icon;
}

class PromoStripTest : public testing::Test {
 protected:
  void SetUp() override {
    // Android is the default here because a desktop platform switches the panel off. The
    // identifier comes back as utm_campaign in the store link of the tap test.
    Application::SetPlatform(engine::RuntimePlatform::Android);
    Application::SetIdentifier("com.qev.ollop");
    SceneObject* events = SceneObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
  }

  // Replaces the package in the static promo_set, which is shared by the tests, so old entries are
  // cleared first. The order of the aliases is the order in which icons show them. It raises no
  // event: a test with a strip already waiting must invoke OnPackageReceived itself.
  void Package(const std::vector<std::string>& aliases) {
    PromoModule::promo_set.clear();
    for (const std::string& alias : aliases) {
      auto item = std::make_shared<PromoItem>();
      item->app_alias = alias;
      item->icon_sprite = Icon();
      PromoModule::promo_set.push_back(item);
    }
  }

  // A panel at the canvas's centre, a scroller behind one strip, and the
  // strip's mask of the given size with one item of the given size in it.
  template <class Strip>
  Strip* Build(MovableObject::Directions direction, engine::Vector2 maskSize, engine::Vector2 itemSize) {
    RectTransform* canvasRect = nullptr;
    CanvasConstructor::CreateCanvas("PromoCanvas", engine::RenderMode::ScreenSpaceOverlay, canvasRect);
    SceneObject* panelObject =
        CanvasConstructor::AddObject("PromoPanel", canvasRect, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 800, 600});
    // The panel stays inactive while the scroller, mask and first item are wired up, and is
    // activated once target, scroller, direction, mask, make_item and obj are all set. Keep new
    // wiring before that activation.
    panelObject->SetActive(false);
    panel = panelObject->AddComponent<QEV::Linker::PromoAnimatedUI>();
    SceneObject* scroller = CanvasConstructor::AddObject("Scroller", panelObject->rectTransform(),
                                                         {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 800, 600});
    scroller->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.2f});
    scroller->AddComponent<PromoPlugin::PromoScroller>()->target = panel;
    panel->scroller = scroller->rectTransform();
    SceneObject* maskObject = CanvasConstructor::AddObject("Mask", panelObject->rectTransform(),
                                                           {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, maskSize.x, maskSize.y});
    auto* strip = maskObject->AddComponent<Strip>();
    strip->direction = direction;
    strip->mask = maskObject->rectTransform();
    strip->make_item = &MakeIcon;
    SceneObject* first = MakeIcon(*maskObject->rectTransform());
    first->rectTransform()->SetSizeDelta(itemSize);
    strip->obj = first->rectTransform();
    panelObject->SetActive(true);
    return strip;
  }

  // Lists the aliases in the order of strip.icons. A null button becomes "?", so it turns up as a
  // failed comparison instead of a crash.
  std::vector<std::string> Shown(const PromoPlugin::MovableIcon& strip) {
    std::vector<std::string> aliases;
    for (const PromoPlugin::PromoButton* button : strip.icons) aliases.push_back(button ? button->app_alias : "?");
    return aliases;
  }

  testsupport::TempDataDir data;
  engine::LogCapture log;
  // Not owned, and null until Build runs. A second Build in the same test points it at the newer
  // panel.
  PromoPlugin::PromoAnimatedUI* panel = nullptr;
};

TEST_F(PromoStripTest, StripsFillTheirMaskAndIconsAreRaisedToOneCopy) {
  Package({"com.qev.bus"});
  auto* plain = Build<QEV::Linker::MovableObject>(MovableObject::Directions::Vertical, {100, 300}, {100, 100});
  World::Step(kFrame);
  // Three items of 100 fill the mask of 300, and a fourth covers the gap that opens as the strip
  // moves.
  EXPECT_EQ(plain->items_to_move.size(), 4u);
  // The first item starts at the mask's top (and took one frame's step up),
  // its copies one item height apart below it.
  const float top = plain->items_to_move[0]->worldRect().yMax();
  EXPECT_NEAR(top - plain->mask->worldRect().yMax(), 25 * kFrame, 1e-3f);
  for (size_t k = 1; k < 4; ++k)
    EXPECT_NEAR(plain->items_to_move[k]->worldRect().yMax(), top - 100.0f * static_cast<float>(k), 1e-3f) << k;

  auto* icons = Build<QEV::Linker::MovableIcon>(MovableObject::Directions::Vertical, {100, 300}, {100, 100});
  World::Step(kFrame);
  // The item was given a height of 100 and has grown to 400. One item is now taller than the mask
  // of 300, so two are enough to keep it covered, and each has its entry in icons.
  EXPECT_FLOAT_EQ(icons->obj->rect().height, 400);
  EXPECT_EQ(icons->items_to_move.size(), 2u);
  EXPECT_EQ(icons->icons.size(), 2u);
}

TEST_F(PromoStripTest, OneGameOnEveryButtonAndTheWindowNeverMoves) {
  Package({"com.qev.bus"});
  auto* strip = Build<QEV::Linker::MovableIcon>(MovableObject::Directions::Horizontal, {250, 100}, {100, 100});
  World::Step(kFrame);
  // With no icons the loop over Shown would check nothing and pass.
  ASSERT_FALSE(strip->icons.empty());
  // 2000 frames are about 33 seconds, or some 833 units at 25 a second: more than three widths of
  // the 250 mask.
  for (int i = 0; i < 2000; ++i) World::Step(kFrame);
  for (const std::string& alias : Shown(*strip)) EXPECT_EQ(alias, "com.qev.bus");
  EXPECT_EQ(panel->head, 0);
  EXPECT_EQ(panel->tail, 0);
}

TEST_F(PromoStripTest, TheStripStaysHiddenUntilAPackageAndIconsWrapRoundWithTheNextGame) {
  Package({});
  auto* strip = Build<QEV::Linker::MovableIcon>(MovableObject::Directions::Horizontal, {300, 100}, {100, 100});
  World::Step(kFrame);
  EXPECT_FALSE(strip->gameObject().activeSelf()) << "no package yet";
  EXPECT_FALSE(panel->is_active);

  Package({"com.qev.a", "com.qev.b", "com.qev.c"});
  // The strip has hidden itself by now, so the event is what brings it back. It must follow
  // Package, which fills the list the strip is to show.
  PromoModule::OnPackageReceived().Invoke();
  World::Step(kFrame);
  ASSERT_TRUE(strip->gameObject().activeSelf());
  ASSERT_EQ(strip->icons.size(), 2u);
  EXPECT_EQ(Shown(*strip), (std::vector<std::string>{"com.qev.a", "com.qev.b"}));

  // Moving right at 25 units a second: each item that leaves on the right
  // comes back on the left with the game after the last one shown.
  std::vector<std::string> seen;
  std::vector<std::string> before = Shown(*strip);
  // Ends at the fourth change, or after 5400 frames: 90 seconds, or 2250 units of travel. Too slow
  // a strip then fails the comparison below instead of looping for ever.
  for (int i = 0; i < 90 * 60 && seen.size() < 4; ++i) {
    World::Step(kFrame);
    const std::vector<std::string> now = Shown(*strip);
    // An item that wraps keeps its place in icons and changes its alias there, so comparing place
    // by place catches each new game. From a and b the changes are c, then a, b and c again, which
    // also takes the package past its end once.
    for (size_t k = 0; k < now.size(); ++k)
      if (now[k] != before[k]) seen.push_back(now[k]);
    before = now;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"com.qev.c", "com.qev.a", "com.qev.b", "com.qev.c"}));
  for (const RectTransform* item : strip->items_to_move)
    EXPECT_LE(item->worldRect().xMin(), strip->mask->worldRect().xMax()) << "every item overlaps or waits left";
}

TEST_F(PromoStripTest, ASwipeSpeedsTheStripUpOrReversesItAndItEasesBackToItsCruise) {
  Package({"com.qev.a", "com.qev.b"});
  Build<QEV::Linker::MovableIcon>(MovableObject::Directions::Horizontal, {300, 100}, {100, 100});
  World::Step(kFrame);
  const engine::Rect area = panel->scroller->worldRect();
  const engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};

  // Each pointer action gets a World step of its own, so that the press, the move and the release
  // are handled in separate frames.
  engine::Pointer::Press(centre);
  World::Step(kFrame);
  engine::Pointer::Move({centre.x, centre.y + 10});
  World::Step(kFrame);
  EXPECT_FLOAT_EQ(panel->my_time_scale, 1) << "within the threshold";
  // 60 above: 1 + 60 / 20 x 1.5; the push ends the touch's hold, so the
  // same frame already eases it by the inertia's share of the way back.
  const auto eased = [](float v) { return v + (1 - v) * kFrame * 0.3f; };
  engine::Pointer::Move({centre.x, centre.y + 60});
  World::Step(kFrame);
  // The share is 0.3 / 60 = 0.005 of the way back to 1: 5.5 - 4.5 x 0.005 = 5.4775.
  EXPECT_FLOAT_EQ(panel->my_time_scale, eased(5.5f));
  engine::Pointer::Move({centre.x, centre.y + 200});
  World::Step(kFrame);
  // The further 140 units add no push. The scale just eases once more, from 5.4775 to about 5.455.
  EXPECT_FLOAT_EQ(panel->my_time_scale, eased(eased(5.5f))) << "one push per touch";
  engine::Pointer::Release();
  World::Step(kFrame);
  float last = panel->my_time_scale;
  int frames = 0;
  // The loop compares exactly, so the easing has to land on 1 and not merely come near it, within
  // 3600 frames or one minute. Every step on the way must lower the scale.
  for (; frames < 60 * 60 && panel->my_time_scale != 1; ++frames) {
    World::Step(kFrame);
    EXPECT_LT(panel->my_time_scale, last);
    last = panel->my_time_scale;
  }
  EXPECT_EQ(panel->my_time_scale, 1);
  // saved_speed is the distance for one frame, not for a second: at scale 1 it is 25 / 60.
  EXPECT_FLOAT_EQ(panel->saved_speed, 25 * kFrame);

  // By the same formula 400 down is a push of -400 / 20 x 1.5 = -30, far past the limit of -10.
  // The second swipe shows that pushes don't add up beyond it.
  for (int swipe = 0; swipe < 2; ++swipe) {
    engine::Pointer::Press(centre);
    World::Step(kFrame);
    engine::Pointer::Move({centre.x, centre.y - 400});
    World::Step(kFrame);
    engine::Pointer::Release();
    World::Step(kFrame);
  }
  // The push frame and the release frame each ease the scale towards -1: -10 becomes -9.955 and
  // then about -9.910, which is still within -9.9.
  EXPECT_LE(panel->my_time_scale, -9.9f);
  EXPECT_GE(panel->my_time_scale, -10.0f);
  for (int i = 0; i < 60 * 60 && panel->my_time_scale != -1; ++i) World::Step(kFrame);
  EXPECT_EQ(panel->my_time_scale, -1) << "back to cruising, backwards";
  EXPECT_LT(panel->saved_speed, 0);
}

TEST_F(PromoStripTest, AnIconTapOpensItsStorePageWithCampaignDataAndLogsPromo) {
  std::vector<std::string> events;
  QEV::AnalyticsManager::OnLogEvent() += [&](const std::string& name, const QEV::AnalyticsFields* fields) {
    // Other events may be logged through the same manager, so the count below is kept to "Promo".
    if (name == "Promo") events.push_back(QEV::AnalyticsManager::ConvertFieldsToString(fields));
  };
  Package({"com.qev.bus", "not/a store alias?"});
  auto* strip = Build<QEV::Linker::MovableIcon>(MovableObject::Directions::Horizontal, {300, 100}, {100, 100});
  World::Step(kFrame);
  ASSERT_EQ(strip->icons.size(), 2u);
  strip->icons[0]->gameObject().GetComponent<engine::Button>()->Press();
  // The referrer is percent-encoded (%3D for =, %26 for &), so the whole campaign string stays a
  // single parameter of the market link.
  EXPECT_EQ(Application::lastOpenedURL(),
            "market://details?id=com.qev.bus&referrer=utm_source%3DPromoBox%26utm_medium%3Dqev_referral"
            "%26utm_campaign%3Dcom.qev.ollop");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("MainMenu:com.qev.bus"), std::string::npos) << events[0];
  EXPECT_NE(events[0].find("Platform:Android"), std::string::npos) << events[0];

  // Server aliases that are no store alias open nothing; the rule is the
  // chest cards' rule.
  Application::OpenURL("about:blank");
  // about:blank is the marker: if the press opened anything, the last URL would differ.
  strip->icons[1]->gameObject().GetComponent<engine::Button>()->Press();
  EXPECT_EQ(Application::lastOpenedURL(), "about:blank");
  // The alias is changed on the button itself, so the press must check what the button holds at
  // that moment. A leading dot leaves the first part of the name empty.
  strip->icons[1]->app_alias = ".qev.bus";
  strip->icons[1]->gameObject().GetComponent<engine::Button>()->Press();
  EXPECT_EQ(Application::lastOpenedURL(), "about:blank");
  // Refused taps log nothing either; the one event is from the first icon.
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(PromoStripTest, ADesktopBuildHasNoStrip) {
  // Must come before Build, since SetUp has already chosen Android.
  Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  Package({"com.qev.bus"});
  Build<QEV::Linker::MovableIcon>(MovableObject::Directions::Horizontal, {300, 100}, {100, 100});
  World::Step(kFrame);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FALSE(panel->is_active);
}

TEST_F(PromoStripTest, ARotatableTurnsAtTheHandedOutSpeed) {
  SceneObject* wheel = SceneObject::CreateUI("Wheel");
  auto* rotatable = wheel->AddComponent<PromoPlugin::Linker::RotatableObject>();
  rotatable->acceleration = 2;
  rotatable->SetSpeed(1.5f);
  World::Step(kFrame);
  World::Step(kFrame);
  // Each frame turns it by speed x acceleration = 1.5 x 2 = 3 degrees, so two frames give 6. The
  // frame time plays no part; scaled by it, the angle would be 0.1.
  EXPECT_FLOAT_EQ(wheel->transform().localEulerAngles().z, 6);
}

}  // namespace
