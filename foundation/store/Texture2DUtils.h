#pragma once
// Textures and sprites from encoded images, and the on-device cache of promo
// icons (one PNG file per app alias, see ConstSettings::GetStorageIconPath).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace QEV {

class Texture2DUtils {
 public:
  Texture2DUtils() = delete;

  // The largest side of an icon, downloaded or cached, in pixels: an icon is
  // shown small, and a 277 KB file may state 8192 x 8192 (256 MiB decoded).
  static constexpr int kMaxIconSide = 1024;

  // A texture of the PNG or JPEG image in `data`, trilinear, without mipmaps.
  // Null when the data does not decode: a broken image never passes for one.
  static engine::Ref<engine::Texture2D> Create(std::span<const uint8_t> data,
                                               engine::TextureFormat format = engine::TextureFormat::RGBA32);
  // Create for an icon: null, with a warning naming `alias`, when the image's
  // header states a side over kMaxIconSide; such an image is not decoded.
  static engine::Ref<engine::Texture2D> CreateIcon(std::span<const uint8_t> data, const std::string& alias);
  // The image file at `path` as a texture. False and null when there is no
  // file, it does not decode or its header states a side over `maxSide`; a
  // read error is logged with "Read texture".
  static bool TryLoad(const std::string& path, engine::Ref<engine::Texture2D>& texture,
                      int maxSide = engine::image::kMaxSide);
  // A sprite over the whole texture of the file, pivot at its centre. A file
  // that does not load is logged, deleted (so the caller downloads it again)
  // and gives false and null.
  static bool TryLoadSprite(const std::string& path, engine::Ref<engine::Sprite>& sprite,
                            int maxSide = engine::image::kMaxSide);
  // Throws ArgumentNullException for a dead texture.
  static std::vector<uint8_t> EncodeToPNG(engine::Ref<engine::Texture2D> texture);
  // Writes the icon as the alias's cache file; errors are logged with "Save Icon.".
  static void CacheLikeIconFor(const std::string& alias, engine::Ref<engine::Texture2D> icon);
  // The alias's cached icon; one over kMaxIconSide counts as corrupt.
  static bool TryLoadIconFor(const std::string& alias, engine::Ref<engine::Sprite>& sprite);
};

}  // namespace QEV
