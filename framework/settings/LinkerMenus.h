#pragma once
// The concrete menu components that the engine project's scenes carry. Each
// is its base and nothing more.
#include "framework/localization/LanguageTexts.h"
#include "framework/localization/SlidingPanel.h"
#include "framework/ui/CanvasBlocker.h"
#include "framework/ui/PausePanel.h"
#include "framework/ui/QuitMenu.h"
#include "framework/ui/SettingsPanel.h"

namespace QEV::Linker {

class CanvasBlocker final : public QEV::CanvasBlocker {};
class LanguageTextKey final : public QEV::LanguageTextKey {};
class PausePanel final : public QEV::PausePanel {};
class QuitMenu final : public QEV::QuitMenu {};
class SettingsPanel final : public QEV::SettingsPanel {};
class SlidingPanel final : public QEV::SlidingPanel {};

}  // namespace QEV::Linker
