/*
 * The three levels have empty bodies, so message and context are both ignored.
 */
#include "game/extensions/Logger.h"

namespace Extensions {

void Logger::Message(std::string_view, const engine::SceneObject*) {}
void Logger::Warning(std::string_view, const engine::SceneObject*) {}
void Logger::Error(std::string_view, const engine::SceneObject*) {}

}  // namespace Extensions
