/*
 * Keeps one process-wide default address and opens a component's own URL on click; changing the
 * default reaches only components constructed afterwards.
 */
#include "framework/ui/components/OpenURL.h"

#include <utility>

#include "engine/platform/Application.h"

namespace QEV {
namespace {

std::string& DefaultURL() {
  static std::string url = "https://www.qev.example";
  return url;
}

}  // namespace

std::string OpenURL::defaultURL() { return DefaultURL(); }

void OpenURL::SetDefaultURL(std::string url) { DefaultURL() = std::move(url); }

void OpenURL::Click(const engine::PointerEventData* /*eventData*/) { engine::Application::OpenURL(URL); }

}  // namespace QEV
