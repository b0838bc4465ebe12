#pragma once
// A valid PNG of `side` x `side` black pixels in one bit of grey: a few KB
// on the wire whose header states a size that decodes to side² x 4 bytes of
// RGBA.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline std::string LargePng(uint32_t side) {
  const auto be32 = [](std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xffu);
  };
  const auto chunk = [&](std::string& out, const char* kind, const std::string& data) {
    be32(out, static_cast<uint32_t>(data.size()));
    const std::string body = kind + data;
    out += body;
    const auto* bytes = reinterpret_cast<const Bytef*>(body.data());
    be32(out, static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(body.size()))));
  };
  std::string header;
  be32(header, side);
  be32(header, side);
  header += std::string("\x01\x00\x00\x00\x00", 5);  // bit depth 1, grey, deflate, no filter method, no interlace
  // Each row: filter byte 0, then side / 8 bytes of pixels, all 0.
  const std::vector<Bytef> rows(static_cast<size_t>(side) * (1 + (side + 7) / 8), 0);
  std::vector<Bytef> packed(compressBound(static_cast<uLong>(rows.size())));
  uLongf packedSize = static_cast<uLongf>(packed.size());
  compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION);
  std::string png = "\x89PNG\r\n\x1a\n";
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", std::string(packed.begin(), packed.begin() + static_cast<long>(packedSize)));
  chunk(png, "IEND", "");
  return png;
}

}  // namespace testsupport
