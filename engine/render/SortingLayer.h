#pragma once
// The project's sorting layers: names in drawing order, "Default" first.
// Renderers on a later layer draw over those on an earlier one, whatever
// their order inside the layer.
//
// The list comes from the data resource "SortingLayers":
//   {"layers": ["Default", "Intermediate", "UI", "Foreground"]}
// read on first use. Without the file the project has only "Default"; a
// malformed file is logged and gives only "Default"; a list without "Default"
// first gets it put first.
#include <string>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  SortingLayer() = delete;
  static constexpr const char* catalogue_path = "SortingLayers";
  static constexpr const char* kDefault = "Default";

  // The layer names in drawing order.
  static const std::vector<std::string>& layers();
  // Replaces the list (the same "Default" rule); for tools and tests.
  static void SetLayers(std::vector<std::string> names);
  // The place of a layer in the drawing order (0 for "Default"); -1 for a
  // name that is not a layer.
  static int GetLayerValueFromName(const std::string& name);
};

}  // namespace engine
