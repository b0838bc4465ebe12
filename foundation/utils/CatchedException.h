#pragma once
// The one form in which the system logs a caught exception: the caller's
// prefix, the exception's type and message on one line, its stack trace
// below, closed by "^^^".
#include <exception>
#include <string>

#include "engine/core/Exception.h"

namespace QEV {

class CatchedException : public engine::Exception {
 public:
  // Message: prefix + " " + type name + " - " + message (the blank stays when
  // the prefix is empty). Stack trace and source come from `e`.
  CatchedException(const std::string& prefix, const std::exception& e);

  std::string TypeName() const override { return "CatchedException"; }
};

}  // namespace QEV
