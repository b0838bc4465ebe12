#pragma once
// A click that opens a web page with the platform.
#include <string>

#include "framework/ui/components/PointerClickBase.h"

namespace QEV {

class OpenURL : public PointerClickBase {
 public:
  // The address new components start with: the maker's web site. A setting
  // of the build; tests may change it.
  static std::string defaultURL();
  static void SetDefaultURL(std::string url);

  std::string URL = defaultURL();

  void Click(const engine::PointerEventData* eventData) override;
};

}  // namespace QEV
