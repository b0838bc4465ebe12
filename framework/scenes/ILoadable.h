#pragma once
// Work that the next scene switch finishes while the screen is dark. Its
// enumerator is the routine that does the work; disposing it makes it done.
#include <memory>
#include <string>

#include "engine/routines/Routine.h"

namespace QEV {

class ILoadable {
 public:
  virtual ~ILoadable() = default;
  virtual std::string identifier() = 0;
  virtual bool isDone() = 0;
  // 0 to 1.
  virtual float progress() = 0;
  // The bytes text ("0.5/2 Kb"), or empty when there is none.
  virtual std::string GetProgressBytesString() = 0;
  virtual engine::EnumeratorPtr GetEnumerator() = 0;
  virtual void Dispose() = 0;
};

using LoadablePtr = std::shared_ptr<ILoadable>;

}  // namespace QEV
