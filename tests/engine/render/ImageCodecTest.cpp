/*
 * Checks the image codec with pictures built in memory: encoders make well-formed JPEG and PNG
 * bytes, and small editing helpers cut or patch copies of them. The helpers return whole byte
 * vectors, so a test can nest them and keep the unedited original at hand. Size reading is tested
 * against what the header states, decoding against pixel values within a tolerance, and refusal
 * against the text of the error.
 */
#include "engine/render/ImageCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include "support/LargePng.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb/stb_image_write.h>  // declarations only: the JPEG writer makes test input
#pragma GCC diagnostic pop

namespace engine::image {
namespace {

using Bytes = std::vector<uint8_t>;

// A JPEG of `side` x `side` pixels of one colour (or grey when `channels` is 1).
Bytes Jpeg(int side, int channels, uint8_t r, uint8_t g, uint8_t b) {
  // Grey images take their value from `r` alone; `g` and `b` are then ignored. Samples are packed
  // without row padding, so 16 x 16 in colour is 768 bytes.
  Bytes samples;
  for (int i = 0; i < side * side; ++i) {
    samples.push_back(r);
    if (channels == 3) samples.insert(samples.end(), {g, b});
  }
  Bytes jpeg;
  // The writer hands over its output in pieces, so each call appends to the vector passed as
  // context.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  EXPECT_TRUE(stbi_write_jpg_to_func(append, &jpeg, side, side, channels, samples.data(), 90));
  return jpeg;
}

// A grey 8 x 8 progressive JPEG, with libjpeg's usual scans or with one
// scan per coefficient and bit: a valid file that makes the decoder go over
// the image hundreds of times.
Bytes ProgressiveJpeg(bool scanPerBit) {
  constexpr int kTopBit = 10;  // the highest point transform libjpeg allows for 8-bit samples
  std::vector<jpeg_scan_info> scans;
  for (int k = 0; k <= 63; ++k) {
    // Each coefficient gets a first scan at point transform 10 and then ten refinements, from 10
    // to 9 down to 1 to 0: 64 x 11 = 704 scans.
    scans.push_back({1, {0, 0, 0, 0}, k, k, 0, kTopBit});
    for (int bit = kTopBit; bit > 0; --bit) scans.push_back({1, {0, 0, 0, 0}, k, k, bit, bit - 1});
  }
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // Given a null buffer and size zero, libjpeg allocates the output with malloc and leaves it to
  // the caller to free.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = 8;
  info.image_height = 8;
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  // The defaults depend on the colour space set above and clear any scan script, so the script has
  // to be installed after this call.
  jpeg_set_defaults(&info);
  if (scanPerBit) {
    // libjpeg keeps only the pointer, so `scans` must live until compression has finished.
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
  } else {
    jpeg_simple_progression(&info);
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(8);
  // A ramp from 0 to 210 in steps of 30, the same in each row; the decoding test looks for the 210
  // at x = 7.
  for (size_t x = 0; x < row.size(); ++x) row[x] = static_cast<uint8_t>(30 * x);
  while (info.next_scanline < info.image_height) {
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  // `out` and `size` are final only once compression has finished, and the bytes must be copied
  // before the buffer is freed.
  Bytes jpeg(out, out + size);
  std::free(out);
  jpeg_destroy_compress(&info);
  return jpeg;
}

Bytes Png(int side) {
  Pixels pixels{side, side, Bytes(static_cast<size_t>(side * side * 4))};
  // Alpha varies along with the colours. The pattern repeats after 251 bytes, which is no multiple
  // of four, so neighbouring pixels differ.
  for (size_t i = 0; i < pixels.rgba.size(); ++i) pixels.rgba[i] = static_cast<uint8_t>(i * 7 % 251);
  return EncodePng(pixels);
}

// Puts a Huffman table segment right after the start marker whose sixteen code
// counts add up to more than the 256 symbols a table can hold. stb_image's
// decoder wrote past its tables on such a segment.
Bytes WithOverfullHuffmanTable(Bytes jpeg) {
  constexpr int kCountPerLength = 17;  // 16 x 17 = 272 symbols
  Bytes segment = {0xff, 0xc4, 0, 0, 0x00};
  for (int i = 0; i < 16; ++i) segment.push_back(kCountPerLength);
  segment.insert(segment.end(), 16 * kCountPerLength, 0x01);
  // The length field counts itself but not the marker: 5 + 16 + 272 bytes less 2 is 291, stored as
  // 0x01 0x23.
  const size_t length = segment.size() - 2;
  segment[2] = static_cast<uint8_t>(length >> 8);
  segment[3] = static_cast<uint8_t>(length & 0xff);
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

// The frame header's height set to `height` (the first SOF0 segment).
Bytes WithFrameHeight(Bytes jpeg, uint16_t height) {
  // Searches raw bytes rather than walking the segments. Two length bytes and the sample precision
  // follow the marker, which puts the height at offset 5, high byte first: 60000 becomes 0xea
  // 0x60.
  for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
      jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<uint8_t>(height & 0xff);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

// `keep` must not exceed the size of the data.
Bytes Cut(const Bytes& data, size_t keep) { return Bytes(data.begin(), data.begin() + static_cast<long>(keep)); }

// Flips one byte inside the first IDAT chunk's data, leaving its CRC stale.
Bytes WithDamagedPixelData(Bytes png) {
  const uint8_t idat[] = {'I', 'D', 'A', 'T'};
  auto at = std::search(png.begin(), png.end(), std::begin(idat), std::end(idat));
  EXPECT_NE(at, png.end());
  // Offset 6 skips the four type letters and the two-byte zlib header, so the flip hits the
  // compressed stream itself.
  at[6] ^= 0x55;
  return png;
}

TEST(ImageCodec, ReadSizeGivesTheHeadersSizeWithoutDecoding) {
  struct Case {
    const char* what;
    Bytes data;
    int64_t width, height;
  };
  const std::string large = testsupport::LargePng(8192);
  const Case cases[] = {
      {"PNG", Png(3), 3, 3},
      {"JPEG", Jpeg(8, 3, 1, 2, 3), 8, 8},
      {"a JPEG that states more than it holds", WithFrameHeight(Jpeg(8, 1, 9, 9, 9), 60000), 8, 60000},
      {"8192 x 8192 in a few KB", Bytes(large.begin(), large.end()), 8192, 8192},
  };
  for (const Case& c : cases) {
    const std::optional<Size> size = ReadSize(c.data);
    ASSERT_TRUE(size) << c.what;
    EXPECT_EQ(size->width, c.width) << c.what;
    EXPECT_EQ(size->height, c.height) << c.what;
  }
  // Decoded to RGBA this picture would take 256 MiB, so the small file shows how little its size
  // says about the pixels.
  EXPECT_LT(large.size(), 64u * 1024u);
  // Twelve bytes of a PNG hold the signature and a chunk length, but no dimensions yet.
  for (const Bytes& none : {Bytes{}, Bytes{'<', 'h', 't', 'm', 'l'}, Cut(Png(3), 12)}) EXPECT_FALSE(ReadSize(none));
}

TEST(ImageCodec, DecodesJpegInColourAndGrey) {
  const struct {
    const char* name;
    Bytes jpeg;
    uint8_t r, g, b;
  } cases[] = {
      {"colour", Jpeg(16, 3, 200, 40, 90), 200, 40, 90},
      {"grey", Jpeg(16, 1, 120, 0, 0), 120, 120, 120},
  };
  auto progressive = Decode(ProgressiveJpeg(false));
  ASSERT_TRUE(progressive);
  EXPECT_EQ(progressive->width, 8);
  EXPECT_NEAR(progressive->rgba[4 * 7], 210, 6);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto pixels = Decode(c.jpeg, &error);
    ASSERT_TRUE(pixels) << error;
    EXPECT_EQ(pixels->width, 16);
    EXPECT_EQ(pixels->height, 16);
    ASSERT_EQ(pixels->rgba.size(), 16u * 16u * 4u);
    // JPEG is lossy, so the colours get a tolerance of 6; it carries no alpha, so that must be
    // exactly 255.
    const uint8_t* middle = pixels->rgba.data() + (8 * 16 + 8) * 4;
    EXPECT_NEAR(middle[0], c.r, 6);
    EXPECT_NEAR(middle[1], c.g, 6);
    EXPECT_NEAR(middle[2], c.b, 6);
    EXPECT_EQ(middle[3], 255);
  }
}

TEST(ImageCodec, RefusesHostileAndDamagedImagesWithAReason) {
  const Bytes jpeg = Jpeg(64, 3, 10, 200, 30);
  const Bytes png = Png(64);
  // The unedited images must decode first, or a refusal below could have a cause other than the
  // edit.
  ASSERT_TRUE(Decode(jpeg));
  ASSERT_TRUE(Decode(png));
  const struct {
    const char* name;
    Bytes data;
    const char* reason;
  } cases[] = {
      {"JPEG whose Huffman counts exceed 256", WithOverfullHuffmanTable(jpeg), "broken JPEG"},
      {"JPEG cut in its scan data", Cut(jpeg, jpeg.size() * 2 / 3), "broken JPEG"},
      {"JPEG cut inside its header", Cut(jpeg, 40), "broken JPEG"},
      {"JPEG of 60000 rows", WithFrameHeight(jpeg, 60000), "beyond"},
      {"JPEG of no rows", WithFrameHeight(jpeg, 0), "broken JPEG"},
      {"JPEG of 704 valid scans", ProgressiveJpeg(true), "more than 500 scans"},
      {"PNG cut in its pixel data", Cut(png, png.size() / 2), "broken PNG"},
      {"PNG cut inside its header", Cut(png, 20), "broken PNG"},
      {"PNG with damaged pixel data", WithDamagedPixelData(png), "broken PNG"},
      {"a signature alone", Cut(png, 8), "broken PNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(Decode(c.data, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine::image
