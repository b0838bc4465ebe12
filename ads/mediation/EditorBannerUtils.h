#pragma once
// Where and how large a banner would appear on a device screen, from a table
// of typical screens and the banner width each shows.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdSize.h"

namespace QEV::ADS::Core {

class EditorBannerUtils {
 public:
  struct BannerProp {
    float resolution_x = 0;
    float resolution_y = 0;
    float aspect = 0;
    float banner_scale = 0;
    BannerProp(float x, float y, float banner_width);
    // The longer screen side over the longer side of this screen.
    float GetScreenScale(float width, float height) const;
    engine::Vector2 GetAdSizeOnScreen(AdSize size, float width, float height) const;
  };

  // A rectangle in screen pixels with the origin at the top left.
  using Rect = engine::Rect;

  EditorBannerUtils();

  std::vector<BannerProp> banner_aspects;

  // The nearest table screen for the aspect (longer side over shorter).
  const BannerProp* GetBannerProp(float aspect) const;
  engine::Vector2 GetAdSizeForScreen(AdSize size, float width, float height) const;
  engine::Vector2 GetAdSizeForCurrentScreen(AdSize size) const;
  engine::Vector2 GetBannerTopLeftCorner(AdPosition position, engine::Vector2 size_px) const;
  engine::Vector2 GetBannerTopLeftCorner(AdPosition position, engine::Vector2 size_px, float width,
                                         float height) const;
  // With aspect 0 the size for the current screen, else the table screen of that aspect.
  Rect GetBannerRect(AdSize size, AdPosition position, float aspect = 0) const;
  Rect GetBannerRect(AdSize size, AdPosition position, float aspect, float width, float height) const;
};

}  // namespace QEV::ADS::Core
