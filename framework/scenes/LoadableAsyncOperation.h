#pragma once
// An engine asynchronous operation (a scene load, an unload) as a loadable:
// it is its own routine, done with the operation. Made with no operation it
// is done at once. Own it by std::shared_ptr: it registers and enumerates
// itself.
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/routines/Routine.h"
#include "engine/scenes/AsyncOperation.h"
#include "framework/scenes/ILoadable.h"

namespace QEV {

class LoadableAsyncOperation final : public ILoadable,
                                     public engine::Enumerator,
                                     public std::enable_shared_from_this<LoadableAsyncOperation> {
 public:
  using Callback = engine::Delegate<void(engine::AsyncOperation*)>;

  explicit LoadableAsyncOperation(engine::AsyncOperationPtr operation);

  std::string identifier() override { return hashCode; }
  bool isDone() override { return disposed || (operation && operation->isDone()); }
  float progress() override { return operation ? operation->progress() : 1.0f; }
  std::string GetProgressBytesString() override { return {}; }
  engine::EnumeratorPtr GetEnumerator() override { return shared_from_this(); }
  void Dispose() override { disposed = true; }

  // Calls back when the operation completes; at once when disposed. Throws
  // an argument-null error for a null callback.
  LoadableAsyncOperation& OnComplete(Callback onComplete);
  // The next switch waits for it.
  LoadableAsyncOperation& LoadForNextScene();

  // As its own routine: goes on while not disposed and the operation runs.
  bool MoveNext() override { return !disposed && operation && !operation->isDone(); }
  void Reset() override { disposed = false; }

 private:
  engine::AsyncOperationPtr operation;
  bool disposed = false;
  bool started = false;
  // The operation's identity as decimal text; "" without an operation.
  const std::string hashCode;
};

class LoadableExtensions {
 public:
  LoadableExtensions() = delete;

  // Calls back when `operation` completes and gives it as a loadable; an
  // operation that is done already calls back at once and gives a done
  // loadable. Throws an argument-null error for a null callback.
  static std::shared_ptr<LoadableAsyncOperation> OnComplete(const engine::AsyncOperationPtr& operation,
                                                            LoadableAsyncOperation::Callback callback);
};

}  // namespace QEV
