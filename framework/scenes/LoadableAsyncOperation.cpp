/*
 * Wraps an engine operation so that scene switches can wait for it and callers can be told of its
 * end. Completion callbacks go to the operation itself, or run at once when the loadable is
 * disposed.
 */
#include "framework/scenes/LoadableAsyncOperation.h"

#include <cstdint>
#include <functional>

#include "engine/core/Exception.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace QEV {
namespace {

// The text comes from the pointer's hash, so two loadables around the same operation share one
// identifier.
std::string IdentityText(const engine::AsyncOperationPtr& operation) {
  if (!operation) return "";
  return std::to_string(std::hash<const engine::AsyncOperation*>{}(operation.get()));
}

}  // namespace

LoadableAsyncOperation::LoadableAsyncOperation(engine::AsyncOperationPtr operation_)
    : operation(std::move(operation_)), disposed(!operation), hashCode(IdentityText(operation)) {}

LoadableAsyncOperation& LoadableAsyncOperation::OnComplete(Callback onComplete) {
  if (!onComplete) throw engine::ArgumentNullException("onComplete");
  if (disposed) {
    // The callback receives null when the loadable was made without an operation.
    onComplete(operation.get());
  } else {
    operation->OnComplete(std::move(onComplete));
  }
  return *this;
}

LoadableAsyncOperation& LoadableAsyncOperation::LoadForNextScene() {
  SceneManagement::SceneLoaderBase::AddLoadable(shared_from_this());
  return *this;
}

std::shared_ptr<LoadableAsyncOperation> LoadableExtensions::OnComplete(const engine::AsyncOperationPtr& operation,
                                                                      LoadableAsyncOperation::Callback callback) {
  if (!callback) throw engine::ArgumentNullException("callback");
  if (operation && operation->isDone()) {
    callback(operation.get());
    // The callback has already run, so the result holds no operation: it is done from the start
    // and its identifier is empty.
    return std::make_shared<LoadableAsyncOperation>(nullptr);
  }
  auto loadable = std::make_shared<LoadableAsyncOperation>(operation);
  loadable->OnComplete(std::move(callback));
  return loadable;
}

}  // namespace QEV
