#pragma once
// Sprites by resource path, from the sprite catalogue, the data resource
// "Sprites":
//   {"pixelsPerUnit": 100,
//    "sprites": {
//      "<resource path>": {"size": [w, h] | "units": [w, h], "color": "#rrggbb[aa]" | [r, g, b, a],
//                          "pivot": [x, y], "pixelsPerUnit": n},
//      "<resource path>": {"png": "<PNG file under the resource folder>", "pivot": [x, y]}}}
// A flat entry is placeholder art: a rectangle of `size` pixels (or `units`
// world units at the entry's pixels per unit) of one colour, drawn as a flat
// rectangle. A "png" entry takes its pixels and size from the file. Pivots
// default to the centre (0.5, 0.5), colours to white, pixels per unit to the
// catalogue's (100 when not given). The sprite's name is the path's last
// segment. The catalogue is read once, on first use.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteCatalogue {
 public:
  SpriteCatalogue() = delete;
  static constexpr const char* catalogue_path = "Sprites";

  // The sprite at a catalogue path: the same object on every call while it
  // lives. Null for a path the catalogue lacks (the caller logs in its own
  // words), and null with a log line for a broken entry, a PNG that is
  // missing or does not decode, or a malformed catalogue.
  static Ref<Sprite> Load(const std::string& path);
  // Every catalogued path, in path order.
  static std::vector<std::string> Paths();
};

}  // namespace engine
