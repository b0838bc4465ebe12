/*
 * Converts between alignment settings and world positions, using the camera's position as the
 * centre and the corners of what it sees as the edges. SetAlignment applies CalculatePosition
 * once, from Awake or Start. CalculateOffsetForPosition is the inverse, and GetRelativePosition
 * uses it to express the object's present place as fractions. The two switch pairs mirror each
 * other, so a changed case in one needs the same change in the other.
 */
#include "framework/ui/Alignment.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/objects/Transform.h"
#include "framework/ui/GetScreen.h"

namespace QEV {
namespace {

void NoCamera() { engine::Log::Error("Alignment: no camera was found"); }

}  // namespace

engine::Vector3 Alignment::CalculatePosition(engine::Vector3 current, const engine::Camera* camera, hAlignment h,
                                             vAlignment v, float x_offset, float y_offset) {
  if (!camera) {
    NoCamera();
    return current;
  }
  const engine::Vector3 centre = camera->transform().position();
  const engine::Vector3 min = GetScreen::MinWorld(camera);
  const engine::Vector3 max = GetScreen::MaxWorld(camera);
  // Starting from `current` is what keeps z and any axis set to none.
  engine::Vector3 out = current;
  switch (h) {
    case hAlignment::left: out.x = min.x + x_offset; break;
    case hAlignment::center: out.x = centre.x + x_offset; break;
    case hAlignment::right: out.x = max.x + x_offset; break;
    // With the centre at 2 and the right edge at 10 the half width is 8, so an offset of 0.5 gives
    // 2 + 8 * 0.5 = 6. fabs leaves the side to the offset's sign alone.
    case hAlignment::centerRelative: out.x = centre.x + std::fabs(max.x - centre.x) * x_offset; break;
    case hAlignment::none: break;
  }
  switch (v) {
    case vAlignment::top: out.y = max.y + y_offset; break;
    case vAlignment::center: out.y = centre.y + y_offset; break;
    case vAlignment::bottom: out.y = min.y + y_offset; break;
    case vAlignment::centerRelative: out.y = centre.y + std::fabs(max.y - centre.y) * y_offset; break;
    case vAlignment::none: break;
  }
  return out;
}

engine::Vector2 Alignment::CalculateOffsetForPosition(engine::Vector3 position, const engine::Camera* camera,
                                                      hAlignment h, vAlignment v) {
  if (!camera) {
    NoCamera();
    return {};
  }
  const engine::Vector3 centre = camera->transform().position();
  const engine::Vector3 min = GetScreen::MinWorld(camera);
  const engine::Vector3 max = GetScreen::MaxWorld(camera);
  // A camera that sees no width has no relative offset.
  auto relative = [](float value, float mid, float edge) {
    // The inverse of the centerRelative case above: with the centre at 2 and the edge at 10,
    // position 6 gives (6 - 2) / 8 = 0.5.
    const float half = std::fabs(edge - mid);
    return half == 0 ? 0.0f : (value - mid) / half;
  };
  engine::Vector2 out;
  switch (h) {
    case hAlignment::left: out.x = position.x - min.x; break;
    case hAlignment::center: out.x = position.x - centre.x; break;
    // Negative for a point inside the view: x = 7 with the edge at 10 gives -3, which
    // CalculatePosition adds back to 10.
    case hAlignment::right: out.x = position.x - max.x; break;
    case hAlignment::centerRelative: out.x = relative(position.x, centre.x, max.x); break;
    case hAlignment::none: break;
  }
  switch (v) {
    case vAlignment::top: out.y = position.y - max.y; break;
    case vAlignment::center: out.y = position.y - centre.y; break;
    case vAlignment::bottom: out.y = position.y - min.y; break;
    case vAlignment::centerRelative: out.y = relative(position.y, centre.y, max.y); break;
    case vAlignment::none: break;
  }
  return out;
}

void Alignment::SetAlignment() {
  const engine::Camera* camera = GetScreen::FindCamera();
  if (!camera) {
    NoCamera();
    return;
  }
  // While `relative` is set, hAlign and vAlign are ignored, so even an axis set to none is moved.
  const hAlignment h = relative ? hAlignment::centerRelative : hAlign;
  const vAlignment v = relative ? vAlignment::centerRelative : vAlign;
  transform().SetPosition(CalculatePosition(transform().position(), camera, h, v, xOffset, yOffset));
}

void Alignment::GetRelativePosition() {
  const engine::Camera* camera = GetScreen::FindCamera();
  if (!camera) {
    NoCamera();
    return;
  }
  // The offsets are fractions only when measured as centerRelative; measured
  // for another alignment they are world units and would move the object.
  const engine::Vector2 offsets = CalculateOffsetForPosition(transform().position(), camera,
                                                             hAlignment::centerRelative, vAlignment::centerRelative);
  // `relative` needs no change here: with either value SetAlignment now uses centerRelative on
  // both axes.
  hAlign = hAlignment::centerRelative;
  vAlign = vAlignment::centerRelative;
  xOffset = offsets.x;
  yOffset = offsets.y;
}

void Alignment::Awake() {
  // Awake and Start test the flag in opposite senses, so one of them places the object. Changing
  // awakeApply between the two calls would place it twice or not at all.
  if (awakeApply) SetAlignment();
}

void Alignment::Start() {
  if (!awakeApply) SetAlignment();
}

}  // namespace QEV
