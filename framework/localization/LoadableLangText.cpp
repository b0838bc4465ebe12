/*
 * Fetches one language's text table and hands it to a callback. An identifier that is not a
 * download is read from the built-in resources; otherwise the cache file is tried first, and a web
 * request follows only when that yields no table. A downloaded table is reported before it is
 * written to the cache, so a disk error cannot cost the player the text. The steps run as a
 * routine, with Parse filling the result and Report delivering it.
 */
#include "framework/localization/LoadableLangText.h"

#include <cmath>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"
#include "foundation/utils/Utils.h"
#include "framework/localization/LocalizationManager.h"

namespace QEV {
namespace {

bool SafeNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

// A file name made from outside text: only letters, digits, '.', '-' and '_',
// and no leading dot, so it names a plain file inside the cache folder.
std::string SafeFileName(const std::string& text) {
  // Dropping the slashes keeps the name in one folder, and dropping the leading dots rules out
  // names such as "..". For example, "../a b" becomes "..ab" and then "ab"; text made only of dots
  // gives an empty name.
  std::string name;
  for (char c : text)
    if (SafeNameChar(c)) name += c;
  const size_t first = name.find_first_not_of('.');
  return first == std::string::npos ? std::string() : name.substr(first);
}

// The last path segment of an address, without query or fragment.
std::string LastSegment(const std::string& url) {
  // The query is cut off before the slash is searched for, since a query may contain slashes
  // itself: "texts/English?x=a/b" gives "English".
  const std::string path = url.substr(0, url.find_first_of("?#"));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

LoadableLangText::LoadableLangText(const PathInfo& path, TextFormat format_, LoadResult onDone_, Language targetLang_)
    : LoadableObject(path.PathResource(targetLang_, true, false)) {
  if (format_ == TextFormat::none || format_ == TextFormat::Obsolete) {
    engine::Log::Error("LoadableLangText: are not supported text format " + EnumToString(format_));
    // Leaves supported_ false and onDone unset, so Load must stop before it reaches Report.
    return;
  }
  supported_ = true;
  format = format_;
  targetLang = targetLang_;
  onDone = std::move(onDone_);
}

float LoadableLangText::progress() {
  const float time = engine::Time::time();
  // Only the fractional part of the game time, so 12.75 seconds shows as 0.75. It says nothing
  // about how much has arrived.
  return time - std::floor(time);
}

engine::EnumeratorPtr LoadableLangText::GetInstruction() {
  // The object must already be owned by a shared_ptr for shared_from_this to work. The routine
  // gets its own reference, which keeps the object alive while it is suspended.
  return Load(std::static_pointer_cast<LoadableLangText>(shared_from_this())).Share();
}

bool LoadableLangText::IsDownload() {
  if (IsValidURL()) return true;
  const std::string& origin = accepted_http_origin;
  // The slash after the origin is part of the match, so an origin ending in ":80" does not accept
  // an address with port 8080. At least one character must follow that slash.
  return origin.starts_with("http://") && identifier_.size() > origin.size() + 1 &&
         identifier_.starts_with(origin + "/");
}

engine::Routine LoadableLangText::Load(std::shared_ptr<LoadableLangText> self) {
  // An unsupported format has nothing to read and no one to tell.
  if (!self->supported_) co_return;

  if (!self->IsDownload()) {
    // A failed read returns false without reporting, which leaves the failure report to this
    // branch.
    if (!self->LoadFromResources()) {
      self->result = nullptr;
      self->Report(false);
    }
    co_return;
  }

  std::string cachedPath;
  if (self->LoadFromCache(cachedPath)) co_return;

  // A copy, because request_options is shared by all loads and httpsOnly depends on this address.
  engine::WebRequestOptions options = request_options;
  options.httpsOnly = !self->identifier_.starts_with("http://");
  // Held by this frame: stopping the routine releases (and aborts) it.
  std::shared_ptr<engine::WebRequest> request =
      engine::WebRequest::Get(self->identifier_ + LocalizationManager::FileExtension(self->format), options);
  co_await request;

  bool parsed = false;
  if (!request->failed() && !request->text().empty()) {
    parsed = self->Parse(request->text());
  } else {
    engine::Log::Warning("LoadableLangText: could not download " + request->url() + ": " +
                         (request->failed() ? request->error() : std::string("empty answer")));
    self->result = nullptr;
  }
  self->Report(parsed);

  // The file is written a frame after the callback has run, which keeps the disk work out of the
  // frame that parses and shows the table.
  co_await engine::NextFrame{};
  if (!parsed) co_return;
  try {
    // Thrown only to reach the handler below: a missing cache folder is logged like any other
    // write error, and the reported table stays in use.
    if (cachedPath.empty()) throw engine::IOException("no cache folder for " + self->identifier_);
    const std::string& text = request->text();
    engine::Files::WriteAllBytes(cachedPath, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  } catch (const std::exception& e) {
    Utils::LogException(e, "LoadableLangText: Write cache error:");
  }
}

std::string LoadableLangText::GetCachePath(const std::string& url) {
  const std::string folder = engine::Application::temporaryCachePath() + cache_folder;
  try {
    engine::Files::CreateDirectory(folder);
  } catch (const std::exception& e) {
    Utils::LogException(e, "LoadableLangText");
    return {};
  }
  // An address ending in "/English" with app version 1.2 gives "English1.2.t". With the version in
  // the name, an updated app does not read the tables cached by the previous one.
  return folder + SafeFileName(LastSegment(url) + engine::Application::version() + ".t");
}

bool LoadableLangText::LoadFromResources() {
  try {
    const auto text = engine::Resources::LoadText(identifier_);
    if (!text || !Parse(*text)) return false;
    Report(true);
    return true;
  } catch (const std::exception& e) {
    Utils::LogException(e, "LoadableLangText: could not read resources " + identifier_ + "\n");
    return false;
  }
}

bool LoadableLangText::LoadFromCache(std::string& cachedPath) {
  // Set before the file is looked for, because Load needs the path for writing when there is no
  // cached table.
  cachedPath = GetCachePath(identifier_);
  if (cachedPath.empty() || !engine::Files::Exists(cachedPath)) return false;
  std::string text;
  try {
    const auto bytes = engine::Files::ReadAllBytes(cachedPath, request_options.maxBytes);
    text.assign(bytes.begin(), bytes.end());
  } catch (const std::exception& e) {
    Utils::LogException(e, "LoadableLangText: Read cache error:");
    text.clear();
  }
  if (!text.empty() && Parse(text)) {
    Report(true);
    return true;
  }
  try {
    // Unreadable, empty and unparsable files all end up here. Returning false afterwards makes
    // Load download the table again.
    engine::Files::Delete(cachedPath);
  } catch (const std::exception& e) {
    Utils::LogException(e, "LoadableLangText: Delete cache error:");
  }
  return false;
}

bool LoadableLangText::Parse(const std::string& content) {
  return LocalizationText::TryParse(content, format, result, EnumToString(targetLang));
}

void LoadableLangText::Report(bool successfully) {
  // On failure the callback gets null, even if result still holds something.
  onDone(successfully ? result : nullptr, successfully, targetLang);
}

}  // namespace QEV
