#pragma once
// The concrete UI components that the engine project's templates and scenes
// carry. Each is its base and nothing more.
#include "framework/settings/LinkerRecords.h"
#include "framework/ui/Alignment.h"
#include "framework/ui/SmartAspectRatio.h"
#include "framework/ui/components/PointerClickBase.h"

namespace QEV::Linker {

class Alignment final : public QEV::Alignment {
 public:
  LinkerWarning lm;
};

class PointerClickHandler final : public QEV::PointerClickHandler {
 public:
  LinkerWarning lm;
};

class SmartAspectRatio final : public QEV::SmartAspectRatio {};

}  // namespace QEV::Linker
