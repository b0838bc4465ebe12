#pragma once
// Offers and a transition that record what a switch asks of them.
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"
#include "framework/scenes/ISceneOffer.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/TransitionHandler.h"
#include "support/TempDataDir.h"

namespace offerstest {

using Journal = std::vector<std::string>;

// Answers a fixed reply and notes each question in the journal.
class RecordingOffer : public QEV::ISceneOffer {
 public:
  RecordingOffer(int priority_, QEV::OfferReply reply_, Journal* journal_, std::string label_)
      : prio(priority_), reply(reply_), journal(journal_), label(std::move(label_)) {}

  bool IsEmpty() override { return false; }
  bool IsValid() override { return valid; }
  int priority() override { return prio; }
  QEV::OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override {
    ++asked;
    if (journal) journal->push_back(label + ":" + current_scene + ">" + target_scene);
    if (onAsk) onAsk();
    if (throws) throw std::runtime_error("offer failed");
    return reply;
  }
  std::set<std::string> ScenesList() override { return {}; }
  std::string OfferScene() override { return {}; }

  int prio;
  QEV::OfferReply reply;
  Journal* journal;
  std::string label;
  bool valid = true;
  bool throws = false;
  int asked = 0;
  std::function<void()> onAsk;
};

// Stands in for a running switch: counts the starts of its load.
class RecordingTransition : public QEV::SceneManagement::TransitionHandler {
 public:
  RecordingTransition() : TransitionHandler(0) {}
  int loads = 0;

 protected:
  void PrepareTransition() override {}
  engine::EnumeratorPtr LoadAction() override {
    ++loads;
    return nullptr;
  }
};

// The scenes of a small build, the map active and the internet reachable.
inline void MakeBuild() {
  for (const char* name : {"InitScene", "MainMenu", "Map", "Stairs", "StairsCutScene", "RateMeScene"})
    engine::SceneManager::Register(name, [] {});
  engine::SceneManager::LoadScene("Map");
  engine::Application::SetInternetReachability(engine::Application::NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace offerstest
