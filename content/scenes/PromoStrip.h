#pragma once
// The promo strip as the scenes place it: a band of the maker's other games'
// icons that scrolls by itself (on mobile platforms, once icons are ready).
#include "engine/objects/Transform.h"

namespace content::scenes {

// A band across the canvas between the anchors' heights (parts of the
// canvas height), with a scroller behind it and one strip of icons; it
// leaves the corners free for the main menu's hidden spot and settings button.
void AddPromoStrip(engine::RectTransform* canvas, float bottom, float top);

}  // namespace content::scenes
