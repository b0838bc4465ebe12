#pragma once
// Work that the next scene switch finishes while the screen is dark, given as
// a routine (GetInstruction). It can also register itself as a scene offer,
// so that it joins only the switches to the scenes that need it.
//
// A loadable registers itself with the scene loader, whose registries own
// what they list; so it must be owned by a std::shared_ptr (make it with
// std::make_shared) before it registers or gives its enumerator.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/routines/Routine.h"
#include "framework/scenes/ILoadable.h"
#include "framework/scenes/ISceneOffer.h"

namespace QEV {

class LoadableObject : public ILoadable, public ISceneOffer, public std::enable_shared_from_this<LoadableObject> {
 public:
  static constexpr uint8_t modeNotLoad = 0;
  static constexpr uint8_t modeLoadAsync = 1;
  static constexpr uint8_t modeLoadForNextScene = 2;

  class LoadableEnumerator;
  class WaitUntilDone;

  explicit LoadableObject(std::string identifier);

  std::string identifier() override { return identifier_; }
  bool isDone() override { return isDone_; }
  float progress() override = 0;
  // "" without a byte size, else the bytes done of the size ("0.5/2 Kb").
  std::string GetProgressBytesString() override;
  // The default loader while the work has not started, else a wait until done.
  engine::EnumeratorPtr GetEnumerator() override;
  void Dispose() override { isDone_ = true; }

  // As a scene offer (priority 40): joins a switch to one of its scenes as a
  // loadable of that switch; never shows anything.
  bool IsEmpty() override { return false; }
  bool IsValid() override { return !isDone_ && dependent_scenes.has_value(); }
  int priority() override { return 40; }
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  std::set<std::string> ScenesList() override { return dependent_scenes.value_or(std::set<std::string>{}); }
  std::string OfferScene() override { return {}; }

  // The routine that does the work.
  virtual engine::EnumeratorPtr GetInstruction() = 0;

  // The next switch finishes it.
  LoadableObject& LoadForNextScene();
  LoadableObject& Preload() { return LoadForNextScene(); }
  LoadableObject& SetNecessaryAll() { return LoadForNextScene(); }
  // Starts the work now on the persistent runner.
  LoadableObject& LoadAsync();
  // In the start scene the first switch does the work; later it starts at
  // once and the next switch waits for it.
  LoadableObject& LoadOnZeroScene();
  // Needed by these scenes (empty: every scene).
  LoadableObject& SetNecessaryFor(const std::set<std::string>& scenes);
  LoadableObject& ClearNecessaryAll();

  // The identifier is a well-formed absolute https address.
  bool IsValidURL();

  // "current/total unit", both in the unit of the total (b, Kb, Mb, Gb) with
  // at most two decimals. A total of zero or less counts in bytes; totals
  // past the largest unit stay in Gb.
  static std::string BytesToString(int64_t current, int64_t total);

  // The work routine has been started.
  bool loadPrepared = false;

 protected:
  std::string identifier_;
  bool isDone_ = false;
  // How the work was started: modeLoadAsync by LoadAsync, modeLoadForNextScene
  // when a switch enumerated it.
  uint8_t loadMode = modeNotLoad;
  // The scenes that need it; none while it is not registered as an offer.
  std::optional<std::set<std::string>> dependent_scenes;
  // The size in bytes; 0 (or less, unknown) gives no bytes text.
  int64_t content_length = 0;

 private:
  static engine::Routine DefaultLoader(std::shared_ptr<LoadableObject> self);
  std::shared_ptr<LoadableObject> Self();
};

// Any routine as a loadable; its progress cycles while it works.
class LoadableObject::LoadableEnumerator : public LoadableObject {
 public:
  LoadableEnumerator(engine::EnumeratorPtr instruction, std::string identifier);

  engine::EnumeratorPtr GetInstruction() override { return instruction; }
  // The fractional part of game time x 0.3: 0 to 1 every 3.33 game seconds.
  float progress() override;

  const engine::EnumeratorPtr instruction;
};

// Goes on while its loadable is not done.
class LoadableObject::WaitUntilDone : public engine::Enumerator {
 public:
  explicit WaitUntilDone(LoadablePtr loadable_) : loadable(std::move(loadable_)) {}
  bool MoveNext() override { return loadable && !loadable->isDone(); }
  void Reset() override {}

  LoadablePtr loadable;
};

}  // namespace QEV
