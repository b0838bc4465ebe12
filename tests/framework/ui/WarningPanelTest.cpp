/*
 * Follows warning panels from Show through texts, buttons, taps and progress to their removal.
 * WarningPanel::agent is the current panel. An immediate close marks the panel disposed and stops
 * it being current, but its object lives on through a half-second hide animation, so the tests
 * read disposed at once and hold a Ref where the object may vanish. Setters return the panel and
 * can be chained. A template has to be registered before Show, which the fixture does; the last
 * test runs without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WarningPanelTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/core/ServiceContainer.h"
#include "foundation/views/OrderedViewsManager.h"
#include "framework/ui/WarningPanel.h"
#include "support/TempDataDir.h"

using engine::Ref;
using engine::Time;
using engine::World;
using QEV::OrderedViewsManager;
using QEV::WarningPanel;
using testsupport::Shown;

namespace {

class WarningPanelTest : public testing::Test {
 protected:
  // Registered before each test, so a test that swaps the template does not affect the next one.
  void SetUp() override { testsupport::RegisterWarningPanelTemplate(); }
  testsupport::TempDataDir data;
};

// Frames of 1/60 s until the closing panel's object is gone (0.5 s).
constexpr int kCloseFrames = 30;

}  // namespace

TEST_F(WarningPanelTest, ShowsOnTheServiceCanvasWithItsTextsAndChains) {
  WarningPanel& panel = WarningPanel::Show("Hello", true).SetTitle("Title");
  EXPECT_TRUE(WarningPanel::IsShown());
  EXPECT_EQ(WarningPanel::agent.get(), &panel);
  EXPECT_EQ(&panel.transform().parent()->gameObject(), &QEV::ServiceContainer::canvas_container->gameObject());
  EXPECT_TRUE(Shown(panel.warning_text.get()));
  EXPECT_EQ(panel.warning_text->text(), "Hello");
  EXPECT_EQ(panel.tigle_text->text(), "Title");
  // These parts were given no content, so they must stay hidden. The casts give the list one
  // element type, as the parts are of different classes.
  for (const engine::Component* hidden :
       {static_cast<engine::Component*>(panel.toggle.get()), static_cast<engine::Component*>(panel.image.get()),
        static_cast<engine::Component*>(panel.accept_button.get()),
        static_cast<engine::Component*>(panel.process_indicator.get())}) {
    EXPECT_FALSE(Shown(hidden)) << hidden->name();
  }

  // While this panel is current the call builds nothing, so a caller cannot count on its own text
  // being shown.
  WarningPanel& same = WarningPanel::ShowWarningTryLater();
  EXPECT_EQ(&same, &panel) << "a current panel is given back unchanged";
  EXPECT_EQ(panel.warning_text->text(), "Hello");
}

TEST_F(WarningPanelTest, TryLaterAndPleaseWaitSpeakTheCurrentLanguage) {
  engine::Application::SetSystemLanguage(engine::SystemLanguage::Russian);
  EXPECT_EQ(WarningPanel::ShowWarningTryLater().warning_text->text(),
            "Ой, что-то сломалось. Пожалуйста, повторите попытку позже.");
  // Closes the first message, so that ShowPleaseWait starts without a current panel.
  WarningPanel::Hide();
  engine::Application::SetSystemLanguage(engine::SystemLanguage::German);
  WarningPanel& wait = WarningPanel::ShowPleaseWait();
  EXPECT_EQ(wait.warning_text->text(), "Warten Sie mal");
  EXPECT_TRUE(wait.endless_process_enabled);
  EXPECT_TRUE(wait.process_indicator->gameObject().GetComponent<QEV::EndlessRotation>());
  engine::PointerEvents::ExecuteClick(wait.gameObject());
  EXPECT_TRUE(wait.disposed) << "a background tap closes it";
  // There is no Korean text, so English is used. The text is looked up on each call and needs no
  // panel.
  engine::Application::SetSystemLanguage(engine::SystemLanguage::Korean);
  EXPECT_EQ(WarningPanel::PleaseWaitText(), "Please wait");
}

TEST_F(WarningPanelTest, UpdateDialogueIsRussianAboveTheFadeAndNeverAnOrderedView) {
  engine::Application::SetSystemLanguage(engine::SystemLanguage::Russian);
  WarningPanel& panel = WarningPanel::ShowUpdateApplication();
  EXPECT_EQ(panel.tigle_text->text(), "Вышло важное обновление!");
  EXPECT_EQ(panel.warning_text->text(), "Пожалуйста обновите игру!");
  EXPECT_EQ(OrderedViewsManager::last(), nullptr);
  EXPECT_TRUE(Shown(panel.accept_button.get()));
  panel.accept_button->Press();
  EXPECT_TRUE(panel.disposed) << "off Android accept closes the dialogue";
}

TEST_F(WarningPanelTest, UpdateDialogueOnAndroidOpensTheStorePageAndStaysOpen) {
  // The platform is set before the dialogue opens; here accept leads to the store instead of
  // closing the panel.
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  engine::Application::SetIdentifier("com.qev.ollop");
  WarningPanel& panel = WarningPanel::ShowUpdateApplication();
  EXPECT_EQ(panel.tigle_text->text(), "Update is available!");
  EXPECT_EQ(panel.warning_text->text(), "Please update!");
  panel.accept_button->Press();
  EXPECT_FALSE(panel.disposed);
  // rfind with position 0 tests for a prefix, so the address may go on after the identifier.
  EXPECT_EQ(engine::Application::lastOpenedURL().rfind("market://details?id=com.qev.ollop", 0), 0u);
}

TEST_F(WarningPanelTest, TwoOrderedPanelsClosingTheSecondBringsBackTheFirst) {
  WarningPanel& first = WarningPanel::Show("first", false);
  Ref<WarningPanel> second(&WarningPanel::Show("second", false));
  EXPECT_EQ(WarningPanel::agent, second);
  EXPECT_FALSE(first.gameObject().activeSelf()) << "hidden under the newer panel";
  EXPECT_TRUE(second->gameObject().activeSelf());
  EXPECT_EQ(first.transform().GetSiblingIndex(), 1) << "below the fade: first among the canvas's children";

  second->HideMessage();
  // Between the two panels none is current: the second is closing and the first is still hidden.
  EXPECT_FALSE(WarningPanel::IsShown());
  // After 29 of 30 frames the second panel still exists. The 30th removes it, and only then does
  // the first become active and current.
  World::RunFrames(kCloseFrames - 1);
  EXPECT_TRUE(second) << "the hide animation still runs";
  EXPECT_FALSE(first.gameObject().activeSelf());
  World::Step(1.0f / 60);
  EXPECT_FALSE(second);
  EXPECT_TRUE(first.gameObject().activeSelf());
  EXPECT_EQ(WarningPanel::agent.get(), &first) << "current again";
}

TEST_F(WarningPanelTest, APanelStillClosingIsNotMadeCurrentAgain) {
  Ref<WarningPanel> first(&WarningPanel::Show("first", false));
  WarningPanel& second = WarningPanel::Show("second", false);
  second.HideMessage();
  World::RunFrames(10);
  first->HideMessage();  // hidden under the closing second panel
  // The second panel's 30 frames end here, and its removal activates the first. The first is
  // already disposed, 20 frames into its own close, so it does not become current.
  World::RunFrames(kCloseFrames - 10);
  EXPECT_TRUE(first->gameObject().activeSelf()) << "told visible when the second went";
  EXPECT_FALSE(WarningPanel::IsShown());
  // Ten more frames complete the first panel's own 30, which were counted even while it was
  // inactive.
  World::RunFrames(10);
  EXPECT_FALSE(first);
}

TEST_F(WarningPanelTest, TimedCloseCountsRealTimeWhilePaused) {
  // With game time stopped, both the delay and the hide animation have to run on real time: 119 /
  // 60 is 1.983 s, and the next frame makes 2 s.
  Time::SetTimeScale(0);
  Ref<WarningPanel> panel(&WarningPanel::Show("paused", true).HideMessage(2));
  World::RunFrames(119);
  EXPECT_FALSE(panel->disposed) << "1.983 s";
  World::Step(1.0f / 60);
  EXPECT_TRUE(panel->disposed) << "2 s of real time";
  World::RunFrames(kCloseFrames);
  EXPECT_FALSE(panel);

  Ref<WarningPanel> cancelled(&WarningPanel::Show("kept", true).HideMessage(0.5f));
  cancelled->HideMessage(-10);
  // 120 frames are 2 s, four times the cancelled delay, so a close that was still pending would
  // have shown.
  World::RunFrames(120);
  EXPECT_FALSE(cancelled->disposed) << "-10 cancels a pending timed close";
}

TEST_F(WarningPanelTest, FadeClickTwiceRunsBothActionsAndClosesOnce) {
  int a = 0, b = 0;
  WarningPanel& panel =
      WarningPanel::Show("tap", true).OnFadeClick([&a] { ++a; }, true).OnFadeClick([&b] { ++b; }, true);
  // The first call leaves the action and the close action; the second puts its own action between
  // them. That makes three entries and not four, and both actions run before the close.
  EXPECT_EQ(panel.click_on_fade.size(), 3u) << "the close action moves behind the new one";
  engine::PointerEvents::ExecuteClick(panel.gameObject());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(panel.disposed);

  // A null action adds nothing, and false takes away the close action from the call before, so one
  // entry is left.
  WarningPanel& open = WarningPanel::Show("stays", true).OnFadeClick([&a] { ++a; }, true).OnFadeClick(nullptr, false);
  EXPECT_EQ(open.click_on_fade.size(), 1u);
  engine::PointerEvents::ExecuteClick(open.gameObject());
  EXPECT_EQ(a, 2);
  EXPECT_FALSE(open.disposed);
}

TEST_F(WarningPanelTest, ButtonsRunTheirActionsAndCloseOnlyWhenAsked) {
  std::vector<std::string> heard;
  WarningPanel& panel = WarningPanel::Show("buttons", true)
                            .OnAccept([&] { heard.push_back("accept"); }, false)
                            .OnCancel([&] { heard.push_back("cancel"); })
                            .OnCancel(nullptr);
  // The first call adds its action and a close listener. The second has no action to add and does
  // not add another close.
  EXPECT_EQ(panel.cancel_button->onClick.Count(), 2) << "one close listener at most";
  panel.accept_button->Press();
  EXPECT_FALSE(panel.disposed);
  panel.cancel_button->Press();
  EXPECT_TRUE(panel.disposed);
  EXPECT_EQ(heard, (std::vector<std::string>{"accept", "cancel"}));
}

TEST_F(WarningPanelTest, ToggleAndPictureSetters) {
  std::vector<bool> changes;
  WarningPanel& panel = WarningPanel::Show("toggle", true);
  // This older listener records the opposite value, so had it survived SetToggle, the press below
  // would leave a false beside the true.
  panel.toggle->onValueChanged.Add([&](bool on) { changes.push_back(!on); });
  panel.SetToggle(
      "Using WiFi only", [&](bool on) { changes.push_back(on); }, false);
  EXPECT_TRUE(Shown(panel.toggle.get()));
  EXPECT_EQ(panel.toggle_text->text(), "Using WiFi only");
  // Starts as the opposite of the toggle's state, so the call must really write it.
  bool value = true;
  ASSERT_TRUE(panel.TryGetToggleValue(value));
  EXPECT_FALSE(value);
  EXPECT_TRUE(changes.empty()) << "old listeners dropped, the new one added after the default";
  panel.toggle->Press();
  EXPECT_EQ(changes, std::vector<bool>{true});
  panel.SetToggle("");
  EXPECT_FALSE(Shown(panel.toggle.get()));

  int accepted = 0;
  // The picture area appears even when SetImage is given null, and it takes taps.
  panel.OnAccept([&] { ++accepted; }, false).SetImage(nullptr);
  EXPECT_TRUE(Shown(panel.image.get()));
  engine::PointerEvents::ExecuteClick(panel.image->gameObject());
  EXPECT_EQ(accepted, 1) << "a tap on the picture is a tap on accept";
}

TEST_F(WarningPanelTest, BusyIndicatorPingPongsAndProgressStopsIt) {
  Time::SetTimeScale(0);
  WarningPanel& panel = WarningPanel::Show("busy", true).SetEndlessProgress(false);
  World::RunFrames(30);
  // The fill goes from 0 to 1 in one second and back in the next, so it is 0.5 at both 0.5 s and
  // 1.5 s. The sign of the x scale tells the two directions apart.
  EXPECT_NEAR(panel.process_indicator->fillAmount(), 0.5f, 1e-4f);
  EXPECT_EQ(panel.process_indicator->transform().localScale().x, -1) << "mirrored at the start, at 0";
  World::RunFrames(60);
  EXPECT_NEAR(panel.process_indicator->fillAmount(), 0.5f, 1e-4f) << "1.5 s: on the way down";
  EXPECT_EQ(panel.process_indicator->transform().localScale().x, 1) << "mirrored again at the top";
  EXPECT_FALSE(panel.process_indicator->gameObject().GetComponent<QEV::EndlessRotation>());

  // Setting a fixed value ends the back and forth; ten frames later the fill must still be 0.25.
  panel.SetProgress(0.25f);
  EXPECT_FALSE(panel.endless_process_enabled);
  World::RunFrames(10);
  EXPECT_FLOAT_EQ(panel.process_indicator->fillAmount(), 0.25f);
  panel.HideProgressIndicator();
  EXPECT_FALSE(Shown(panel.process_indicator.get()));
}

TEST_F(WarningPanelTest, ProgressWithoutIndicatorLogsTheError) {
  // Replaces the fixture's template with one that has no progress indicator.
  testsupport::RegisterWarningPanelTemplate(false);
  engine::LogCapture log;
  WarningPanel& panel = WarningPanel::Show("no indicator", true).SetEndlessProgress().SetProgress(0.5f);
  EXPECT_FALSE(panel.endless_process_enabled);
  // The two chained progress calls log the error once between them, and the chain still returns
  // the panel.
  EXPECT_EQ(log.Count("Warning Panel progress"), 1);
}

TEST(WarningPanelWithoutTemplate, ABarePanelShowsNothingAndClosesAtOnce) {
  testsupport::TempDataDir data;
  engine::LogCapture log;
  int faded = 0;
  WarningPanel& panel = WarningPanel::Show("nothing", false).SetTitle("x").OnFadeClick([&] { ++faded; }, false);
  EXPECT_TRUE(log.Contains("no template was found at the path \"WarningPanel\""));
  EXPECT_TRUE(panel.is_empty_template);
  // With nothing to build from, the panel is a component on the service container itself, not on
  // an object of its own.
  EXPECT_EQ(&panel.gameObject(), QEV::ServiceContainer::container.get());
  EXPECT_EQ(OrderedViewsManager::last(), nullptr);
  bool value = false;
  EXPECT_FALSE(panel.TryGetToggleValue(value));
  // The fade action is stored even though there is no fade to tap.
  EXPECT_EQ(panel.click_on_fade.size(), 1u);
  Ref<WarningPanel> handle(&panel);
  // There is nothing to animate, so the panel goes within this call, without a frame being
  // stepped.
  panel.HideMessage();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(WarningPanel::IsShown());
}
