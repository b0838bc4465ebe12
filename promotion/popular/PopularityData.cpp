/*
 * Turns the server's JSON into PopularityData and downloads its text. Parse goes through
 * from_json, which hands each key to a Read overload, and that to Value, which picks the
 * conversion for the field's type. DownloadData only delivers text: its callback runs once on
 * every path, with an empty string for failure, and parsing is left to the caller.
 */
#include "promotion/popular/PopularityData.h"

#include <memory>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "foundation/store/MakerServers.h"
#include "foundation/utils/JsonNumbers.h"

namespace QEV::PopularNotify {
namespace {

using nlohmann::json;

// True for vectors of numbers, such as those of int and uint8_t, which then go through the range
// check. Vectors of strings or of WeekByCount take the library's own conversion.
template <class T>
struct IsNumberArray : std::false_type {};
template <class T>
struct IsNumberArray<std::vector<T>> : std::is_arithmetic<T> {};

// Numbers are range-checked (JsonNumbers): the server's 1e300 for an int
// refuses the whole list instead of becoming some int.
template <class T>
T Value(const json& value, const char* key) {
  if constexpr (std::is_arithmetic_v<T>) {
    return JsonNumbers::Read<T>(value, key);
  } else if constexpr (IsNumberArray<T>::value) {
    return JsonNumbers::ReadArray<typename T::value_type>(value, key);
  } else {
    return value.get<T>();
  }
}

// An absent or null key leaves the field at its default; a value of the wrong type throws.
template <class T>
void Read(const json& j, const char* key, T& out) {
  const auto it = j.find(key);
  if (it != j.end() && !it->is_null()) out = Value<T>(*it, key);
}

// The overload for optional fields converts to the inner T, so that numbers in them are
// range-checked too. Absent and null both leave the optional unset.
template <class T>
void Read(const json& j, const char* key, std::optional<T>& out) {
  const auto it = j.find(key);
  if (it != j.end() && !it->is_null()) out = Value<T>(*it, key);
}

}  // namespace

// Found by the JSON library when it converts the entries of scheduleOfWeek.
void from_json(const json& j, WeekByCount& week) {
  if (!j.is_object()) throw json::type_error::create(302, "a week entry must be an object", &j);
  Read(j, "day", week.day);
}

void from_json(const json& j, PopularityData& d) {
  if (!j.is_object()) throw json::type_error::create(302, "the popularity list must be an object", &j);
  Read(j, "version", d.version);
  Read(j, "delayUpdateDays", d.delayUpdateDays);
  Read(j, "scheduleOfWeek", d.scheduleOfWeek);
  Read(j, "triggerTime", d.triggerTime);
  Read(j, "rating", d.rating);
  Read(j, "isChildrens", d.isChildrens);
  Read(j, "adsAlias", d.adsAlias);
  Read(j, "adsContent", d.adsContent);
  Read(j, "languages", d.languages);
  Read(j, "localTitle", d.localTitle);
  Read(j, "localMessage", d.localMessage);
}

PopularityData PopularityData::Parse(const std::string& text) { return json::parse(text).get<PopularityData>(); }

engine::Routine PopularityData::DownloadData(std::string url, std::function<void(const std::string&)> callback) {
  if (engine::Application::internetReachability() == engine::Application::NetworkReachability::NotReachable) {
    callback({});
    co_return;
  }
  if (!MakerServers::IsFetchAllowed(url)) {
    engine::Log::Error("PopularityData: data download error: not a secure address. URL:" + url);
    callback({});
    co_return;
  }
  engine::WebRequestOptions options;
  options.timeoutSeconds = kDownloadTimeoutSeconds;
  options.maxBytes = kMaxDownloadBytes;
  options.httpsOnly = !url.starts_with("http://");
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url, options);
  co_await request;
  if (request->failed()) {
    const std::string error = request->error();
    request.reset();
    engine::Log::Error("PopularityData: data download error: " + error + ". URL:" + url);
    callback({});
    co_return;
  }
  const std::string text = request->text();
  // Drops the routine's hold on the request before the callback runs, as the text has already been
  // copied.
  request.reset();
  callback(text);
}

}  // namespace QEV::PopularNotify
