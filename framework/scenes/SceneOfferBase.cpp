/*
 * Decides whether an offer may turn a scene switch towards its own scene. TryShow is the entry: it
 * refuses a switch aimed at the offer scene, treats a switch out of that scene as the close, and
 * otherwise asks the interval and CanBeShown before OnShow. OnClose and IsDelayShowPassed share
 * last_show_time, so the interval runs from leaving the scene, not from entering it.
 */
#include "framework/scenes/SceneOfferBase.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace QEV::SceneManagement {

bool SceneOfferBase::IsEmpty() { return IsInvalidScenesList(ScenesList()) || IsInvalidOfferScene(OfferScene()); }

OfferReply SceneOfferBase::TryShow(const std::string& current_scene, const std::string& target_scene) {
  const std::string offer_scene = OfferScene();
  if (target_scene == offer_scene) {
    engine::Log::Error("You can't call transition to " + offer_scene +
                       "! You must configure offer handler in CustomSettings scripts.");
    return OfferReply::Skipped;
  }
  if (current_scene == offer_scene) return OnClose();
  // A reload has equal names and passes only with allowOnSameScene.
  if ((allowOnSameScene || current_scene != target_scene) && IsDelayShowPassed(current_scene) &&
      CanBeShown(current_scene))
    return OnShow(current_scene);
  return OfferReply::Skipped;
}

bool SceneOfferBase::CanBeShown(const std::string& current_scene) {
  return engine::Application::internetReachability() != engine::Application::NetworkReachability::NotReachable &&
         ScenesList().contains(current_scene);
}

float SceneOfferBase::Interval(const std::string&) { return default_interval; }

OfferReply SceneOfferBase::OnShow(const std::string&) {
  // The offer walk read the target before asking, so it can still suspend the original one after
  // this overwrites it.
  SceneLoaderBase::SetTargetScene(OfferScene());
  return OfferReply::ShownNoAds;
}

OfferReply SceneOfferBase::OnClose() {
  last_show_time = engine::Time::time();
  return OfferReply::Skipped;
}

std::string SceneOfferBase::target_scene() const { return SceneLoaderBase::GetTargetSceneName(); }

bool SceneOfferBase::IsDelayShowPassed(const std::string& current_scene) {
  // With the default 120 s, a scene left at 300 s allows the next show only after 420 s.
  return engine::Time::time() > last_show_time + Interval(current_scene);
}

bool SceneOfferBase::IsInvalidOfferScene(const std::string& name) {
  // The build check comes last, so an empty or none name is rejected without its error log.
  return name.empty() || name == SceneLoaderBase::none_scene || !SceneExistInBuild(name);
}

bool SceneOfferBase::SceneExistInBuild(const std::string& name) {
  if (engine::SceneManager::IsInBuild(name)) return true;
#ifndef NDEBUG
  engine::Log::Error(engine::StripNamespace(engine::Demangle(typeid(*this).name())) + ": scene " + OfferScene() +
                     " in build not found and offer logic is disabled.");
#endif
  return false;
}

}  // namespace QEV::SceneManagement
