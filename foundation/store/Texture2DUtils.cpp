#include "foundation/store/Texture2DUtils.h"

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
    engine::DestroyImmediate(texture.get());
    return nullptr;
  }
  texture->SetFilterMode(engine::FilterMode::Trilinear);
  return texture;
}

bool Texture2DUtils::TryLoad(const std::string& path, Ref<Texture2D>& texture) {
  texture = nullptr;
  if (!engine::Files::Exists(path)) return false;
  try {
    // No larger file can hold an image the decoder accepts.
    const auto bytes = engine::Files::ReadAllBytes(path, engine::image::kMaxEncodedBytes);
    texture = Create(bytes);
  } catch (const std::exception& e) {
    Utils::LogException(e, "Read texture");
    texture = nullptr;
  }
  return static_cast<bool>(texture);
}

bool Texture2DUtils::TryLoadSprite(const std::string& path, Ref<Sprite>& sprite) {
  sprite = nullptr;
  if (!engine::Files::Exists(path)) return false;
  Ref<Texture2D> texture;
  if (TryLoad(path, texture)) {
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite = Sprite::Create(texture, whole, {0.5f, 0.5f});
    return true;
  }
  engine::Log::Error("Can't read content at " + path);
  try {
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
    engine::Files::WriteAllBytes(path, EncodeToPNG(icon));
  } catch (const std::exception& e) {
    Utils::LogException(e, "Save Icon.");
  }
}

bool Texture2DUtils::TryLoadIconFor(const std::string& alias, Ref<Sprite>& sprite) {
  return TryLoadSprite(ConstSettings::GetStorageIconPath(alias), sprite);
}

}  // namespace QEV
