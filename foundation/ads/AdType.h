/*
 * Gives ad types as single values and as bit sets, with the operators to combine sets and the
 * names of both enums.
 */
#pragma once
// The ad types that every library talks about, one at a time or as a set.
#include "foundation/utils/EnumNames.h"

namespace QEV {

// Plain numbers, not bits: the flag of a type is 1 shifted left by its value, so Rewarded = 2
// matches flag 4. None has no flag.
enum class AdType : int { Small = 0, Interstitial = 1, Rewarded = 2, Native = 3, None = 255 };

// Everything is 1 + 2 + 4 + 8 = 15, so a new type needs its own bit and a larger sum here.
enum class AdTypeFlags : int { None = 0, Small = 1, Interstitial = 2, Rewarded = 4, Native = 8, Everything = 15 };

constexpr AdTypeFlags operator|(AdTypeFlags a, AdTypeFlags b) {
  return static_cast<AdTypeFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AdTypeFlags operator&(AdTypeFlags a, AdTypeFlags b) {
  return static_cast<AdTypeFlags>(static_cast<int>(a) & static_cast<int>(b));
}
// Flips all bits of the int: ~Small is -2, while Everything & ~Small is 14.
constexpr AdTypeFlags operator~(AdTypeFlags a) { return static_cast<AdTypeFlags>(~static_cast<int>(a)); }
constexpr AdTypeFlags& operator|=(AdTypeFlags& a, AdTypeFlags b) { return a = a | b; }
constexpr AdTypeFlags& operator&=(AdTypeFlags& a, AdTypeFlags b) { return a = a & b; }

// Every bit of `flag` is in `set`.
constexpr bool HasFlag(AdTypeFlags set, AdTypeFlags flag) { return (set & flag) == flag; }

}  // namespace QEV

QEV_ENUM_NAMES(QEV::AdType, {QEV::AdType::Small, "Small"}, {QEV::AdType::Interstitial, "Interstitial"},
               {QEV::AdType::Rewarded, "Rewarded"}, {QEV::AdType::Native, "Native"},
               {QEV::AdType::None, "None"});

QEV_FLAG_ENUM_NAMES(QEV::AdTypeFlags, {QEV::AdTypeFlags::None, "None"}, {QEV::AdTypeFlags::Small, "Small"},
                    {QEV::AdTypeFlags::Interstitial, "Interstitial"}, {QEV::AdTypeFlags::Rewarded, "Rewarded"},
                    {QEV::AdTypeFlags::Native, "Native"}, {QEV::AdTypeFlags::Everything, "Everything"});
