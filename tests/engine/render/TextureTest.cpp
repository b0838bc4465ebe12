/*
 * Checks textures from raw pixels to encoded files and back, and the sprites cut from them. Small
 * patterned textures are encoded to PNG, then loaded or decoded again; a JPEG made with stb covers
 * the other format. Damaged inputs are derived from valid PNGs by cutting, padding or rewriting
 * the header, so that each has one known reason to be refused. The remaining tests cover size
 * limits, pixel access at and beyond the edges, and textures that hold a single colour until they
 * are written to.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Exception.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb/stb_image_write.h>  // declarations only: the JPEG writer makes test input
#pragma GCC diagnostic pop

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Makes a texture whose neighbouring pixels differ in red, green and alpha, so swapped rows or
// columns show up. At 5 x 3 the values stay in range: pixel (4, 2) is (160, 120, 200, 75). Larger
// textures wrap modulo 256 through the casts, which does no harm because the pattern need not be
// unique there.
Ref<Texture2D> Patterned(int width, int height) {
  Ref<Texture2D> texture = Texture2D::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      texture->SetPixel32(x, y, {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(60 * y), 200,
                                 static_cast<uint8_t>(255 - 30 * (x + y))});
  return texture;
}

// Bit-by-bit form of the CRC-32 that PNG chunks carry, starting from all ones and inverted at the
// end.
uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is mixed in exactly when the bit shifted out was 1.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Overwrites four bytes, highest first, as PNG stores its integers. The buffer must already reach
// at + 4, because nothing is appended.
void PutBigEndian(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A valid PNG whose header claims another size (CRC fixed, so only the size is wrong).
Bytes WithClaimedSize(Bytes png, uint32_t width, uint32_t height) {
  // Signature (8), IHDR length (4), "IHDR" (4), then width and height; CRC after 13 data bytes.
  PutBigEndian(png, 16, width);
  PutBigEndian(png, 20, height);
  // The CRC covers the chunk type and its data but not the length field: 4 + 13 = 17 bytes from
  // offset 12, which ends at 29, where the CRC itself is stored.
  PutBigEndian(png, 29, Crc32(png.data() + 12, 17));
  return png;
}

TEST(Texture2D, PngRoundTripKeepsEveryPixelAndTheBottomUpRowOrder) {
  Ref<Texture2D> source = Patterned(5, 3);
  const Bytes png = source->EncodeToPNG();
  // Guards the comparison below, which reads eight bytes.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(0, std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8));

  // Starts at another size on purpose, since loading has to replace the dimensions as well as the
  // pixels.
  Ref<Texture2D> loaded = Texture2D::Create(2, 2);
  ASSERT_TRUE(loaded->LoadImage(png));
  EXPECT_EQ(loaded->width(), 5);
  EXPECT_EQ(loaded->height(), 3);
  const auto a = source->GetRawTextureData();
  const auto b = loaded->GetRawTextureData();
  // With both ends given, a difference in length fails too.
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));

  // The file's first row is the texture's top row.
  auto decoded = image::Decode(png);
  ASSERT_TRUE(decoded);
  // Row 2 is the last of three rows counted from the bottom; its first pixel is (0, 120, 200,
  // 195).
  const Color32 top = source->GetPixel32(0, 2);
  EXPECT_EQ((Color32{decoded->rgba[0], decoded->rgba[1], decoded->rgba[2], decoded->rgba[3]}), top);
}

TEST(Texture2D, DecodesJpeg) {
  const int side = 8;
  Bytes rgb(side * side * 3);
  for (size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = 200;
    rgb[i + 1] = 40;
    rgb[i + 2] = 90;
  }
  Bytes jpeg;
  // The writer hands over its output in pieces, so each call appends to the vector passed as
  // context.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, side, side, 3, rgb.data(), 95));

  Ref<Texture2D> texture = Texture2D::Create(2, 2);
  ASSERT_TRUE(texture->LoadImage(jpeg));
  EXPECT_EQ(texture->width(), side);
  const Color32 pixel = texture->GetPixel32(3, 4);
  // JPEG is lossy even for one flat colour, hence the tolerance. It stores no alpha, so the pixel
  // must come out opaque.
  EXPECT_NEAR(pixel.r, 200, 6);
  EXPECT_NEAR(pixel.g, 40, 6);
  EXPECT_NEAR(pixel.b, 90, 6);
  EXPECT_EQ(pixel.a, 255);
}

TEST(Texture2D, RefusesBrokenAndOversizeImagesAndStaysUnchanged) {
  const Bytes png = Patterned(4, 4)->EncodeToPNG();
  // Cut in the middle of the pixel data, well after the header.
  const Bytes large = Patterned(32, 32)->EncodeToPNG();
  // The signature and the whole IHDR chunk take 8 + 25 = 33 bytes. Keeping those and half of the
  // rest leaves a readable header, so the failure has to come from the pixel data.
  const Bytes truncated(large.begin(), large.begin() + static_cast<long>(33 + (large.size() - 33) / 2));
  Bytes oversizeFile = png;
  // The padding follows a complete image, so the file's length is the one thing wrong with it.
  oversizeFile.resize(image::kMaxEncodedBytes + 1, 0);
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"not an image", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"truncated after a valid header", truncated},
      {"absurd claimed size", WithClaimedSize(png, 100000, 100000)},
      {"one pixel over the side limit", WithClaimedSize(png, Texture2D::kMaxSize + 1, 1)},
      {"more bytes than the limit", oversizeFile},
  };
  for (const auto& c : cases) {
    Ref<Texture2D> texture = Texture2D::Create(2, 2);
    // A marker pixel shows whether a refused load has touched the old contents.
    texture->SetPixel32(1, 1, {1, 2, 3, 4});
    std::string error;
    EXPECT_FALSE(image::Decode(c.data, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_FALSE(texture->LoadImage(c.data)) << c.name;
    EXPECT_EQ(texture->width(), 2) << c.name;
    EXPECT_EQ(texture->height(), 2) << c.name;
    EXPECT_EQ(texture->GetPixel32(1, 1), (Color32{1, 2, 3, 4})) << c.name;
  }
}

TEST(Texture2D, RefusesSidesOutsideTheLimits) {
  for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {Texture2D::kMaxSize + 1, 1}})
    EXPECT_THROW(Texture2D::Create(w, h), ArgumentException) << w << "x" << h;
  // A 2 x 2 image needs 2 * 2 * 4 = 16 bytes, not 3.
  EXPECT_THROW(image::EncodePng({2, 2, Bytes(3)}), ArgumentException);
}

TEST(Texture2D, PixelAccessRoundsClampsReadsAndIgnoresWritesOutside) {
  Ref<Texture2D> texture = Texture2D::Create(3, 2);
  texture->SetPixel(2, 1, Color{1.0f, 0.5f, 0.0f, 2.0f});
  // 0.5 * 255 = 127.5 rounds up to 128, and the alpha of 2.0 is clamped to 1 before scaling.
  EXPECT_EQ(texture->GetPixel32(2, 1), (Color32{255, 128, 0, 255}));
  EXPECT_EQ(texture->GetPixel32(7, 9), (Color32{255, 128, 0, 255}));  // clamped to (2, 1)
  EXPECT_EQ(texture->GetPixel(0, 0), Color::clear());

  // A separate copy, so the writes below cannot change what they are compared with.
  const Bytes before(texture->GetRawTextureData().begin(), texture->GetRawTextureData().end());
  texture->SetPixel32(3, 0, {9, 9, 9, 9});
  texture->SetPixel32(0, -1, {9, 9, 9, 9});
  EXPECT_TRUE(std::equal(before.begin(), before.end(), texture->GetRawTextureData().begin()));
  // Row 1 starts after the three pixels of row 0.
  EXPECT_EQ(texture->GetRawTextureData()[(1 * 3 + 2) * 4 + 1], 128);
}

TEST(Sprite, IsARectangleOfALiveTexture) {
  Ref<Texture2D> texture = Patterned(8, 4);
  Ref<Sprite> sprite = Sprite::Create(texture, {2, 1, 6, 3}, {0.5f, 0.5f});
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), texture);
  EXPECT_EQ(sprite->rect(), (Rect{2, 1, 6, 3}));
  EXPECT_EQ(sprite->pivot(), (Vector2{0.5f, 0.5f}));

  // The rectangle would end at 4 + 5 = 9 in a texture 8 pixels wide.
  EXPECT_THROW(Sprite::Create(texture, {4, 0, 5, 4}, {}), ArgumentException);  // wider than the texture
  EXPECT_THROW(Sprite::Create(texture, {0, 0, 0, 4}, {}), ArgumentException);
  EXPECT_THROW(Sprite::Create(nullptr, {0, 0, 1, 1}, {}), ArgumentNullException);
}

TEST(Texture2D, AOneColourTextureReadsItsColourUntilWrittenAndCountsUploads) {
  Ref<Texture2D> flat = Texture2D::CreateFlat(2000, 1000, {10, 20, 30, 40});
  ASSERT_TRUE(flat->flatColor());
  EXPECT_EQ(*flat->flatColor(), (Color32{10, 20, 30, 40}));
  EXPECT_EQ(flat->GetPixel32(1999, 999), (Color32{10, 20, 30, 40}));
  EXPECT_THROW(Texture2D::CreateFlat(0, 5, {}), ArgumentException);

  // A single write ends the one-colour state, yet the other pixels must keep the old colour and
  // the raw data must have its full size.
  flat->SetPixel32(3, 4, {1, 2, 3, 4});
  EXPECT_FALSE(flat->flatColor());
  EXPECT_EQ(flat->GetPixel32(3, 4), (Color32{1, 2, 3, 4}));
  EXPECT_EQ(flat->GetPixel32(4, 4), (Color32{10, 20, 30, 40}));
  EXPECT_EQ(flat->GetRawTextureData().size(), size_t{2000} * 1000 * 4);

  // A new texture is transparent black, also when read raw.
  Ref<Texture2D> fresh = Texture2D::Create(3, 2);
  EXPECT_EQ(fresh->GetRawTextureData().size(), 24u);
  for (uint8_t byte : fresh->GetRawTextureData()) EXPECT_EQ(byte, 0);
  Ref<Texture2D> decoded = Texture2D::Create(1, 1);
  ASSERT_TRUE(decoded->LoadImage(Texture2D::CreateFlat(4, 4, {9, 8, 7, 255})->EncodeToPNG()));
  EXPECT_EQ(decoded->GetPixel32(3, 3), (Color32{9, 8, 7, 255}));

  // Writing a pixel does not count as an upload; each Apply does, even with nothing changed in
  // between.
  EXPECT_EQ(flat->updateCount(), 0);
  flat->Apply();
  flat->Apply();
  EXPECT_EQ(flat->updateCount(), 2);
}

}  // namespace
}  // namespace engine
