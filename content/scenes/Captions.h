#pragma once
// The content has no art of its own: every control is a placeholder shape.
// So that a person (and a contact sheet) can tell them apart, each carries
// the name of what it is, drawn over it: the text of its key in the text
// tables where the game has one (following the language), else the words
// of its object's name. A caption takes no taps; the control under it does.
#include <string>

#include "engine/core/Math.h"
#include "engine/objects/SceneObject.h"
#include "engine/ui/Text.h"

namespace content::scenes {

// The words of an object's name without the kind of control at its end:
// "EasyModeButton" gives "Easy mode", "SoundToggle" "Sound".
std::string CaptionOf(const std::string& objectName);

// The caption "Caption" over the whole of `placeholder`, from its name.
engine::Text* AddCaption(engine::SceneObject& placeholder, engine::Color colour = engine::Color::black());
// The same with a text of its own, for a name that reads badly as words.
engine::Text* AddCaption(engine::SceneObject& placeholder, const std::string& text,
                         engine::Color colour = engine::Color::black());
// The same with the text of `key` in the text tables; `fallback` while the
// tables have none.
engine::Text* AddTableCaption(engine::SceneObject& placeholder, const std::string& key, const std::string& fallback,
                              engine::Color colour = engine::Color::black());

}  // namespace content::scenes
