/*
 * Reads the app's iOS bundle and id from a JSON text resource once, and falls back to empty
 * members when the resource is missing or cannot be read.
 */
#include "foundation/store/IdentifierIOS.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "foundation/utils/Utils.h"

namespace QEV {
namespace {

IdentifierIOS::Data Load() {
  IdentifierIOS::Data data;
  auto text = engine::Resources::LoadText("IdentifierIOS");
  if (!text) return data;
  try {
    const auto json = nlohmann::json::parse(*text);
    if (!json.is_object()) throw std::invalid_argument("the resource is not a JSON object");
    // Filled apart from `data`, so a failure on "id", such as a number where a string belongs,
    // also discards the bundle already read.
    IdentifierIOS::Data read;
    // A null member is an absent one.
    if (auto it = json.find("bundle"); it != json.end() && !it->is_null()) it->get_to(read.bundle);
    if (auto it = json.find("id"); it != json.end() && !it->is_null()) it->get_to(read.id);
    data = std::move(read);
  } catch (const std::exception& e) {
    Utils::LogException(e, "IdentifierIOS");
  }
  return data;
}

}  // namespace

const IdentifierIOS::Data& IdentifierIOS::data() {
  static const Data loaded = Load();
  return loaded;
}

}  // namespace QEV
