// The loadable registry of the scene loader and the loader routine that
// finishes the listed loadables while a switch keeps the screen dark.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "foundation/utils/Utils.h"
#include "framework/localization/Languages.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/ServiceMessage.h"

namespace QEV::SceneManagement {
namespace {

std::vector<LoadablePtr>& List() {
  static std::vector<LoadablePtr> list;
  return list;
}

// Unlinks the entries first: a disposal may touch the list.
void UnlinkAndDispose(const std::function<bool(const LoadablePtr&)>& matches) {
  std::vector<LoadablePtr> removed;
  auto& list = List();
  for (auto it = list.begin(); it != list.end();) {
    if (matches(*it)) {
      if (std::find(removed.begin(), removed.end(), *it) == removed.end()) removed.push_back(*it);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  for (const LoadablePtr& loadable : removed) Utils::Guarded("Loadable", [&] { loadable->Dispose(); });
}

bool Waiting(const LoadablePtr& loadable) { return loadable && !loadable->isDone(); }

// The state of one loader run (one switch).
struct Loader {
  float load_percent = 0;
  std::string loading_message;
  engine::Ref<ServiceMessage> service_mes;
  bool continueLoad = true;
  float done_percent = 0;
  // The value at the start of the current frame: the report moves from it by
  // at most the frame's game delta, however often the frame reports.
  int frame = -1;
  float frame_start = 0;

  void UpdateProgress(float progress, size_t count) {
    if (engine::Time::frameCount() != frame) {
      frame = engine::Time::frameCount();
      frame_start = load_percent;
    }
    const float target = done_percent + progress / static_cast<float>(count);
    load_percent = engine::MoveTowards(frame_start, target, engine::Time::deltaTime());
    SceneLoaderBase::ChangeLoadProgress(load_percent);
  }

  void RefreshMessage(const std::string& bytes) {
    if (bytes.empty()) {
      HideMessage();
      return;
    }
    if (!service_mes) {
      service_mes = ServiceMessage::Show(loading_message);
      if (service_mes) service_mes->SetPosition(engine::TextAnchor::LowerCenter).SetAlligment(engine::TextAnchor::UpperRight);
    }
    if (service_mes) service_mes->SetMessage(bytes + loading_message);
  }

  void HideMessage() {
    if (!service_mes) return;
    ServiceMessage::Hide();
    service_mes = {};
  }
};

// Runs one loadable's routines on a stack of its own, nested ones in place
// within the frame. A routine that throws is logged and dropped, and the one
// below goes on; a loadable that is still not done after a failure is
// disposed, so the switch never asks it again and cannot stall in the dark.
engine::Routine HandleLoadable(std::shared_ptr<Loader> loader, LoadablePtr loadable, size_t count) {
  std::vector<engine::EnumeratorPtr> stack;
  stack.reserve(5);
  bool failed = false;
  engine::EnumeratorPtr root;
  if (Utils::Guarded("SceneResourcesLoader", [&] { root = loadable->GetEnumerator(); })) {
    if (root) stack.push_back(root);
  } else {
    failed = true;
  }
  while (!stack.empty()) {
    engine::EnumeratorPtr top = stack.back();
    bool more = false;
    if (!Utils::Guarded("SceneResourcesLoader", [&] { more = top->MoveNext(); })) {
      failed = true;
      stack.pop_back();
      continue;
    }
    if (!more) {
      stack.pop_back();
      continue;
    }
    loader->UpdateProgress(loadable->progress(), count);
    engine::Yield wait = top->Current();
    if (wait.kind() == engine::Yield::Kind::Nested) {
      stack.push_back(wait.nested());
      continue;
    }
    co_yield wait;
    loader->RefreshMessage(loadable->GetProgressBytesString());
  }
  if (failed && !loadable->isDone()) Utils::Guarded("Loadable", [&] { loadable->Dispose(); });
  co_yield engine::Yield();
}

engine::Routine LoadAll(std::shared_ptr<Loader> loader) {
  while (loader->continueLoad) {
    // A snapshot: loadables may register or remove loadables while they work.
    const std::vector<LoadablePtr> listed = List();
    const auto next = std::find_if(listed.begin(), listed.end(), Waiting);
    if (next == listed.end()) {
      loader->continueLoad = false;
      co_yield engine::Yield();
      break;
    }
    loader->done_percent = static_cast<float>(next - listed.begin()) / static_cast<float>(listed.size());
    co_await HandleLoadable(loader, *next, listed.size());
  }
  loader->HideMessage();
  List().clear();
}

}  // namespace

void SceneLoaderBase::AddLoadable(const LoadablePtr& loadable) {
  if (Waiting(loadable)) List().push_back(loadable);
}

void SceneLoaderBase::RemoveLoadable(const LoadablePtr& loadable) {
  // Every entry of its identifier goes: they stand for the same work.
  if (Waiting(loadable)) RemoveLoadable(loadable->identifier());
}

void SceneLoaderBase::RemoveLoadable(const std::string& identifier) {
  if (identifier.empty()) return;
  UnlinkAndDispose([&](const LoadablePtr& listed) { return listed && listed->identifier() == identifier; });
}

bool SceneLoaderBase::IsResourcesAreWaiting() {
  if (std::any_of(List().begin(), List().end(), Waiting)) return true;
  List().clear();
  return false;
}

engine::EnumeratorPtr SceneLoaderBase::LoadResourcesAction() {
  if (!IsResourcesAreWaiting()) return nullptr;
  auto loader = std::make_shared<Loader>();
  loader->loading_message = Languages::GetLanguage() == Language::Russian
                                ? " Пожалуйста, подождите, скачивается обновление."
                                : " Please wait, the update is downloading.";
  return LoadAll(std::move(loader)).Share();
}

std::vector<LoadablePtr> SceneLoaderBase::Loadables() { return List(); }

}  // namespace QEV::SceneManagement
