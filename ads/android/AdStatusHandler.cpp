/*
 * Turns the SDK's JSON text into status records and network lists. The two array parsers share
 * Infos, which checks the outer object and finds its list, and then judge each entry alone, so one
 * bad entry costs only itself. Single reports go through AdStatusHandler::Parse to the same
 * FromJson that the status list uses. Neither path fills in the record's bridge: the caller sets
 * it afterwards, and ToggleIgnoreMode depends on it.
 */
#include "ads/android/AdStatusHandler.h"

#include <exception>

#include "ads/android/MediationInfo.h"
#include "ads/core/AdsJson.h"
#include "ads/core/AdsManager.h"
#include "foundation/utils/Utils.h"

namespace QEV::ADS::Android {
namespace {

constexpr const char* kRecord = "AdStatusHandler";

// The "infos" array of an SDK answer; null (logged) when there is none.
const nlohmann::json* Infos(const std::string& text, const nlohmann::json& parsed, const char* what) {
  // A discarded value is what the non-throwing parse returns for malformed text, so broken JSON
  // and a valid non-object, such as a bare number, are reported here alike.
  if (parsed.is_discarded() || !parsed.is_object()) {
    // Only the first 200 bytes of the answer are logged, which keeps a huge one from flooding the
    // log.
    AdsManager::LogError(std::string(what) + ": the SDK's answer is no JSON object: " + text.substr(0, 200));
    return nullptr;
  }
  const auto it = parsed.find("infos");
  if (it == parsed.end() || !it->is_array()) {
    AdsManager::LogError(std::string(what) + ": the SDK's answer has no \"infos\" list");
    return nullptr;
  }
  // The pointer leads into the caller's parsed document and is valid only as long as that document
  // lives.
  return &*it;
}

}  // namespace

std::shared_ptr<AdStatusHandler> AdStatusHandler::FromJson(const nlohmann::json& object) {
  if (!object.is_object()) {
    AdsManager::LogError("AdStatusHandler: a status that is no JSON object, dropped");
    return nullptr;
  }
  auto record = std::make_shared<AdStatusHandler>();
  // Without a known type and state the status says nothing usable.
  if (!Json::ReadEnum(kRecord, object, "type", record->type) ||
      !Json::ReadEnum(kRecord, object, "state", record->state))
    return nullptr;
  // The results of these reads are not checked: a record with a usable type and state is kept
  // whether or not these fields could be read.
  Json::Read(kRecord, object, "name", record->name);
  Json::Read(kRecord, object, "ready", record->ready);
  Json::Read(kRecord, object, "error", record->error);
  Json::Read(kRecord, object, "version", record->version);
  return record;
}

std::shared_ptr<AdStatusHandler> AdStatusHandler::Parse(const std::string& text) {
  try {
    // This parse throws on malformed text, unlike the one in the array parsers, so the catch below
    // is the normal way out for a broken report.
    return FromJson(nlohmann::json::parse(text));
  } catch (const std::exception& e) {
    Utils::LogException(e, "");
    return nullptr;
  }
}

void AdStatusHandler::ToggleIgnoreMode() {
  // The lock keeps the SDK object alive for the length of the call. A record whose bridge was not
  // set, or whose bridge is gone, does nothing.
  const std::shared_ptr<engine::android::JavaObject> sdk = bridge.lock();
  if (!sdk) return;
  Utils::Guarded("AdStatusHandler ToggleIgnoreMode",
                 [&] { sdk->Call("toggleIgnoreModeFor", static_cast<int32_t>(type), name); });
}

AdStatusArray AdStatusArray::Parse(const std::string& text) {
  AdStatusArray result;
  if (text.empty()) return result;
  // The last argument turns parse exceptions off; Infos then recognises the discarded result and
  // logs it.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (const nlohmann::json* infos = Infos(text, parsed, "AdStatusArray"))
    for (const auto& item : *infos)
      if (auto record = AdStatusHandler::FromJson(item)) result.infos.push_back(std::move(record));
  return result;
}

MediationInfoArray MediationInfoArray::Parse(const std::string& text) {
  MediationInfoArray result;
  if (text.empty()) return result;
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json* infos = Infos(text, parsed, "MediationInfoArray");
  if (!infos) return result;
  for (const auto& item : *infos) {
    // For a non-object the end iterator is only a filler: the next test checks is_object() first,
    // so it is neither compared nor dereferenced.
    const auto name = item.is_object() ? item.find("name") : item.end();
    if (!item.is_object() || name == item.end() || !name->is_string()) {
      AdsManager::LogError("MediationInfoArray: an entry without a name, dropped");
      continue;
    }
    result.infos.push_back(std::make_shared<MediationInfo>(name->get<std::string>()));
  }
  return result;
}

}  // namespace QEV::ADS::Android
