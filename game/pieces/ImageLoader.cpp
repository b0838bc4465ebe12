/*
 * The language is read each time the image is set, so a change made while it is shown appears at
 * the next enabling or SetImage call.
 */
#include "game/pieces/ImageLoader.h"

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "framework/localization/Languages.h"

namespace QEV {

void ImageLoader::SetImage() {
  if (!image) image = GetComponent<engine::Image>();
  if (!image) {
    engine::Log::Error("ImageLoader: no image on \"" + name() + "\" to show");
    return;
  }
  image->SetSprite(Languages::GetLanguage() == Language::Russian ? russianImage : enlishImage);
}

}  // namespace QEV
