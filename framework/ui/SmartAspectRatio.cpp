/*
 * Fits an orthographic camera's size to the screen when the component awakes. Awake compares the
 * screen's ratio with the design ratio, picks an entry from aspects and passes its type to
 * SizeForAspect as the fraction.
 */
#include "framework/ui/SmartAspectRatio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/render/Camera.h"

namespace QEV {
namespace {

// Equal up to float noise, relative to the larger value.
bool Approximately(float a, float b) {
  // The second bound keeps the tolerance above zero when both values are at or near 0.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
}

}  // namespace

// Fraction 0 leaves the size alone, and 2 keeps the visible width: size 5, design 1.5 and aspect
// 1.2 give 6.25, and 6.25 × 1.2 equals 5 × 1.5. Values between blend the two.
float SmartAspectRatio::SizeForAspect(float size, float aspect, float fraction, float defaultAspect) {
  return size * defaultAspect / ((defaultAspect - aspect) * (1 - fraction / 2) + aspect);
}

void SmartAspectRatio::Awake() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float x = static_cast<float>(defaultAspectX);
  const float y = static_cast<float>(defaultAspectY);
  const bool landscape = h < w;
  const float design = landscape ? x / y : y / x;
  const float ratio = landscape ? w / h : h / w;
  if (Approximately(ratio, design)) return;

  // Two decimals, halves to the even neighbour (the default rounding mode).
  const float rounded = std::nearbyint(ratio * 100) / 100;
  const Aspect* match = nullptr;
  for (const Aspect& entry : aspects) {
    // Entries are cut to two decimals while the screen's ratio is rounded: 16:9 becomes 1.77 here
    // and 1.78 there, so it still matches.
    const float cut = std::trunc(static_cast<float>(entry.x) / static_cast<float>(entry.y) * 100) / 100;
    // The first entry not above the screen's ratio wins, so the order of aspects matters.
    if (cut < rounded || Approximately(cut, rounded)) {
      match = &entry;
      break;
    }
  }
  // No match, or a type of 0, leaves the camera as it is.
  if (match && match->type != 0) {
    if (engine::Camera* camera = GetComponent<engine::Camera>()) {
      camera->SetOrthographicSize(
          SizeForAspect(camera->orthographicSize(), camera->aspect(), match->type, design));
    } else {
      engine::Log::Error("SmartAspectRatio: no camera on \"" + gameObject().name() + "\"");
    }
  }
  engine::Destroy(this);
}

}  // namespace QEV
