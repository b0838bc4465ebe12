/*
 * Turns entries of a JSON catalogue into sprites on demand. Load finds the entry, Make builds its
 * texture and sprite, and the handle is cached so that later calls share the object. The helpers
 * report a bad entry by throwing; Load catches this, logs it and gives null, so the other entries
 * stay usable. The parsed catalogue is kept for the life of the program, so the data root must be
 * set before the first use.
 */
#include "engine/resources/SpriteCatalogue.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "engine/core/Log.h"
#include "engine/render/ColorUtility.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// The parsed catalogue; read once, on first use.
const json& Catalogue() {
  // A missing or malformed catalogue is kept as an empty object as well, so it is neither read nor
  // logged again.
  static const json catalogue = [] {
    auto text = Resources::LoadText(SpriteCatalogue::catalogue_path);
    if (!text) return json::object();
    // With exceptions switched off, a syntax error comes back as a discarded value, tested below.
    json parsed = json::parse(*text, nullptr, false);
    // The object test has to come before `value`, which throws on other types. A missing "sprites"
    // passes as an empty object.
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.value("sprites", json::object()).is_object()) {
      Log::Error("SpriteCatalogue: malformed sprite catalogue");
      return json::object();
    }
    return parsed;
  }();
  return catalogue;
}

const json& Entries() {
  // Static because the function returns a reference to it.
  static const json empty = json::object();
  auto it = Catalogue().find("sprites");
  return it == Catalogue().end() ? empty : *it;
}

void Fail(const std::string& path, const std::string& why) {
  Log::Error("SpriteCatalogue: sprite \"" + path + "\": " + why);
}

Vector2 Pair(const json& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    throw std::runtime_error("expected two numbers");
  return {value[0].get<float>(), value[1].get<float>()};
}

Color32 ParseColor(const json& value) {
  std::optional<Color> color;
  if (value.is_string()) {
    color = ColorUtility::ParseHtmlString(value.get<std::string>());
  } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    // Alpha starts at 1, so a three-number colour is opaque: [1, 0, 0] gives 255, 0, 0, 255.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) c[i] = value[i].get<float>();
    color = Color{c[0], c[1], c[2], c[3]};
  }
  if (!color) throw std::runtime_error("a colour is \"#rrggbb[aa]\", a colour name or [r, g, b, a]");
  const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
  return {byte(color->r), byte(color->g), byte(color->b), byte(color->a)};
}

Ref<Sprite> Make(const std::string& path, const json& entry, float catalogueDensity) {
  if (!entry.is_object()) throw std::runtime_error("an entry is an object");
  // The catalogue's density stands in only for a missing key; a value of the wrong type throws.
  const float density = entry.value("pixelsPerUnit", catalogueDensity);
  if (!(density > 0 && std::isfinite(density))) throw std::runtime_error("pixelsPerUnit must be positive");
  const Vector2 pivot = entry.contains("pivot") ? Pair(entry["pivot"]) : Vector2{0.5f, 0.5f};
  Ref<Texture2D> texture;
  if (entry.contains("png")) {
    const std::string file = entry["png"].get<std::string>();
    auto bytes = Resources::LoadText(file);
    if (!bytes) throw std::runtime_error("no PNG file \"" + file + "\"");
    // The 1 by 1 size is a placeholder that LoadImage replaces with the file's own.
    texture = Texture2D::Create(1, 1);
    if (!texture->LoadImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size())))
      throw std::runtime_error("\"" + file + "\" is not a readable image");
  } else {
    Vector2 size;
    // "size" wins when both are given. "units" [2, 0.5] at density 100 makes 200 by 50 pixels.
    if (entry.contains("size")) size = Pair(entry["size"]);
    else if (entry.contains("units")) size = Pair(entry["units"]) * density;
    else throw std::runtime_error("needs a \"size\", \"units\" or \"png\"");
    // Rounding comes before the range check, so a side of 0.5 becomes 1 and passes, while 0.4
    // becomes 0 and is refused.
    const int width = static_cast<int>(std::lround(size.x)), height = static_cast<int>(std::lround(size.y));
    if (width < 1 || height < 1 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize)
      throw std::runtime_error("size must be 1.." + std::to_string(Texture2D::kMaxSize) + " pixels a side");
    texture = Texture2D::CreateFlat(width, height, entry.contains("color") ? ParseColor(entry["color"]) : Color32{});
  }
  // Without a slash, `npos + 1` wraps to 0 and the whole path is the name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  texture->SetName(name);
  Ref<Sprite> sprite = Sprite::Create(
      texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, pivot, density);
  sprite->SetName(name);
  return sprite;
}

}  // namespace

Ref<Sprite> SpriteCatalogue::Load(const std::string& path) {
  static std::map<std::string, Ref<Sprite>> loaded;
  // A cached handle whose sprite has been destroyed tests false, so the sprite is built anew and
  // the entry overwritten.
  if (auto it = loaded.find(path); it != loaded.end() && it->second) return it->second;
  const json& catalogue = Catalogue();
  const json& sprites = Entries();
  auto entry = sprites.find(path);
  if (entry == sprites.end()) return nullptr;
  try {
    // Read inside the try because a density of the wrong type throws. A number that is zero or
    // negative falls back to the default here, whereas in an entry it is an error.
    const float density = catalogue.value("pixelsPerUnit", Sprite::kDefaultPixelsPerUnit);
    Ref<Sprite> sprite = Make(path, *entry, density > 0 ? density : Sprite::kDefaultPixelsPerUnit);
    // Reached only when Make succeeds, so a broken entry is tried and logged again on each call.
    loaded[path] = sprite;
    return sprite;
  } catch (const std::exception& e) {
    Fail(path, e.what());
    return nullptr;
  }
}

std::vector<std::string> SpriteCatalogue::Paths() {
  std::vector<std::string> paths;
  for (const auto& [path, entry] : Entries().items()) paths.push_back(path);
  return paths;
}

}  // namespace engine
