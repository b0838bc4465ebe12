/*
 * Estimates the pixel rectangle of a banner on a screen, working from a small table of reference
 * screens. A request picks the table entry nearest in aspect ratio, scales the banner by that
 * entry's factors, then places the result at the requested position. Overloads without a width and
 * height read the current screen and pass it to the ones that take them, so all the arithmetic
 * sits in the latter. These calls change no state; the table is their shared input.
 */
#include "ads/mediation/EditorBannerUtils.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace QEV::ADS::Core {

EditorBannerUtils::BannerProp::BannerProp(float x, float y, float banner_width)
    : resolution_x(x), resolution_y(y), aspect(x / y), banner_scale(banner_width / 320.0f) {}

// Comparing the longer sides lets a portrait screen be measured against a landscape table entry
// without swapping axes.
float EditorBannerUtils::BannerProp::GetScreenScale(float width, float height) const {
  return std::max(width, height) / std::max(resolution_x, resolution_y);
}

// Fixed sizes are multiplied by both scales: on a 1600 x 960 screen the 800 x 480 entry gives 2 *
// 1.5 = 3, so 320 x 50 becomes 960 x 150. Adaptive and smart banners take the full width and scale
// only their height.
engine::Vector2 EditorBannerUtils::BannerProp::GetAdSizeOnScreen(AdSize size, float width, float height) const {
  const float s = GetScreenScale(width, height) * banner_scale;
  if (size == AdSize::Adaptive_banner) return {width, 50.0f * s};
  if (size == AdSize::Smart_banner || size == AdSize(0, 0)) return {width, 40.0f * s};
  return {static_cast<float>(size.w) * s, static_cast<float>(size.h) * s};
}

// Entries must stay in ascending aspect, here about 1.33, 1.67, 1.78, 2.0 and 2.06, because
// GetBannerProp stops at the first one not below the request.
EditorBannerUtils::EditorBannerUtils()
    : banner_aspects{{2048, 1536, 640}, {800, 480, 480}, {1920, 1080, 960 * 1.1f}, {1280, 640, 640},
                     {1110, 540, 480 * 1.1f}} {}

// For 1.7 the scan stops at 1.78, then picks 1.67 as the closer neighbour; a tie goes to the
// larger aspect. The pointer refers into banner_aspects, so changing that vector can invalidate
// it.
const EditorBannerUtils::BannerProp* EditorBannerUtils::GetBannerProp(float aspect) const {
  if (banner_aspects.empty()) return nullptr;
  for (size_t i = 0; i < banner_aspects.size(); ++i) {
    if (banner_aspects[i].aspect < aspect) continue;
    if (i == 0) return &banner_aspects[0];
    const BannerProp& before = banner_aspects[i - 1];
    const BannerProp& after = banner_aspects[i];
    return (aspect - before.aspect < after.aspect - aspect) ? &before : &after;
  }
  return &banner_aspects.back();
}

engine::Vector2 EditorBannerUtils::GetAdSizeForScreen(AdSize size, float width, float height) const {
  const float shorter = std::min(width, height);
  // Guards the division below against a zero side.
  if (shorter <= 0) return {};
  const BannerProp* prop = GetBannerProp(std::max(width, height) / shorter);
  return prop ? prop->GetAdSizeOnScreen(size, width, height) : engine::Vector2{};
}

engine::Vector2 EditorBannerUtils::GetAdSizeForCurrentScreen(AdSize size) const {
  return GetAdSizeForScreen(size, static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height()));
}

engine::Vector2 EditorBannerUtils::GetBannerTopLeftCorner(AdPosition position, engine::Vector2 size_px) const {
  return GetBannerTopLeftCorner(position, size_px, static_cast<float>(engine::Screen::width()),
                                static_cast<float>(engine::Screen::height()));
}

engine::Vector2 EditorBannerUtils::GetBannerTopLeftCorner(AdPosition position, engine::Vector2 size_px, float width,
                                                          float height) const {
  float x = 0;
  float y = 0;
  switch (position) {
    case AdPosition::Top_Centered:
    case AdPosition::Bottom_Centered:
      x = (width - size_px.x) / 2;
      break;
    case AdPosition::Top_Right:
    case AdPosition::Bottom_Right:
      x = width - size_px.x;
      break;
    case AdPosition::Top_Left:
    case AdPosition::Bottom_Left:
      break;
    default:
      return {0, 0};
  }
  // The y axis runs downwards, so top positions keep 0.
  if (position == AdPosition::Bottom_Centered || position == AdPosition::Bottom_Left ||
      position == AdPosition::Bottom_Right)
    y = height - size_px.y;
  return {x, y};
}

EditorBannerUtils::Rect EditorBannerUtils::GetBannerRect(AdSize size, AdPosition position, float aspect) const {
  return GetBannerRect(size, position, aspect, static_cast<float>(engine::Screen::width()),
                       static_cast<float>(engine::Screen::height()));
}

EditorBannerUtils::Rect EditorBannerUtils::GetBannerRect(AdSize size, AdPosition position, float aspect,
                                                         float width, float height) const {
  engine::Vector2 px;
  if (aspect == 0) {
    px = GetAdSizeForScreen(size, width, height);
  } else if (const BannerProp* prop = GetBannerProp(aspect)) {
    px = prop->GetAdSizeOnScreen(size, width, height);
  }
  const engine::Vector2 corner = GetBannerTopLeftCorner(position, px, width, height);
  return {corner.x, corner.y, px.x, px.y};
}

}  // namespace QEV::ADS::Core
