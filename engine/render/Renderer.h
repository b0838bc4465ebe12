#pragma once
// The base of components that draw in the world: a named sorting layer, an
// order inside it, and the world box they cover.
#include <string>

#include "engine/objects/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

class Renderer : public Component {
 public:
  // A name of the project's sorting layers (SortingLayer); a name that is not
  // one draws on "Default".
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  // Higher orders draw over lower ones of the same layer.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Drawn at all: active in the hierarchy and enabled.
  bool isVisible() const { return isActiveAndEnabled(); }
  // The world box it covers; empty at the object's position when it has
  // nothing to draw.
  virtual Bounds bounds() const;

 protected:
  Renderer() = default;

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
};

}  // namespace engine
