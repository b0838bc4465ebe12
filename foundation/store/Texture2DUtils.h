#pragma once
// Textures and sprites from encoded images, and the on-device cache of promo
// icons (one PNG file per app alias, see ConstSettings::GetStorageIconPath).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace QEV {

class Texture2DUtils {
 public:
  Texture2DUtils() = delete;

  // A texture of the PNG or JPEG image in `data`, trilinear, without mipmaps.
  // Null when the data does not decode: a broken image never passes for one.
  static engine::Ref<engine::Texture2D> Create(std::span<const uint8_t> data,
                                               engine::TextureFormat format = engine::TextureFormat::RGBA32);
  // The image file at `path` as a texture. False and null when there is no
  // file or it does not decode; a read error is logged with "Read texture".
  static bool TryLoad(const std::string& path, engine::Ref<engine::Texture2D>& texture);
  // A sprite over the whole texture of the file, pivot at its centre. A file
  // that does not load is logged, deleted (so the caller downloads it again)
  // and gives false and null.
  static bool TryLoadSprite(const std::string& path, engine::Ref<engine::Sprite>& sprite);
  // Throws ArgumentNullException for a dead texture.
  static std::vector<uint8_t> EncodeToPNG(engine::Ref<engine::Texture2D> texture);
  // Writes the icon as the alias's cache file; errors are logged with "Save Icon.".
  static void CacheLikeIconFor(const std::string& alias, engine::Ref<engine::Texture2D> icon);
  static bool TryLoadIconFor(const std::string& alias, engine::Ref<engine::Sprite>& sprite);
};

}  // namespace QEV
