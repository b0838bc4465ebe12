#pragma once
// The start-up gate. Every static start-up entry of the libraries passes it
// first; once the project settings have been loaded with start-up entries
// turned off, the gate stops each entry by throwing SkipAwakeStatic.
#include <typeinfo>

#include "engine/core/Exception.h"

namespace QEV {

class AwakeStatic {
 public:
  class SkipAwakeStatic : public engine::Exception {
   public:
    SkipAwakeStatic() : engine::Exception("by QEV Settings.") {}
    std::string TypeName() const override { return "SkipAwakeStatic"; }
    std::string StackTrace() const override { return {}; }
    std::string Source() const override { return {}; }
  };

  // Open until the project settings are loaded; only the settings loader
  // writes it afterwards, with its `static_awake_initialization` value.
  static inline bool enabled = true;

  // Returns when the gate is open, else throws SkipAwakeStatic. The entry's
  // own type is passed for the record; it is not consulted.
  static void Done(const std::type_info& target);
  template <class Entry>
  static void Done() {
    Done(typeid(Entry));
  }
};

}  // namespace QEV
