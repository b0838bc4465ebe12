#pragma once
// The photo-hunt levels, one template each: a backdrop with the things to
// photograph on it (each a sprite with a box collider and a PhotoObject;
// some walk a path, some drift through waypoints) and the level's tasks, one
// a thing: its own sprite (whose box is its collider) as the task picture and two finished photos. Built
// at the origin, inactive; the photo manager activates its copy.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content::templates {

inline constexpr const char* kPhotoFees = "Photo/Fees";
inline constexpr const char* kPhotoLandscape = "Photo/Landscape";
inline constexpr const char* kPhotoLandscapeTwo = "Photo/LandscapeTwo";
inline constexpr const char* kPhotoLandscapeTree = "Photo/LandscapeTree";

// Where the sprites of a thing named N are: the thing and its task picture,
// then its two photos.
inline constexpr const char* kPhotoSprites = "Sprites/Photo/";
inline constexpr const char* kPhotoShots = "Sprites/Photo/Shots/";

struct PhotoThing {
  enum class Kind { Still, Walker, Drifter };
  std::string name;
  // Where it stands; a walker walks from here to `to` and back, a drifter
  // floats between here and `to`.
  engine::Vector2 at;
  Kind kind = Kind::Still;
  engine::Vector2 to{};
};

struct PhotoLevelLayout {
  std::string backdrop;
  // Half the backdrop; a landscape wider than the screen is panned over.
  engine::Vector2 halfSize;
  int photosToWin = 1;
  std::vector<PhotoThing> things;
};

// The layout of a level template; null for an unknown name.
const PhotoLevelLayout* PhotoLevelLayoutOf(const std::string& level);

}  // namespace content::templates
