#include "engine/render/ImageCodec.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <memory>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <png.h>

#include "engine/core/Exception.h"

// Both decoders come from libraries that are maintained and fuzzed for bytes
// from outside: libpng for PNG (and for writing it), libjpeg-turbo for JPEG.

namespace engine::image {
namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kJpegSignature[] = {0xff, 0xd8, 0xff};
constexpr int kMaxJpegScans = 500;

template <size_t N>
bool StartsWith(std::span<const uint8_t> data, const uint8_t (&signature)[N]) {
  return data.size() >= N && std::memcmp(data.data(), signature, N) == 0;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

bool SideInRange(png_uint_32 side) { return side >= 1 && side <= static_cast<png_uint_32>(kMaxSide); }

std::string SizeError(unsigned long width, unsigned long height) {
  return "image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is beyond " +
         std::to_string(kMaxSide);
}

std::optional<Pixels> DecodePng(std::span<const uint8_t> encoded, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // The header alone first, so an absurd size is refused before any allocation.
  if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size())) {
    SetError(error, std::string("broken PNG: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  if (!SideInRange(image.width) || !SideInRange(image.height)) {
    SetError(error, SizeError(image.width, image.height));
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Pixels pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgba.resize(PNG_IMAGE_SIZE(image));
  // The whole image is read here: a cut or damaged stream fails, it is not padded.
  if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
    SetError(error, std::string("broken PNG: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  return pixels;
}

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to ReadJpeg's setjmp. Only libjpeg's C frames lie between, so
// no C++ destructor is skipped, and everything the jump must leave intact
// lives outside ReadJpeg.
struct JpegSession {
  jpeg_decompress_struct info;
  jpeg_error_mgr manager;
  jpeg_progress_mgr progress;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
  bool created;
  bool tooLarge;
};

JpegSession& SessionOf(j_common_ptr info) {
  // `manager` is what info->err points to; the session holds it.
  return *reinterpret_cast<JpegSession*>(reinterpret_cast<char*>(info->err) - offsetof(JpegSession, manager));
}

[[noreturn]] void JpegFatal(j_common_ptr info) {
  JpegSession& session = SessionOf(info);
  info->err->format_message(info, session.message);
  std::longjmp(session.back, 1);
}

// A warning about damaged data (a cut stream, a scan that breaks the
// progression) ends the decoding at once, as an error would.
void JpegMessage(j_common_ptr info, int level) {
  if (level < 0) JpegFatal(info);
}

// Every scan of a progressive image decodes the whole image again, and a
// valid file may hold thousands: beyond a few hundred it is refused.
void JpegProgress(j_common_ptr common) {
  auto* info = reinterpret_cast<j_decompress_ptr>(common);
  if (info->input_scan_number <= kMaxJpegScans) return;
  JpegSession& session = SessionOf(common);
  std::snprintf(session.message, sizeof session.message, "more than %d scans", kMaxJpegScans);
  std::longjmp(session.back, 1);
}

// False when the image is refused; the session then says why. With
// `headerOnly`, only the size is read into `pixels` (no pixel at all).
bool ReadJpeg(JpegSession& session, std::span<const uint8_t> encoded, Pixels& pixels, bool headerOnly = false) {
  jpeg_decompress_struct& info = session.info;
  info.err = jpeg_std_error(&session.manager);
  session.manager.error_exit = &JpegFatal;
  session.manager.emit_message = &JpegMessage;
  if (setjmp(session.back) != 0) return false;
  jpeg_create_decompress(&info);
  session.created = true;
  session.progress.progress_monitor = &JpegProgress;
  info.progress = &session.progress;
  jpeg_mem_src(&info, encoded.data(), static_cast<unsigned long>(encoded.size()));
  jpeg_read_header(&info, TRUE);
  if (headerOnly) {
    // A JPEG side is at most 65500.
    pixels.width = static_cast<int>(info.image_width);
    pixels.height = static_cast<int>(info.image_height);
    return true;
  }
  // The header alone first, so an absurd size is refused before any allocation.
  if (!SideInRange(info.image_width) || !SideInRange(info.image_height)) {
    session.tooLarge = true;
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const size_t row = static_cast<size_t>(info.output_width) * 4;
  pixels.width = static_cast<int>(info.output_width);
  pixels.height = static_cast<int>(info.output_height);
  pixels.rgba.resize(row * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW line = pixels.rgba.data() + row * info.output_scanline;
    jpeg_read_scanlines(&info, &line, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

std::optional<Pixels> DecodeJpeg(std::span<const uint8_t> encoded, std::string* error) {
  auto session = std::make_unique<JpegSession>();
  Pixels pixels;
  const bool read = ReadJpeg(*session, encoded, pixels);
  if (session->created) jpeg_destroy_decompress(&session->info);
  if (read) return pixels;
  SetError(error, session->tooLarge ? SizeError(session->info.image_width, session->info.image_height)
                                    : std::string("broken JPEG: ") + session->message);
  return std::nullopt;
}

}  // namespace

std::optional<Size> ReadSize(std::span<const uint8_t> encoded) {
  if (StartsWith(encoded, kPngSignature)) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::optional<Size> size;
    if (png_image_begin_read_from_memory(&image, encoded.data(), encoded.size()))
      size = Size{static_cast<int64_t>(image.width), static_cast<int64_t>(image.height)};
    png_image_free(&image);
    return size;
  }
  if (StartsWith(encoded, kJpegSignature)) {
    auto session = std::make_unique<JpegSession>();
    Pixels header;
    const bool read = ReadJpeg(*session, encoded, header, /*headerOnly=*/true);
    if (session->created) jpeg_destroy_decompress(&session->info);
    if (read) return Size{header.width, header.height};
  }
  return std::nullopt;
}

std::optional<Pixels> Decode(std::span<const uint8_t> encoded, std::string* error) {
  if (encoded.empty()) return SetError(error, "no data"), std::nullopt;
  if (encoded.size() > kMaxEncodedBytes)
    return SetError(error, "more than " + std::to_string(kMaxEncodedBytes) + " bytes"), std::nullopt;
  if (StartsWith(encoded, kPngSignature)) return DecodePng(encoded, error);
  if (StartsWith(encoded, kJpegSignature)) return DecodeJpeg(encoded, error);
  return SetError(error, "not a PNG or JPEG image"), std::nullopt;
}

std::vector<uint8_t> EncodePng(const Pixels& pixels) {
  if (pixels.width < 1 || pixels.height < 1 || pixels.width > kMaxSide || pixels.height > kMaxSide)
    throw ArgumentException("image size outside 1.." + std::to_string(kMaxSide), "pixels");
  if (pixels.rgba.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4)
    throw ArgumentException("pixel data does not match the size", "pixels");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = PNG_FORMAT_RGBA;
  // A first call with no buffer gives the size the file needs.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.rgba.data(), 0, nullptr))
    throw InvalidOperationException(std::string("PNG encoding failed: ") + image.message);
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.rgba.data(), 0, nullptr))
    throw InvalidOperationException(std::string("PNG encoding failed: ") + image.message);
  out.resize(size);
  return out;
}

}  // namespace engine::image
