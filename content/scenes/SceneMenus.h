#pragma once
// The menus every scene of a kind carries, added after the scene's own
// content: the pause button and dialogue in the levels, the settings button
// and dialogue (sound and vibration switches, the language menu) on the main
// menu, and the back key's quit question on the main menu and the map.
#include <string>

namespace content::scenes {

// What the scene of that name gets; called once its own builder has run.
void AddSceneMenus(const std::string& scene);

// A pause button ("PauseButton", bottom left, where no level puts a control of its own) and the pause dialogue
// ("PausePanel": "Blocker" and "Pannel" with its "ResumeButton").
void AddPauseControls();
// A settings button ("SettingsButton", top right) and the settings dialogue
// ("SettingsPanel": "SoundToggle", "MusicToggle", "VibroToggle", the
// language button "LangButton" and its sliding "LanguageMenu" with a toggle
// per offered language).
void AddSettingsControls();
// The back key asks whether to quit ("QuitMenu").
void AddQuitMenu();

}  // namespace content::scenes
