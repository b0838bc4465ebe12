// The promo strip along the main menu's top edge: hidden until a package of
// icons is ready, then scrolling icons a child can tap for the game's store
// page; a desktop build has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "foundation/store/MakerServers.h"
#include "promotion/promo/PromoButton.h"
#include "promotion/promo/PromoModule.h"
#include "promotion/promo/PromoUI.h"
#include "support/LoopbackServer.h"
#include "support/PlayerBoot.h"
#include "support/TempDataDir.h"

namespace contenttest {
namespace {

using engine::Application;
using engine::SceneObject;
using PromoPlugin::PromoModule;

// The same test runs once as Android and once as a Linux desktop build. SetUp points the servers
// at the loopback and sets the platform before booting to the main menu; ReadyPackage then plays
// the part of a finished download by filling the module's promo set and raising its event. On
// Android the strip must answer by showing its mask with icons that can be tapped, while on the
// desktop the panel must stay off even though a package is ready.
class MainMenuPromoStripTest : public testing::TestWithParam<engine::RuntimePlatform> {
 protected:
  void SetUp() override {
    // The promotion server is a loopback stand-in that has no promo set.
    server.Start();
    QEV::MakerServers::PointAllAt(server.url(""));
    Application::SetPlatform(GetParam());
    Application::SetIdentifier("com.qev.ollop");
    BootAsThePlayer();
    StepUntilSwitched();
    // 90 frames, a second and a half, let the main menu settle after the switch.
    for (int i = 0; i < 90; ++i) engine::World::Step(1.0f / 60);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
  }

  // The event is raised only after both items are in the set, so whoever listens finds the package
  // complete. The order counts too: the test expects the first item, com.qev.bus, as the first
  // icon in the strip.
  static void ReadyPackage() {
    for (const char* alias : {"com.qev.bus", "com.qev.farm"}) {
      auto item = std::make_shared<PromoPlugin::PromoItem>();
      item->app_alias = alias;
      item->icon_sprite = engine::Sprite::Create(engine::Texture2D::CreateFlat(8, 8, {30, 90, 200, 255}),
                                                 {0, 0, 8, 8}, {0.5f, 0.5f});
      PromoModule::promo_set.push_back(item);
    }
    PromoModule::OnPackageReceived().Invoke();
  }

  testsupport::TempDataDir data;
  testsupport::LoopbackServer server;
};

TEST_P(MainMenuPromoStripTest, IconsAppearOnceReadyAndATapOpensTheirStorePage) {
  engine::Transform* panelAt = SceneObject::Find("Canvas")->transform().Find("PromoPanel");
  ASSERT_NE(panelAt, nullptr);
  SceneObject* panel = &panelAt->gameObject();
  // The desktop case ends here, before the checks on the mask, which apply to the Android strip
  // only.
  if (GetParam() != engine::RuntimePlatform::Android) {
    ReadyPackage();
    engine::World::Step(1.0f / 60);
    EXPECT_FALSE(panel->activeSelf()) << "no strip off the mobile platforms";
    return;
  }
  ASSERT_NE(panelAt->Find("PromoMask"), nullptr);
  SceneObject* mask = &panelAt->Find("PromoMask")->gameObject();
  // On Android the mask is what hides the icons, so it is the mask that is checked before and
  // after the package arrives.
  EXPECT_FALSE(mask->activeSelf()) << "hidden until icons are ready";

  ReadyPackage();
  engine::World::Step(1.0f / 60);
  ASSERT_TRUE(mask->activeSelf());
  auto* icon = mask->GetComponentInChildren<PromoPlugin::PromoButton>();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->app_alias, "com.qev.bus");

  const engine::Rect area = mask->rectTransform()->worldRect();
  const engine::Rect r = icon->gameObject().rectTransform()->worldRect();
  // The icons scroll, so an icon's centre may lie outside the visible strip. The tap is kept one
  // pixel inside the mask: with a mask from 100 to 500 and a centre at 520 it lands on 499.
  const float x = std::clamp(r.x + r.width / 2, area.x + 1, area.xMax() - 1);
  engine::Pointer::Tap({x, area.y + area.height / 2});
  engine::World::Step(1.0f / 60);
  engine::World::Step(1.0f / 60);
  // rfind from position 0 tests whether the link starts with this text. Only the part shared by
  // both aliases is compared, since the strip moves and the tap may meet either icon.
  EXPECT_EQ(Application::lastOpenedURL().rfind("market://details?id=com.qev.", 0), 0u)
      << Application::lastOpenedURL();
}

// The platform's name becomes the suffix of the test's name, so a failure tells which build it
// came from.
INSTANTIATE_TEST_SUITE_P(Platforms, MainMenuPromoStripTest,
                         testing::Values(engine::RuntimePlatform::Android, engine::RuntimePlatform::LinuxPlayer),
                         [](const auto& platform) { return std::string(engine::ToString(platform.param)); });

}  // namespace
}  // namespace contenttest
