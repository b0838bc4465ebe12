/*
 * Supplies the fallback box: zero-sized, at the transform's position.
 */
#include "engine/render/Renderer.h"

#include "engine/objects/Transform.h"

namespace engine {

Bounds Renderer::bounds() const { return {transform().position(), {}}; }

}  // namespace engine
