#pragma once
// One task of a photo level: the object to photograph, the picture that asks
// for it, and the finished photos of it, shown in turn each time the task
// comes up again.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace QEV {

class PhotoObject;

struct PhotoTask {
  engine::Ref<PhotoObject> Object;
  engine::Ref<engine::Sprite> TaskPhoto;
  std::vector<engine::Ref<engine::Sprite>> Photos;
  // The next photo to show.
  int _index = 0;

  // The next finished photo, round again after the last; null when the task
  // has none.
  engine::Ref<engine::Sprite> GetReadyPhoto();
  engine::Ref<engine::Sprite> GetTaskPhoto() const { return TaskPhoto; }
};

}  // namespace QEV
