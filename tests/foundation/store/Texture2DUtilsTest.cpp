/*
 * Takes small generated images through PNG encoding, the on-disk icon cache and back into textures
 * and sprites. Files reach the disk either through the cache function or by being planted at the
 * path ConstSettings gives, so good, damaged and oversized content goes through the same loaders.
 * Every test that touches the disk first creates a TempDataDir, and a LogCapture tells reported
 * failures from quiet ones. A cached icon that cannot be used is expected to end in false, a null
 * result and a deleted file.
 */
#include "foundation/store/Texture2DUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/ImageCodec.h"
#include "foundation/store/ConstSettings.h"
#include "support/LargePng.h"
#include "support/TempDataDir.h"

namespace QEV {
namespace {

namespace fs = std::filesystem;
using engine::Ref;
using engine::Sprite;
using engine::Texture2D;
using Bytes = std::vector<uint8_t>;

// Red follows x and green follows y, so each of the 24 pixels has its own colour and a flipped or
// swapped axis would show. The largest values, 5 * 40 = 200 and 3 * 60 = 180, still fit a byte.
Ref<Texture2D> Icon() {
  Ref<Texture2D> texture = Texture2D::Create(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      texture->SetPixel32(x, y, {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), 7, 255});
  return texture;
}

// Binary mode keeps newline translation from altering PNG bytes. The folder must already exist,
// because ofstream does not create one; the stream closes on return, so a loader called next sees
// the full content.
void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(Texture2DUtils, CreateGivesATrilinearTextureOrNothing) {
  Ref<Texture2D> texture = Texture2DUtils::Create(Texture2DUtils::EncodeToPNG(Icon()));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 6);
  EXPECT_EQ(texture->height(), 4);
  EXPECT_EQ(texture->filterMode(), engine::FilterMode::Trilinear);
  EXPECT_EQ(texture->GetPixel32(5, 3), (engine::Color32{200, 180, 7, 255}));

  // Undecodable bytes are an expected outcome and give a null texture, while encoding a null
  // texture is a caller's error and throws.
  EXPECT_FALSE(Texture2DUtils::Create(Bytes{1, 2, 3, 4, 5}));
  EXPECT_THROW(Texture2DUtils::EncodeToPNG(nullptr), engine::ArgumentNullException);
}

TEST(Texture2DUtils, CachedIconLoadsBackAsAWholeTextureSprite) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  Texture2DUtils::CacheLikeIconFor("com.example.game", Icon());
  EXPECT_TRUE(fs::is_regular_file(ConstSettings::GetStorageIconPath("com.example.game")));

  Ref<Sprite> sprite;
  // The icon was cached under "com.example.game", yet is found with "/anything" appended: the part
  // after the slash does not change which icon is looked up.
  ASSERT_TRUE(Texture2DUtils::TryLoadIconFor("com.example.game/anything", sprite));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 6, 4}));
  EXPECT_EQ(sprite->pivot(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(sprite->texture()->GetPixel32(3, 2), (engine::Color32{120, 120, 7, 255}));
  EXPECT_TRUE(log.Problems().empty());
}

TEST(Texture2DUtils, CorruptCachedIconGivesFalseAndIsDeleted) {
  testsupport::TempDataDir dir;
  // One case below drops the last 20 bytes of this PNG: the 12-byte closing IEND chunk and 8 bytes
  // before it. The header at the front stays intact.
  const Bytes png = Texture2DUtils::EncodeToPNG(Icon());
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"not an image", Bytes{'<', 'h', 't', 'm', 'l', '>'}},
      {"empty file", {}},
      // A readable header with broken pixel data must not pass for a texture.
      {"truncated PNG", Bytes(png.begin(), png.begin() + static_cast<long>(png.size()) - 20)},
  };
  for (const auto& c : cases) {
    const std::string path = ConstSettings::GetStorageIconPath("com.example.broken");
    WriteFile(path, c.bytes);
    // A fresh capture for each case, since the path and so the expected message are the same in
    // all of them.
    engine::LogCapture log;
    // Starts out non-null, so the check below proves that a failed load clears the caller's sprite
    // and does not just leave it alone.
    Ref<Sprite> sprite = Sprite::Create(Icon(), {0, 0, 1, 1}, {});
    EXPECT_FALSE(Texture2DUtils::TryLoadIconFor("com.example.broken", sprite)) << c.name;
    EXPECT_FALSE(sprite) << c.name;
    EXPECT_FALSE(fs::exists(path)) << c.name;
    EXPECT_TRUE(log.Contains("Can't read content at " + path)) << c.name;
  }
}

TEST(Texture2DUtils, MissingFilesGiveFalseQuietly) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  Ref<Texture2D> texture;
  Ref<Sprite> sprite;
  // A missing file, an empty path and an alias with no cached icon are ordinary misses: nothing is
  // reported, unlike the corrupt files above.
  EXPECT_FALSE(Texture2DUtils::TryLoad((dir.path() / "none.png").string(), texture));
  EXPECT_FALSE(Texture2DUtils::TryLoadSprite("", sprite));
  EXPECT_FALSE(Texture2DUtils::TryLoadIconFor("com.example.none", sprite));
  EXPECT_FALSE(texture);
  EXPECT_FALSE(sprite);
  EXPECT_TRUE(log.Problems().empty());
}

TEST(Texture2DUtils, AFileTooLargeForAnImageIsARefusedReadAndIsDeleted) {
  testsupport::TempDataDir dir;
  const std::string path = ConstSettings::GetStorageIconPath("com.example.huge");
  WriteFile(path, Texture2DUtils::EncodeToPNG(Icon()));
  // The file still begins with a valid PNG, so it is its size, one byte over the limit, that has
  // to cause the refusal.
  fs::resize_file(path, engine::image::kMaxEncodedBytes + 1);  // sparse: nothing is written
  engine::LogCapture log;
  Ref<Texture2D> texture;
  EXPECT_FALSE(Texture2DUtils::TryLoad(path, texture));
  EXPECT_FALSE(texture);
  const auto exceptions = log.OfType(engine::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  // rfind with position 0 tests for a prefix, which leaves the rest of the message free to vary.
  EXPECT_EQ(exceptions[0].message.rfind("Read texture IOException - ", 0), 0u);

  Ref<Sprite> sprite;
  EXPECT_FALSE(Texture2DUtils::TryLoadSprite(path, sprite));
  EXPECT_FALSE(fs::exists(path));
}

TEST(Texture2DUtils, AnIconWhoseHeaderStatesMoreThanAnIconsSizeIsRefusedUndecoded) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  struct Case {
    uint32_t side;
    bool taken;
  };
  // 1024 is the largest side accepted, 1025 the first one refused, and 8192 lies far beyond the
  // limit.
  for (const Case c : {Case{1024, true}, Case{1025, false}, Case{8192, false}}) {
    SCOPED_TRACE(c.side);
    const std::string png = testsupport::LargePng(c.side);
    const Bytes bytes(png.begin(), png.end());
    Ref<Texture2D> icon = Texture2DUtils::CreateIcon(bytes, "com.example.big");
    EXPECT_EQ(static_cast<bool>(icon), c.taken);
    if (icon) {
      EXPECT_EQ(icon->width(), static_cast<int>(c.side));
    }
    // One LogCapture spans the whole loop; the side written into the line keeps a message from an
    // earlier case from matching a later one.
    const std::string line = "Texture2DUtils: the icon of com.example.big states " + std::to_string(c.side) + "x" +
                             std::to_string(c.side) + " pixels, more than 1024x1024; it is refused undecoded";
    EXPECT_EQ(log.Contains(line), !c.taken);

    // The same image in the icon cache (from an earlier build) counts as
    // corrupt: deleted, so the icon is asked for again.
    const std::string path = ConstSettings::GetStorageIconPath("com.example.big");
    WriteFile(path, bytes);
    Ref<Sprite> sprite;
    EXPECT_EQ(Texture2DUtils::TryLoadIconFor("com.example.big", sprite), c.taken);
    EXPECT_EQ(fs::exists(path), c.taken);
  }
  // An image that is no icon keeps the generic limit.
  const std::string png = testsupport::LargePng(2048);
  // 2048 is over the icon limit of 1024 but passes here, because that limit belongs to the icon
  // functions and not to Create.
  EXPECT_TRUE(Texture2DUtils::Create(Bytes(png.begin(), png.end())));
}

TEST(Texture2DUtils, CachingLogsFailuresAndWritesNothingForARefusedAlias) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  // With "../" in it the alias would lead out of the icon folder. It is refused without an
  // exception being logged.
  Texture2DUtils::CacheLikeIconFor("../escape", Icon());
  EXPECT_FALSE(fs::exists(fs::path(engine::Application::persistentDataPath()) / "escape.png"));
  EXPECT_TRUE(log.OfType(engine::LogType::Exception).empty());

  // The null texture's exception is caught inside the call and logged behind a "Save Icon. "
  // prefix, and no file is left at the icon's path.
  Texture2DUtils::CacheLikeIconFor("com.example.game", nullptr);
  const auto exceptions = log.OfType(engine::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].message.rfind("Save Icon. ArgumentNullException", 0), 0u);
  EXPECT_FALSE(fs::exists(ConstSettings::GetStorageIconPath("com.example.game")));
}

}  // namespace
}  // namespace QEV
