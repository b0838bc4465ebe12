#pragma once
// This app's identity on iOS, from the built-in text resource "IdentifierIOS"
// (a JSON object with the string members "bundle" and "id").
#include <string>

namespace QEV {

class IdentifierIOS {
 public:
  IdentifierIOS() = delete;

  struct Data {
    std::string bundle;  // the iOS bundle identifier
    std::string id;      // the numeric App Store id
    std::string ToString() const { return bundle + ":" + id; }
  };

  // Loaded on first use and kept. A missing or unreadable resource gives
  // empty members (an unreadable one is logged with "IdentifierIOS").
  static const Data& data();
};

}  // namespace QEV
