#pragma once
// Plays one story script on the cutscene engine: the music request at volume
// 0, then the shorts in order, each short's sounds when its state begins,
// and the hand-over when the last one ends. The seven scenes each hold one
// of the named subclasses below; they only choose the script.
#include <vector>

#include "game/cutscenes/ShortMove.h"
#include "game/cutscenes/StoryScript.h"
#include "game/cutscenes/StoryScripts.h"

namespace QEV {

class StoryCutScene : public ShortMove {
 public:
  explicit StoryCutScene(const StoryScript& script) : script_(&script) {}

  const StoryScript& script() const { return *script_; }

  // The skip control: a script that routes by "RewardLevel" goes to the
  // chosen level at once, any other to `_nextScene`.
  void Skip() override;

  void Start() override;

 protected:
  // Routes to the level scene of "RewardLevel" (after the script's delay,
  // in real time, dropped once a switch is under way or the scene is gone).
  void LevelOpen();

 private:
  void PlayShort(size_t index);
  void EndOfLastShort();
  void Run(const std::vector<Cue>& cues);
  void Play(const Cue& cue);
  void RouteToLevel();

  const StoryScript* script_;
};

class StairsCutScene final : public StoryCutScene {
 public:
  StairsCutScene() : StoryCutScene(StoryScripts::Stairs()) {}
};

class NecessaryThingsCutScene final : public StoryCutScene {
 public:
  NecessaryThingsCutScene() : StoryCutScene(StoryScripts::NecessaryThings()) {}
};

class FeesPhotoCutScene final : public StoryCutScene {
 public:
  FeesPhotoCutScene() : StoryCutScene(StoryScripts::FeesPhoto()) {}
};

class SpecialThingsCutScene final : public StoryCutScene {
 public:
  SpecialThingsCutScene() : StoryCutScene(StoryScripts::SpecialThings()) {}
};

class TripCutScene final : public StoryCutScene {
 public:
  TripCutScene() : StoryCutScene(StoryScripts::Trip()) {}
};

class BinocularsCutScene final : public StoryCutScene {
 public:
  BinocularsCutScene() : StoryCutScene(StoryScripts::Binoculars()) {}
};

class LandscapePhotoCutScene final : public StoryCutScene {
 public:
  LandscapePhotoCutScene() : StoryCutScene(StoryScripts::LandscapePhoto()) {}
};

}  // namespace QEV
