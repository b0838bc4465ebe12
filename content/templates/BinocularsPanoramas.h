#pragma once
// The binoculars panoramas, one template each: a backdrop 40 by 22 units
// with its four border points, the things to find (each with a radar dot on
// its first child, "Center") and the scenery animals. Built at the origin;
// the level parks the ones not in play.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content::templates {

inline constexpr const char* kBinocularsMeadow = "Binoculars/Meadow";
inline constexpr const char* kBinocularsForest = "Binoculars/Forest";
inline constexpr const char* kBinocularsLake = "Binoculars/Lake";
// Half the backdrop: the border points sit on its edges.
inline constexpr engine::Vector2 kPanoramaHalfSize{20, 11};
inline constexpr float kPanningSpeed = 4;

struct BinocularsThing {
  std::string name;
  // Place on the panorama.
  engine::Vector2 at;
  std::string phrase;
  // Empty: a still thing; else the skeleton it animates when found.
  std::string skeleton;
};

// The things of a panorama template, in hierarchy order (empty for an
// unknown name).
const std::vector<BinocularsThing>& BinocularsThings(const std::string& panorama);

}  // namespace content::templates
