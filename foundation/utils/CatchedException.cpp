#include "foundation/utils/CatchedException.h"

#include <string_view>

namespace QEV {
namespace {

// Frames without line information carry this noise; the log drops it.
constexpr std::string_view kNoLineMarker = " (at <00000000000000000000000000000000>:0)";

std::string WithoutMarker(std::string trace) {
  for (size_t at = trace.find(kNoLineMarker); at != std::string::npos; at = trace.find(kNoLineMarker, at))
    trace.erase(at, kNoLineMarker.size());
  return trace;
}

std::string MessageOf(const std::exception& e) {
  if (auto* ours = dynamic_cast<const engine::Exception*>(&e)) return ours->Message();
  return e.what();
}

}  // namespace

CatchedException::CatchedException(const std::string& prefix, const std::exception& e)
    : engine::Exception(prefix + " " + engine::ExceptionTypeName(e) + " - " + MessageOf(e)) {
  // C++ cannot keep a polymorphic copy of `e`, so its fields are kept instead.
  if (auto* ours = dynamic_cast<const engine::Exception*>(&e)) {
    SetStackTrace(WithoutMarker(ours->StackTrace()) + "\n^^^");
    SetSource(ours->Source());
  } else {
    SetStackTrace("\n^^^");
  }
}

}  // namespace QEV
