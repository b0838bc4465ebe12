#pragma once
// Draws a mesh that another component (a skeleton's attachments) builds. The
// software renderer does not draw meshes; the renderer carries the sorting
// fields and the material property overrides that effects set on it.
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
 public:
  // Copies the renderer's overrides into `block` (emptied first).
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = properties_; }
  // Replaces the renderer's overrides by a copy of `block`.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { properties_ = block; }
  bool HasPropertyBlock() const { return !properties_.isEmpty(); }

 private:
  MaterialPropertyBlock properties_;
};

}  // namespace engine
