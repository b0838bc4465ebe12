/*
 * Builds store links, the version number and icon cache paths from an app's alias and identity. A
 * link starts in GetMarketURL, which picks the form by platform and refuses aliases that are too
 * short; GetUTMLink then appends campaign values or, on iOS, builds a different link. Aliases and
 * campaign values go through one percent encoder, and the place they land in decides whether "/"
 * is kept and how often they are encoded. The hosts sit in one shared object that SetStoreHosts
 * replaces, so later links follow the change.
 */
#include "foundation/store/ConstSettings.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <regex>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "foundation/store/IdentifierIOS.h"
#include "foundation/utils/Utils.h"

namespace QEV {
namespace {

namespace fs = std::filesystem;
using engine::RuntimePlatform;

ConstSettings::StoreHosts& Hosts() {
  static ConstSettings::StoreHosts hosts;
  return hosts;
}

bool IsSafeFileName(const std::string& name) {
  static const std::regex pattern("[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}");
  return std::regex_match(name, pattern);
}

// RFC 3986: everything but the unreserved characters (and "/" when kept) as %XX.
std::string PercentEncode(std::string_view text, bool keep_slash = false) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // A plain char may be negative, which would make the index below negative; as unsigned, byte
    // 0xC3 splits into 12 and 3 and gives %C3.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || (keep_slash && c == '/')) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

// An alias inside a query value keeps its "/" (an alias may carry a part
// after one); as a path segment or in a host name a "/" would change where
// the link leads, so there it is encoded like the rest.
std::string AliasInQuery(std::string_view alias) { return PercentEncode(alias, true); }
std::string AliasInPathOrHost(std::string_view alias) { return PercentEncode(alias); }

// The referrer is one encoded query value that holds a query of its own, so
// a campaign value is encoded for the inner query and again for the outer.
std::string ReferrerValue(std::string_view text) { return PercentEncode(PercentEncode(text)); }

}  // namespace

const ConstSettings::StoreHosts& ConstSettings::storeHosts() { return Hosts(); }
std::string ConstSettings::EscapeURL(std::string_view text) { return PercentEncode(text); }
void ConstSettings::SetStoreHosts(StoreHosts hosts) { Hosts() = std::move(hosts); }

std::string ConstSettings::GetApplicationAlias() { return GetApplicationAlias(engine::Application::platform()); }

std::string ConstSettings::GetApplicationAlias(RuntimePlatform platform) {
  if (platform == RuntimePlatform::IPhonePlayer) {
    const IdentifierIOS::Data& ios = IdentifierIOS::data();
    // With another bundle the id would belong to a different app; the empty alias then makes
    // GetMarketURL give no link.
    return ios.bundle == engine::Application::identifier() ? ios.id : std::string();
  }
  return engine::Application::identifier();
}

std::string ConstSettings::GetMarketURL(const std::string& app_alias) {
  if (app_alias.size() < 2) {
    engine::Log::Error("ConstSettings: GetMarketURL( app_alias ) is empty");
    return {};
  }
  const RuntimePlatform platform = engine::Application::platform();
  if (!engine::Application::isEditor() &&
      (platform == RuntimePlatform::OSXPlayer || platform == RuntimePlatform::WindowsPlayer))
    return {};
  if (platform == RuntimePlatform::IPhonePlayer)
    return Hosts().app_store + "/us/app/my-app/id" + AliasInPathOrHost(app_alias);
  return "market://details?id=" + AliasInQuery(app_alias);
}

std::string ConstSettings::GetUTMLink(const std::string& app_alias, const std::string& utm_source,
                                      const std::string& utm_medium, const std::string& utm_campaign,
                                      const std::string& bundleName) {
  std::string link = GetMarketURL(app_alias);
  if (link.empty() || utm_source.empty()) return link;
  switch (engine::Application::platform()) {
    case RuntimePlatform::Android:
      // Names and separators are encoded once and values twice: "a b" becomes a%2520b, which is
      // a%20b after the outer decoding and "a b" after the inner.
      link += "&referrer=utm_source%3D" + ReferrerValue(utm_source);
      if (!utm_medium.empty()) link += "%26utm_medium%3D" + ReferrerValue(utm_medium);
      if (!utm_campaign.empty()) link += "%26utm_campaign%3D" + ReferrerValue(utm_campaign);
      return link;
    case RuntimePlatform::IPhonePlayer: {
      const StoreHosts& hosts = Hosts();
      // `link` has done its work here as the check of the alias; the iOS link is put together
      // anew. Alias 123 appears in the host name, in the path as id123 and, when a bundle is
      // given, as isi.
      const std::string alias = AliasInPathOrHost(app_alias);
      std::string dynamic = hosts.dynamic_link_label + alias + hosts.dynamic_link_domain + "/?link=" +
                            hosts.app_store + "/app/apple-store/id" + alias;
      if (!bundleName.empty()) dynamic += "&ibi=" + PercentEncode(bundleName) + "&isi=" + alias;
      dynamic += "&utm_source=" + PercentEncode(utm_source);
      if (!utm_medium.empty()) dynamic += "&utm_medium=" + PercentEncode(utm_medium);
      if (!utm_campaign.empty()) dynamic += "&utm_campaign=" + PercentEncode(utm_campaign);
      return dynamic + "&efr=1";
    }
    default:
      return link;
  }
}

std::string ConstSettings::GetApplicationMarketURL() {
  return GetUTMLink(GetApplicationAlias(), "OpenSelf", "qev_referral", "", engine::Application::identifier());
}

uint32_t ConstSettings::GetVersionNumber() { return GetVersionNumber(engine::Application::version()); }

uint32_t ConstSettings::GetVersionNumber(std::string_view version_str) {
  // At most 4294967295 is carried into the next step, so ten times that plus a digit fits 64 bits
  // and cannot wrap before the test below.
  uint64_t number = 0;
  bool anyDigit = false;
  for (const char c : version_str) {
    if (c < '0' || c > '9') continue;
    // Keeps a version of "0", which gives 0, apart from text without digits, which gives 1.
    anyDigit = true;
    number = number * 10 + static_cast<uint64_t>(c - '0');
    if (number > std::numeric_limits<uint32_t>::max()) return 1;
  }
  return anyDigit ? static_cast<uint32_t>(number) : 1;
}

std::string ConstSettings::EscapeDataString(std::string_view text) { return PercentEncode(text); }

bool ConstSettings::IsStoreAlias(std::string_view alias) {
  // The size test comes first, so front() has a character to read. GetMarketURL does not call this
  // check, so a caller that wants it must ask for it.
  if (alias.size() < 2 || alias.size() > 128 || alias.front() == '.') return false;
  return std::all_of(alias.begin(), alias.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

std::string ConstSettings::GetStorageIconPath(const std::string& alias) {
  if (alias.empty()) return {};
  // Without a "/" find gives npos and the whole alias is taken; an alias that begins with "/"
  // gives an empty name, which the next test refuses.
  const std::string name = alias.substr(0, alias.find('/'));
  if (!IsSafeFileName(name)) {
    engine::Log::Warning("ConstSettings: GetStorageIconPath( alias ) is not a plain file name");
    return {};
  }
  const std::string folder = engine::Application::persistentDataPath() + "/QEVPromo/";
  try {
    engine::Files::CreateDirectory(folder);
  } catch (const std::exception& e) {
    Utils::LogException(e, "Create storage icon");
    return {};
  }
  const std::string path = folder + name + ".png";
  // The name alone cannot leave the folder; this holds even if the rule above changes.
  std::error_code ec;
  // The trailing "/" makes parent_path give the folder itself, in the form the file's parent_path
  // has below; with the slash left on, the two would differ.
  const fs::path canonicalFolder = fs::weakly_canonical(fs::path(folder).parent_path(), ec);
  // The file need not exist yet for this call. If the first call failed, `ec` is kept for the test
  // below.
  const fs::path canonicalFile = ec ? fs::path() : fs::weakly_canonical(path, ec);
  if (ec || canonicalFile.parent_path() != canonicalFolder) {
    engine::Log::Warning("ConstSettings: GetStorageIconPath( alias ) leaves the icon folder");
    return {};
  }
  return path;
}

}  // namespace QEV
