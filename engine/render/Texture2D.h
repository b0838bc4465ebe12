#pragma once
// A texture with pixel access. Nothing is drawn headless, so a texture is its
// pixels: 8-bit RGBA, rows from the bottom row up (pixel (0, 0) is the lower
// left corner, as in the world and in sprite rectangles). No mip chain.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class TextureFormat { RGBA32 };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture2D final : public Object {
 public:
  // The largest side, in pixels.
  static constexpr int kMaxSize = 8192;

  // A transparent black texture. Throws ArgumentException for a side outside
  // 1..kMaxSize.
  static Ref<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  Texture2D(int width, int height, TextureFormat format);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }

  // Reads clamp the coordinates into the texture; writes outside it do nothing.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  void SetPixel32(int x, int y, Color32 color);
  // width * height * 4 bytes, R G B A, rows from the bottom up.
  std::span<const uint8_t> GetRawTextureData() const { return pixels_; }

  // Replaces size and pixels with a PNG or JPEG image. Gives false, with the
  // texture unchanged, when the data is not such an image, is broken, or is
  // beyond the size limits.
  bool LoadImage(std::span<const uint8_t> data);
  std::vector<uint8_t> EncodeToPNG() const;

 private:
  size_t Offset(int x, int y) const;

  int width_;
  int height_;
  TextureFormat format_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
