/*
 * Raises the click event for taps that AcceptsPress lets through.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (AcceptsPress()) onClick.Invoke();
}

}  // namespace engine
