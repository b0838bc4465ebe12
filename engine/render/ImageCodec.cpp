#include "engine/render/ImageCodec.h"

#include <limits>

#include "engine/core/Exception.h"

// stb is third-party code: it is built here once, without our warning flags,
// and only with the two decoders we accept.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_WRITE_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

static_assert(STBI_MAX_DIMENSIONS == engine::image::kMaxSide);

namespace engine::image {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::optional<Pixels> Decode(std::span<const uint8_t> encoded, std::string* error) {
  if (encoded.empty()) return SetError(error, "no data"), std::nullopt;
  if (encoded.size() > kMaxEncodedBytes)
    return SetError(error, "more than " + std::to_string(kMaxEncodedBytes) + " bytes"), std::nullopt;
  const auto length = static_cast<int>(encoded.size());
  int width = 0, height = 0, channels = 0;
  // The header alone first, so an absurd size is refused before any allocation.
  if (!stbi_info_from_memory(encoded.data(), length, &width, &height, &channels))
    return SetError(error, "not a PNG or JPEG image"), std::nullopt;
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    return SetError(error, "image of " + std::to_string(width) + "x" + std::to_string(height) +
                               " pixels is beyond " + std::to_string(kMaxSide)),
           std::nullopt;
  stbi_uc* data = stbi_load_from_memory(encoded.data(), length, &width, &height, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    return SetError(error, std::string("broken image: ") + (reason ? reason : "unknown")), std::nullopt;
  }
  Pixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(data);
  return pixels;
}

std::vector<uint8_t> EncodePng(const Pixels& pixels) {
  if (pixels.width < 1 || pixels.height < 1 || pixels.width > kMaxSide || pixels.height > kMaxSide)
    throw ArgumentException("image size outside 1.." + std::to_string(kMaxSide), "pixels");
  if (pixels.rgba.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4)
    throw ArgumentException("pixel data does not match the size", "pixels");
  std::vector<uint8_t> out;
  if (!stbi_write_png_to_func(&Append, &out, pixels.width, pixels.height, 4, pixels.rgba.data(),
                              pixels.width * 4))
    throw InvalidOperationException("PNG encoding failed");
  return out;
}

}  // namespace engine::image
