#pragma once
// Marks a scene object that should no longer be in the scene: on its first
// frame it logs an error with the comment and hides the object.
#include <string>

#include "engine/objects/Component.h"

namespace QEV {

class ObsoletedObjectComponent : public engine::Component {
 public:
  // Why it is obsolete and what replaces it; may span lines.
  std::string comment;

 protected:
  void Start() override;
};

}  // namespace QEV
