// contact-sheet: one PNG of the frames the player captured (`ollop --capture
// DIR` names them "<frame>-<scene>.png"), in frame order, each shrunk to a
// tile with its number and scene below it, on the engine's PNG codec and UI
// font.
//   contact-sheet CAPTURE_DIR OUT.png [COLUMNS]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/ui/Font.h"

namespace fs = std::filesystem;
using engine::image::Pixels;

namespace {

constexpr int kTileWidth = 256;
constexpr int kTileHeight = 144;
// The baseline sits kTextSize + 3 = 16 below the tile, which leaves 6 of these 22 pixels for
// letters that reach under it.
constexpr int kLabelHeight = 22;
constexpr int kGap = 6;
constexpr int kTextSize = 13;
constexpr uint8_t kBackground = 0x20;

struct Capture {
  long frame = 0;
  std::string scene;
  fs::path path;
};

// The captures of the folder in frame order; names that are no capture are left out.
std::vector<Capture> Captures(const fs::path& folder) {
  std::vector<Capture> captures;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string stem = entry.path().stem().string();
    // Split at the first dash, so later ones stay in the scene: "120-Main-WarningPanel" gives
    // frame 120 and scene "Main-WarningPanel".
    const size_t dash = stem.find('-');
    if (entry.path().extension() != ".png" || dash == 0 || dash == std::string::npos) continue;
    const std::string digits = stem.substr(0, dash);
    // A leading dash was turned away above, so digits is not empty here and stol has a number to
    // read.
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) continue;
    captures.push_back({std::stol(digits), stem.substr(dash + 1), entry.path()});
  }
  // A directory_iterator promises no order. Frames compare as numbers, so 9 comes before 10, which
  // text order would reverse; captures of one frame go by scene name.
  std::sort(captures.begin(), captures.end(), [](const Capture& a, const Capture& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.scene < b.scene;
  });
  return captures;
}

// The image shrunk into the tile at (x, y) of the sheet: each tile pixel the
// mean of the source pixels it covers.
void DrawTile(const Pixels& image, Pixels& sheet, int x, int y) {
  for (int ty = 0; ty < kTileHeight; ++ty)
    for (int tx = 0; tx < kTileWidth; ++tx) {
      // When shrinking, the ranges meet without gap or overlap: in an image 1280 wide, tile pixel
      // 1 covers columns 5 to 9. An image narrower than the tile would give empty ranges, so max
      // keeps one column: at 128 wide, tile pixel 0 gets column 0. This also keeps count at 1 or
      // more for the division.
      const int x0 = tx * image.width / kTileWidth, x1 = std::max(x0 + 1, (tx + 1) * image.width / kTileWidth);
      const int y0 = ty * image.height / kTileHeight, y1 = std::max(y0 + 1, (ty + 1) * image.height / kTileHeight);
      unsigned sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 3; ++c) sum[c] += image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4 + c];
      const unsigned count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
      uint8_t* out = &sheet.rgba[(static_cast<size_t>(y + ty) * sheet.width + x + tx) * 4];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sum[c] / count);
      out[3] = 255;
    }
}

// One line of text in light grey with its baseline at (x, baseline).
void DrawLabel(const engine::Font& font, const std::string& text, Pixels& sheet, int x, int baseline) {
  float pen = static_cast<float>(x);
  for (char32_t codepoint : engine::Font::DecodeUtf8(text)) {
    const engine::Font::Glyph& glyph = font.GetGlyph(codepoint, kTextSize);
    for (int gy = 0; gy < glyph.height; ++gy)
      for (int gx = 0; gx < glyph.width; ++gx) {
        const int px = static_cast<int>(pen) + glyph.left + gx, py = baseline - glyph.top + gy;
        // Pixels that fall off the sheet are skipped, which keeps the index below in range.
        if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height) continue;
        const unsigned cover = glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx];
        uint8_t* out = &sheet.rgba[(static_cast<size_t>(py) * sheet.width + px) * 4];
        // Blends by coverage: 0 leaves the pixel, 255 gives 0xe8, and 128 over the background 32
        // gives (32 * 127 + 232 * 128) / 255 = 132. Alpha stays as main set it.
        for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((out[c] * (255 - cover) + 0xe8 * cover) / 255);
      }
    pen += glyph.advance;
  }
}

// A file that cannot be opened gives an empty vector, so main leaves the complaint to Decode.
std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: contact-sheet CAPTURE_DIR OUT.png [COLUMNS]\n");
    return 2;
  }
  // atoi gives 0 for text that is no number, which the range check below refuses.
  const int columns = argc == 4 ? std::atoi(argv[3]) : 6;
  if (columns < 1 || columns > 20) {
    std::fprintf(stderr, "contact-sheet: COLUMNS takes 1 to 20\n");
    return 2;
  }
  std::error_code ec;
  if (!fs::is_directory(argv[1], ec)) {
    std::fprintf(stderr, "contact-sheet: no folder %s\n", argv[1]);
    return 1;
  }
  const std::vector<Capture> captures = Captures(argv[1]);
  if (captures.empty()) {
    std::fprintf(stderr, "contact-sheet: no captures (<frame>-<scene>.png) in %s\n", argv[1]);
    return 1;
  }
  // Rounded up, so a part-filled last row counts: 7 captures in 6 columns make (7 + 5) / 6 = 2
  // rows.
  const int rows = (static_cast<int>(captures.size()) + columns - 1) / columns;
  Pixels sheet;
  // The gap comes before the first tile and after each one: 6 columns make 6 + 6 * 262 = 1578
  // pixels.
  sheet.width = kGap + columns * (kTileWidth + kGap);
  sheet.height = kGap + rows * (kTileHeight + kLabelHeight + kGap);
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, kBackground);
  // The fill above went into alpha too; every fourth byte is set opaque again.
  for (size_t i = 3; i < sheet.rgba.size(); i += 4) sheet.rgba[i] = 255;

  const engine::Ref<engine::Font> font = engine::Font::Builtin("Arial.ttf");
  for (size_t i = 0; i < captures.size(); ++i) {
    const std::vector<uint8_t> encoded = ReadFile(captures[i].path);
    std::string error;
    const auto image = engine::image::Decode(encoded, &error);
    // One capture that does not decode ends the run. The sheet is written only after the loop, so
    // OUT.png is not touched then.
    if (!image) {
      std::fprintf(stderr, "contact-sheet: %s: %s\n", captures[i].path.c_str(), error.c_str());
      return 1;
    }
    // Filled row by row: with 6 columns, capture index 7 lands in column 1 of row 1, at x = 6 +
    // 262 = 268 and y = 6 + 172 = 178.
    const int x = kGap + static_cast<int>(i % columns) * (kTileWidth + kGap);
    const int y = kGap + static_cast<int>(i / columns) * (kTileHeight + kLabelHeight + kGap);
    DrawTile(*image, sheet, x, y);
    DrawLabel(*font, std::to_string(i + 1) + ". " + captures[i].scene, sheet, x + 2, y + kTileHeight + kTextSize + 3);
  }
  const std::vector<uint8_t> png = engine::image::EncodePng(sheet);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) {
    std::fprintf(stderr, "contact-sheet: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("contact-sheet: %zu captures in %d rows of %d, %s\n", captures.size(), rows, columns, argv[2]);
  return 0;
}
