#pragma once
// PNG and JPEG decoding and PNG encoding of 8-bit RGBA pixels. Input comes
// from caches and downloads, so it is decoded by libpng and libjpeg-turbo
// (maintained and fuzzed for such input), and sizes are bounded before any
// pixel is decoded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::image {

// The largest side of an image, in pixels, and the largest encoded image, in
// bytes, that are accepted.
inline constexpr int kMaxSide = 8192;
inline constexpr size_t kMaxEncodedBytes = size_t{64} << 20;

// Pixels in rows from the top row down, 4 bytes per pixel (R, G, B, A).
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// The size that a PNG or JPEG image states in its header, read without
// decoding a pixel or allocating for them; nothing for other or broken data.
struct Size {
  int64_t width = 0;
  int64_t height = 0;
};
std::optional<Size> ReadSize(std::span<const uint8_t> encoded);

// Decodes a PNG or JPEG image. Nothing for any other data, a broken or cut
// image (a JPEG with damaged data too, which its decoder would only warn
// about), or one beyond the limits above; `error` (when given) then says why.
std::optional<Pixels> Decode(std::span<const uint8_t> encoded, std::string* error = nullptr);

// A PNG file of the pixels. Throws ArgumentException when the pixel count
// does not match the size or the size is outside 1..kMaxSide.
std::vector<uint8_t> EncodePng(const Pixels& pixels);

}  // namespace engine::image
