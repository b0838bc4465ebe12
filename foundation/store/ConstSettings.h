#pragma once
// Who this app is in the stores, the store page of any app by its alias with
// campaign data, the app's version as one number, and where promo icons are
// cached. Aliases come from the maker's servers, so they are checked before
// they reach a link or a file path.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Application.h"

namespace QEV {

class ConstSettings {
 public:
  ConstSettings() = delete;

  // The store hosts. Settings of this build; tests may change them.
  struct StoreHosts {
    // The App Store's web address.
    std::string app_store = "https://apps.apple.com";
    // The maker's dynamic-link host is this label, then the app's alias,
    // then this domain.
    std::string dynamic_link_label = "https://qev";
    std::string dynamic_link_domain = ".link.example";
    // The web store whose public page of this app shows the current version.
    std::string play_store = "https://play.google.com";
  };
  static const StoreHosts& storeHosts();
  static void SetStoreHosts(StoreHosts hosts);

  // This app's store alias: the package name, or on iOS the numeric App Store
  // id of "IdentifierIOS" when its bundle is this app's (else empty).
  static std::string GetApplicationAlias();
  static std::string GetApplicationAlias(engine::RuntimePlatform platform);

  // An alias from a server that the game may link to: 2 to 128 letters,
  // digits, ".", "_" or "-", not starting with ".".
  static bool IsStoreAlias(std::string_view alias);
  // The store page of an app; empty (with an error line) for an alias that is
  // shorter than 2 characters, and on the macOS and Windows players. Any
  // other alias is taken, its characters outside the unreserved set
  // percent-encoded (a "/" is kept in the Android link's query value).
  static std::string GetMarketURL(const std::string& app_alias);
  // `text` with every character outside RFC 3986's unreserved set as %XX,
  // for a query value.
  static std::string EscapeDataString(std::string_view text);
  // The store page with utm campaign data. Campaign values are percent-encoded,
  // so plain identifiers come out unchanged.
  static std::string GetUTMLink(const std::string& app_alias, const std::string& utm_source,
                                const std::string& utm_medium, const std::string& utm_campaign,
                                const std::string& bundleName);
  // A query value with every character outside the unreserved set
  // percent-encoded (RFC 3986).
  static std::string EscapeURL(std::string_view text);
  // This app's own store page, for the update buttons.
  static std::string GetApplicationMarketURL();

  // The digits of the version text joined into one number (1.2.10 gives
  // 1210); 1 when there is no digit or the number does not fit 32 bits.
  static uint32_t GetVersionNumber();
  static uint32_t GetVersionNumber(std::string_view version_str);

  // The promo icon cache file of an alias: persistent data + "/QEVPromo/" +
  // the alias up to its first "/" + ".png". Empty (no path) for an empty
  // alias, for a name that is not a plain file name (letters, digits, ".",
  // "-", "_", not starting with "."; at most 128 characters), or when the
  // folder cannot be made.
  static std::string GetStorageIconPath(const std::string& alias);
};

}  // namespace QEV
