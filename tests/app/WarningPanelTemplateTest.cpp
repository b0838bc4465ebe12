/*
 * Builds the real warning panel from the registered content and checks its parts in three stages:
 * all present but hidden, shown once their setters have run, and disposed by a tap on the
 * background.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/Content.h"
#include "engine/objects/World.h"
#include "engine/ui/PointerEvents.h"
#include "framework/ui/WarningPanel.h"
#include "support/TempDataDir.h"

using QEV::WarningPanel;

namespace {

// Looks at the part's own active flag, not its parents'. A missing part counts as hidden.
bool Shown(const engine::Component* part) { return part && part->gameObject().activeSelf(); }

}  // namespace

TEST(WarningPanelTemplate, CarriesEveryPartHiddenUntilItsSetterShowsIt) {
  testsupport::TempDataDir data;
  content::RegisterAll();
  WarningPanel& panel = WarningPanel::Show(false);
  ASSERT_FALSE(panel.is_empty_template);
  ASSERT_TRUE(panel.panel);
  EXPECT_TRUE(panel.panel->gameObject().activeSelf());
  for (const engine::Component* part : std::vector<const engine::Component*>{
           panel.tigle_text.get(), panel.warning_text.get(), panel.toggle.get(), panel.image.get(),
           panel.process_indicator.get(), panel.accept_button.get(), panel.cancel_button.get()}) {
    // Needed before the next check, which a missing part would pass as hidden.
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(Shown(part)) << part->name();
  }
  ASSERT_TRUE(panel.toggle_text);

  // The image has no setter in this chain, so the second list leaves it out. A null callback still
  // shows its button.
  panel.SetTitle("Title").SetMessage("Message").SetToggle("Box").SetEndlessProgress().OnAccept(nullptr).OnCancel(
      nullptr);
  for (const engine::Component* part : std::vector<const engine::Component*>{
           panel.tigle_text.get(), panel.warning_text.get(), panel.toggle.get(), panel.process_indicator.get(),
           panel.accept_button.get(), panel.cancel_button.get()}) {
    EXPECT_TRUE(Shown(part)) << part->name();
  }
  EXPECT_TRUE(panel.warning_text->font()) << "texts use the built-in font";
  EXPECT_EQ(panel.process_indicator->type(), engine::Image::Type::Filled);

  // No callback is given, yet the tap still has to dispose of the panel.
  panel.OnFadeClick(nullptr, true);
  EXPECT_TRUE(engine::PointerEvents::ExecuteClick(panel.gameObject())) << "the dimmed background takes taps";
  EXPECT_TRUE(panel.disposed);
}
