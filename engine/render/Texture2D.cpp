/*
 * Keeps a texture either as one fill colour with an empty pixel array or as a full RGBA array.
 * Pixel writes, raw reads and PNG export create the array, while single pixel reads answer from
 * the fill colour until then. Loading an image replaces the size and the array together, with rows
 * flipped on the way in and again on the way out.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Exception.h"
#include "engine/render/ImageCodec.h"

namespace engine {
namespace {

// LoadImage takes over the decoded size without calling CheckSide, so the two limits have to
// agree.
static_assert(Texture2D::kMaxSize == image::kMaxSide);

void CheckSide(int side, const char* name) {
  if (side < 1 || side > Texture2D::kMaxSize)
    throw ArgumentException("texture side must be 1.." + std::to_string(Texture2D::kMaxSize), name);
}

// Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255.0f)); }

// Image files store rows from the top down; textures from the bottom up.
void FlipRows(std::vector<uint8_t>& pixels, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> scratch(row);
  // Swaps rows from both ends inwards. With height 5 the pairs are 0-4 and 1-3, and row 2 stays in
  // place.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = pixels.data() + static_cast<size_t>(top) * row;
    uint8_t* b = pixels.data() + static_cast<size_t>(bottom) * row;
    std::memcpy(scratch.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, scratch.data(), row);
  }
}

}  // namespace

Ref<Texture2D> Texture2D::Create(int width, int height, TextureFormat format) {
  CheckSide(width, "width");
  CheckSide(height, "height");
  return Object::New<Texture2D>(width, height, format);
}

Ref<Texture2D> Texture2D::CreateFlat(int width, int height, Color32 color) {
  CheckSide(width, "width");
  CheckSide(height, "height");
  return Object::New<Texture2D>(width, height, TextureFormat::RGBA32, color);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, Color32 fill)
    : width_(width), height_(height), format_(format), fill_(fill) {
  // Checked again because the constructor is public and can be reached without the factories.
  CheckSide(width, "width");
  CheckSide(height, "height");
}

// Const because raw reads and export need it too; it fills the mutable `pixels_`. Once the array
// exists it returns at once, so earlier writes are not overwritten by the fill.
void Texture2D::Materialise() const {
  if (!pixels_.empty()) return;
  const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  pixels_.resize(count * 4);
  for (size_t i = 0; i < count; ++i) {
    pixels_[i * 4] = fill_.r;
    pixels_[i * 4 + 1] = fill_.g;
    pixels_[i * 4 + 2] = fill_.b;
    pixels_[i * 4 + 3] = fill_.a;
  }
}

// The span points into `pixels_`, so a later successful LoadImage leaves it dangling.
std::span<const uint8_t> Texture2D::GetRawTextureData() const {
  Materialise();
  return pixels_;
}

std::optional<Color32> Texture2D::flatColor() const {
  // Only the missing array counts: writing the fill colour to one pixel already ends the flat
  // state.
  if (pixels_.empty()) return fill_;
  return std::nullopt;
}

size_t Texture2D::Offset(int x, int y) const {
  return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (pixels_.empty()) return fill_;
  const size_t at = Offset(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
  return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y); }

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Comes after the bounds check so that an ignored write does not allocate the array, and before
  // indexing, which needs it.
  Materialise();
  const size_t at = Offset(x, y);
  pixels_[at] = color.r;
  pixels_[at + 1] = color.g;
  pixels_[at + 2] = color.b;
  pixels_[at + 3] = color.a;
}

void Texture2D::SetPixel(int x, int y, Color color) {
  SetPixel32(x, y, {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
}

bool Texture2D::LoadImage(std::span<const uint8_t> data) {
  auto decoded = image::Decode(data);
  // Leaves before a member changes, which keeps the old image on failure.
  if (!decoded) return false;
  FlipRows(decoded->rgba, decoded->width, decoded->height);
  width_ = decoded->width;
  height_ = decoded->height;
  pixels_ = std::move(decoded->rgba);
  return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  Materialise();
  // Holds a copy of the pixels, so the flip does not disturb the texture's own rows.
  image::Pixels out{width_, height_, pixels_};
  FlipRows(out.rgba, width_, height_);
  return image::EncodePng(out);
}

}  // namespace engine
