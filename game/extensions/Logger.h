#pragma once
// The game's logging facade. The shipped game keeps its messages to itself:
// all three levels discard what they are given, so a refusal logged here
// never reaches the console or the developer panel.
#include <string_view>

namespace engine {
class SceneObject;
}

namespace Extensions {

class Logger {
 public:
  Logger() = delete;

  static void Message(std::string_view message, const engine::SceneObject* context = nullptr);
  static void Warning(std::string_view message, const engine::SceneObject* context = nullptr);
  static void Error(std::string_view message, const engine::SceneObject* context = nullptr);
};

}  // namespace Extensions
