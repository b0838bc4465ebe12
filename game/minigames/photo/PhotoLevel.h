#pragma once
// One photo-hunt level, made from a template at the start of the scene: a
// shuffled bag of tasks, the objects that can be photographed under it, and
// the count of photos taken. A tap on the object the task panel asks for
// takes its photo (flash, the finished photo, then the next task); any other
// tap is a wrong one. Complete once `PhotosToWin` photos are taken.
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"
#include "game/extensions/RandomList.h"
#include "game/minigames/photo/PhotoObject.h"
#include "game/minigames/photo/PhotoTask.h"
#include "game/minigames/photo/PhotoUIManager.h"

namespace QEV {

class PhotoLevel : public engine::Component {
 public:
  static constexpr const char* kWrongPhotoLine = "Это не то фото";
  // Followed by 1 or 2.
  static constexpr const char* kWrongPhotoPhrase = "ol-10";
  static constexpr float kPhraseVolume = 0.6f;

  // At least two; set before the level is first active and left alone after,
  // since the bag hands out the tasks themselves.
  std::vector<PhotoTask> Tasks;
  std::optional<Extensions::RandomList<PhotoTask*>> PhotoList;
  int PhotosToWin = 1;
  engine::Event<> OnLevelComplete;

  // Listens to every photo object under the level and shows the first task.
  void InitLevel();
  void OnObjectClick(PhotoObject* photoObject);
  // Flash, photo, and after the photo's clip the next task or the end.
  engine::Routine TakePhoto();
  void NextTask();
  bool IsLevelComlete() const { return _photoCount >= PhotosToWin; }
  int GetRestPhotos() const { return PhotosToWin - _photoCount; }
  // Stops the objects' animations and the walkers, then raises OnLevelComplete.
  void CompleteLevel();
  // The game is over: the photo objects go (the objects stay in view) and a
  // photo still being shown leads to nothing more.
  void DeactivatePhotoObjects();

  const PhotoTask* currentTask() const { return _currentTask; }
  int photoCount() const { return _photoCount; }
  bool canTakePhoto() const { return _canTakePhoto; }
  const std::vector<engine::Ref<PhotoObject>>& allObjects() const { return _allObjects; }

 protected:
  void Awake() override;

 private:
  void ShowCurrentTask();

  PhotoTask* _currentTask = nullptr;
  std::vector<engine::Ref<PhotoObject>> _allObjects;
  engine::Ref<PhotoUIManager> _uiManager;
  int _photoCount = 0;
  bool _canTakePhoto = true;
  bool _ended = false;
};

}  // namespace QEV
