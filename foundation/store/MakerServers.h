#pragma once
// The maker's two servers (the promotion server: ad order, children's games,
// promo sets; the data server: the popularity list) and the request-signing
// salts shared with them. Read once from the setting "ServerSettings"; the
// player's --server and tests point them elsewhere. A salt is never logged.
#include <string>

namespace QEV {

class MakerServers {
 public:
  MakerServers() = delete;

  static constexpr const char* settings_resource = "ServerSettings";

  struct Origins {
    // Secure web origins without a trailing "/", e.g. "https://promo.example".
    std::string promotion;
    std::string data;
    // The one plain-http origin fetches may use (a loopback stand-in server
    // in tests or a manual run); empty: https only.
    std::string accepted_http_origin;
  };
  static const Origins& origins();
  static void SetOrigins(Origins origins);
  // Both servers at one origin; an http origin on 127.0.0.1 or localhost is
  // also the accepted plain-http origin. False (nothing changed) for any
  // other origin that is neither https nor loopback http.
  static bool PointAllAt(const std::string& origin);

  // Whether a fetch from this address is allowed: https, or http under the
  // accepted plain-http origin.
  static bool IsFetchAllowed(const std::string& url);

  // The salt of that name ("adsOrder", "childrenAds", "promoSet"); empty,
  // with an error line naming the salt (not its value), when missing.
  static std::string Salt(const std::string& name);
};

}  // namespace QEV
