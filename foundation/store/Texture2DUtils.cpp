/*
 * Turns encoded image bytes into textures and sprites, and keeps icons as PNG files in device
 * storage. Decoding happens in Create alone; the icon and file paths first compare the size stated
 * in the image header with a limit, so an oversized picture is turned away before its pixels are
 * unpacked. Standard exceptions from reading, deleting or saving a file are caught and logged, and
 * callers of the loaders see only false and null.
 */
#include "foundation/store/Texture2DUtils.h"

#include <optional>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Files.h"
#include "engine/render/ImageCodec.h"
#include "foundation/store/ConstSettings.h"
#include "foundation/utils/Utils.h"

namespace QEV {

using engine::Ref;
using engine::Sprite;
using engine::Texture2D;

Ref<Texture2D> Texture2DUtils::Create(std::span<const uint8_t> data, engine::TextureFormat format) {
  Ref<Texture2D> texture = Texture2D::Create(2, 2, format);
  if (!texture->LoadImage(data)) {
    // Destroyed here because the caller receives only null and would have no handle to free the
    // texture with.
    engine::DestroyImmediate(texture.get());
    return nullptr;
  }
  texture->SetFilterMode(engine::FilterMode::Trilinear);
  return texture;
}

namespace {

// Whether the image's header states no side over `maxSide` (data that is no
// image passes here and fails to decode).
bool WithinSide(std::span<const uint8_t> data, int maxSide, std::optional<engine::image::Size>& size) {
  size = engine::image::ReadSize(data);
  // An unreadable header leaves `size` empty and passes, so callers may read `size` only after a
  // false result. The limit itself is allowed: with 1024, a 1024 x 1024 image passes and a 1025 x
  // 10 one does not.
  return !size || (size->width <= maxSide && size->height <= maxSide);
}

}  // namespace

Ref<Texture2D> Texture2DUtils::CreateIcon(std::span<const uint8_t> data, const std::string& alias) {
  std::optional<engine::image::Size> size;
  if (!WithinSide(data, kMaxIconSide, size)) {
    const std::string side = std::to_string(kMaxIconSide);
    engine::Log::Warning("Texture2DUtils: the icon of " + alias + " states " + std::to_string(size->width) + "x" +
                         std::to_string(size->height) + " pixels, more than " + side + "x" + side +
                         "; it is refused undecoded");
    return nullptr;
  }
  return Create(data);
}

bool Texture2DUtils::TryLoad(const std::string& path, Ref<Texture2D>& texture, int maxSide) {
  texture = nullptr;
  if (!engine::Files::Exists(path)) return false;
  try {
    // No larger file can hold an image the decoder accepts.
    const auto bytes = engine::Files::ReadAllBytes(path, engine::image::kMaxEncodedBytes);
    std::optional<engine::image::Size> size;
    // An image over the limit throws nothing and logs nothing here; `texture` just stays null and
    // the result is false.
    if (WithinSide(bytes, maxSide, size)) texture = Create(bytes);
  } catch (const std::exception& e) {
    Utils::LogException(e, "Read texture");
    texture = nullptr;
  }
  return static_cast<bool>(texture);
}

bool Texture2DUtils::TryLoadSprite(const std::string& path, Ref<Sprite>& sprite, int maxSide) {
  sprite = nullptr;
  // TryLoad gives the same false for a missing file as for a broken one, so this check keeps a
  // missing file from being logged and deleted as corrupt.
  if (!engine::Files::Exists(path)) return false;
  Ref<Texture2D> texture;
  if (TryLoad(path, texture, maxSide)) {
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite = Sprite::Create(texture, whole, {0.5f, 0.5f});
    return true;
  }
  engine::Log::Error("Can't read content at " + path);
  try {
    // The reason for the failure is not known here, so a read error or a side over `maxSide` also
    // costs the file. Passing a smaller `maxSide` therefore removes larger images that would
    // decode.
    engine::Files::Delete(path);
  } catch (const std::exception& e) {
    Utils::LogException(e, "Delete corrupted cache");
  }
  return false;
}

std::vector<uint8_t> Texture2DUtils::EncodeToPNG(Ref<Texture2D> texture) {
  if (!texture) throw engine::ArgumentNullException("texture");
  return texture->EncodeToPNG();
}

void Texture2DUtils::CacheLikeIconFor(const std::string& alias, Ref<Texture2D> icon) {
  const std::string path = ConstSettings::GetStorageIconPath(alias);
  if (path.empty()) return;
  try {
    // EncodeToPNG throws for a null icon; inside the try, that is logged like a failed write.
    engine::Files::WriteAllBytes(path, EncodeToPNG(icon));
  } catch (const std::exception& e) {
    Utils::LogException(e, "Save Icon.");
  }
}

bool Texture2DUtils::TryLoadIconFor(const std::string& alias, Ref<Sprite>& sprite) {
  return TryLoadSprite(ConstSettings::GetStorageIconPath(alias), sprite, kMaxIconSide);
}

}  // namespace QEV
