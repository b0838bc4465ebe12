#pragma once
// The concrete fade overlay component that the "FadeScreen" template carries.
#include "foundation/fade/ServiceFade.h"

namespace QEV::Linker {

class ServiceFade final : public QEV::ServiceFade {};

}  // namespace QEV::Linker
