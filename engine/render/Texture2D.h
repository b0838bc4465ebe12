#pragma once
// A texture with pixel access: 8-bit RGBA, rows from the bottom row up (pixel
// (0, 0) is the lower left corner, as in the world and in sprite rectangles).
// No mip chain. A texture of one colour (new ones, placeholder art) keeps that
// colour only and makes its pixel array on the first write or raw read, so
// large flat placeholders cost no memory.
#include <cstdint>
#include <optional>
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
  // A texture of one colour; the same errors.
  static Ref<Texture2D> CreateFlat(int width, int height, Color32 color);
  Texture2D(int width, int height, TextureFormat format, Color32 fill = {0, 0, 0, 0});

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
  std::span<const uint8_t> GetRawTextureData() const;
  // The colour of every pixel while the texture is of one colour and has not
  // been written to pixel by pixel; nothing otherwise.
  std::optional<Color32> flatColor() const;

  // Uploads the pixel writes so far to what draws the texture. Headless the
  // upload is a count, so code that must upload can be checked.
  void Apply() { ++updateCount_; }
  int updateCount() const { return updateCount_; }

  // Replaces size and pixels with a PNG or JPEG image. Gives false, with the
  // texture unchanged, when the data is not such an image, is broken, or is
  // beyond the size limits.
  bool LoadImage(std::span<const uint8_t> data);
  std::vector<uint8_t> EncodeToPNG() const;

 private:
  size_t Offset(int x, int y) const;
  // Makes the pixel array of a one-colour texture.
  void Materialise() const;

  int width_;
  int height_;
  TextureFormat format_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  // Empty while every pixel is `fill_`.
  mutable std::vector<uint8_t> pixels_;
  Color32 fill_;
  int updateCount_ = 0;
};

}  // namespace engine
