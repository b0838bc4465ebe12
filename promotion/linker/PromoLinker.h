#pragma once
// The promo strip's components as the engine project's scenes carry them.
// Each is its base and nothing more.
#include "promotion/promo/MovableObject.h"
#include "promotion/promo/PromoButton.h"
#include "promotion/promo/PromoUI.h"

namespace QEV::Linker {

class MovableIcon final : public PromoPlugin::MovableIcon {};
class MovableObject final : public PromoPlugin::MovableObject {};
class PromoAnimatedUI final : public PromoPlugin::PromoAnimatedUI {};
class PromoButton final : public PromoPlugin::PromoButton {};
class PromoUI final : public PromoPlugin::PromoUI {};

}  // namespace QEV::Linker

namespace PromoPlugin::Linker {

class RotatableObject final : public PromoPlugin::RotatableObject {};

}  // namespace PromoPlugin::Linker
