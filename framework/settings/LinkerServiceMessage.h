#pragma once
// The concrete service message component that the "ServiceMessage" template carries.
#include "framework/scenes/ServiceMessage.h"

namespace QEV::Linker {

class ServiceMessage final : public QEV::ServiceMessage {};

}  // namespace QEV::Linker
