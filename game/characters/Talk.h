#pragma once
// A group of skeletal characters that take turns looking as if they talk:
// one at a time, never the same twice in a row, for 1 to 4 s of game time.
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/extensions/RandomList.h"

namespace QEV {

class Character {
 public:
  engine::Ref<engine::skeleton::SkeletonAnimation> Skeleton;
  std::string IdleAnimation;
  std::string TalkAnimation;

  void SetIdle() const;
  void SetTalk() const;
  bool operator==(const Character&) const = default;
};

class Talk : public engine::Component {
 public:
  // At least two; fewer make the start fail with the bag's message.
  std::vector<Character> _characters;

 protected:
  void Start() override;

 private:
  engine::Routine TakeTurns();

  std::optional<Extensions::RandomList<Character>> _randomCharacter;
};

}  // namespace QEV
