#pragma once
// Keeps the screen awake in the story cutscenes.
#include <set>
#include <string>

#include "framework/scenes/SleeplessSceneBaseOffer.h"

namespace QEV::SceneManagement {

class SleeplessSceneOffer : public SleeplessSceneBaseOffer {
 public:
  SleeplessSceneOffer();
  std::set<std::string> ScenesList() override { return slepless_scenes; }

 private:
  std::set<std::string> slepless_scenes;
};

}  // namespace QEV::SceneManagement
