/*
 * Gives each ad network name one compile-time spelling, so that code which writes or compares a
 * name need not repeat the literal.
 */
#pragma once
// The ad network names used in provider entries and application identifiers.
namespace QEV::ADS::Core {

// A holder of constants that cannot be constructed. The members are character pointers, so ==
// between two of them compares addresses; compare the text through std::string.
struct AdNetwork {
  AdNetwork() = delete;
  static constexpr const char* Facebook = "Facebook";
  // The text can differ from the identifier in case, as here and in "myTarget".
  static constexpr const char* Applovin = "AppLovin";
  static constexpr const char* MyTarget = "myTarget";
  static constexpr const char* InMobi = "InMobi";
  static constexpr const char* MobFox = "MobFox";
  static constexpr const char* Chartboost = "Chartboost";
  static constexpr const char* Vungle = "Vungle";
  static constexpr const char* Kidoz = "Kidoz";
  static constexpr const char* StartApp = "StartApp";
  static constexpr const char* AppBrain = "AppBrain";
  static constexpr const char* SuperAwesome = "SuperAwesome";
  static constexpr const char* AdColony = "AdColony";
  static constexpr const char* Admob = "AdMob";
  static constexpr const char* IronSource = "IronSource";
  static constexpr const char* Yandex = "Yandex";
  // The house-ads network.
  static constexpr const char* QEVTarget = "QEVTarget";
  // The editor's test provider.
  static constexpr const char* Dummy = "Dummy";
};

}  // namespace QEV::ADS::Core
