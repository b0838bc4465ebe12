#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/android/JavaRegistry.h"
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdSize.h"
#include "foundation/ads/AdType.h"

using QEV::AdPosition;
using QEV::AdSize;
using QEV::AdType;
using QEV::AdTypeFlags;

TEST(AdSize, TextFormNamesTheSpecialSizes) {
  struct Case {
    AdSize size;
    const char* text;
  };
  // A single negative side does not make a size special: (1, -1) still prints as plain numbers,
  // and so does (0, 0).
  for (const Case& c : {Case{AdSize::Smart_banner, "(Smart size)"}, Case{AdSize::Adaptive_banner, "(Adaptive size)"},
                        Case{AdSize::Standard_banner_320x50, "(320 : 50)"}, Case{AdSize(1, -1), "(1 : -1)"},
                        Case{AdSize(0, 0), "(0 : 0)"}}) {
    EXPECT_EQ(c.size.ToString(), c.text);
  }
}

TEST(AdSize, EqualityAndHashUseBothSides) {
  EXPECT_EQ(AdSize(320, 50), AdSize::Standard_banner_320x50);
  EXPECT_NE(AdSize(320, 50), AdSize(50, 320));
  EXPECT_NE(AdSize(320, 50), AdSize(320, 90));
  // Three values go in and two stay: the repeated 320 by 50 collapses, while the swapped sides
  // count as another size.
  std::unordered_set<AdSize> sizes{AdSize(320, 50), AdSize(50, 320), AdSize(320, 50)};
  EXPECT_EQ(sizes.size(), 2u);
  EXPECT_EQ(AdSize(-1, 7).ToVector2(), (engine::Vector2{-1.0f, 7.0f}));
}

TEST(AdSize, PixelsComeFromTheDensityAndAZeroSizeAsksNobody) {
  engine::Screen::SetDpi(320);
  // At 320 dpi one density-independent pixel is 320 / 160 = 2 pixels, so 320 by 50 becomes 640 by
  // 100.
  EXPECT_EQ(AdSize(320, 50).ConvertToPixels(), (engine::Vector2{640, 100}));

  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  std::vector<float> asked;
  engine::android::JavaRegistry::Register("com.zavedivaza.utility.Utils")
      ->AddStaticMethod("convertDpToPixel", [&](const engine::android::Args& args) {
        asked.push_back(args.at(0).As<float>());
        return engine::android::Value(args.at(0).As<float>() * 3);
      });
  EXPECT_EQ(AdSize::ConvertToPixels(AdSize(0, 0)), (engine::Vector2{0, 0}));
  EXPECT_TRUE(asked.empty());
  // The shortcut needs both sides to be zero. With one zero side the plugin is asked for 0 as well
  // as 50, width first.
  EXPECT_EQ(AdSize::ConvertToPixels(AdSize(0, 50)), (engine::Vector2{0, 150}));
  EXPECT_EQ(asked, (std::vector<float>{0, 50}));
}

TEST(AdValues, NameTablesReadTheirStoredNames) {
  AdType type{};
  ASSERT_TRUE(QEV::EnumTryParse("Interstitial", type));
  EXPECT_EQ(type, AdType::Interstitial);
  EXPECT_EQ(QEV::EnumToString(AdType::None), "None");
  AdPosition position{};
  // Numeric text is accepted when it matches a member, as 9 does; 6 matches none and fails.
  ASSERT_TRUE(QEV::EnumTryParse("9", position));
  EXPECT_EQ(position, AdPosition::Undefined);
  EXPECT_FALSE(QEV::EnumTryParse("6", position));
  EXPECT_EQ(QEV::EnumToString(AdTypeFlags::Small | AdTypeFlags::Rewarded), "Small, Rewarded");
  EXPECT_EQ(QEV::EnumToString(AdTypeFlags::Everything), "Everything");
  EXPECT_TRUE(QEV::HasFlag(AdTypeFlags::Everything, AdTypeFlags::Native));
  // A combined flag counts as present only if all its bits are set, so Rewarded alone does not
  // satisfy Small | Rewarded.
  EXPECT_FALSE(QEV::HasFlag(AdTypeFlags::Rewarded, AdTypeFlags::Small | AdTypeFlags::Rewarded));
}
