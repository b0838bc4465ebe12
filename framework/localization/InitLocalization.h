#pragma once
// The start-up entry of the localization: after the first scene has loaded
// it creates the resource storage and makes the detected language ready.
namespace QEV {

class InitLocalization {
 public:
  InitLocalization() = delete;
  // Passes the start-up gate first.
  static void Init();
};

}  // namespace QEV
