#include "engine/render/Sprite.h"

#include "engine/core/Exception.h"

namespace engine {

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot) {
  if (!texture) throw ArgumentNullException("texture");
  const auto width = static_cast<float>(texture->width());
  const auto height = static_cast<float>(texture->height());
  if (!(rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 && rect.xMax() <= width &&
        rect.yMax() <= height))
    throw ArgumentException("the rectangle must lie inside the texture", "rect");
  Sprite* sprite = Object::New<Sprite>(texture, rect, pivot);
  sprite->SetName(texture->name());
  return sprite;
}

}  // namespace engine
