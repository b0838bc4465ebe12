// The "Stairs" scene played as a child plays it, through injected pointer
// input only: a finger held on the half of the screen towards a falling box
// moves the father under it; at the end the result panel's next button
// switches to the map through the scene loader. And a child who does nothing still reaches the panel.
#include "content/scenes/Stairs.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "audio/AudioTestFixture.h"
#include "content/Content.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/World.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "support/TempDataDir.h"

namespace contenttest {
namespace {

using engine::Pointer;
using engine::SceneObject;
using engine::Vector2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLimit = 120 * 60;
// Closer than this the father stands still under the box.
constexpr float kNearEnough = 0.25f;
// Below the landing a box is on its way down.
constexpr float kFalling = 2.2f;

engine::Transform* Named(const std::string& path) {
  const std::size_t slash = path.find('/');
  SceneObject* root = SceneObject::Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root ? &root->transform() : nullptr;
  return root->transform().Find(path.substr(slash + 1));
}

bool OnScreen(const engine::Rect& r) {
  return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= engine::Screen::width() &&
         r.yMax() <= engine::Screen::height();
}

struct ScreenSize {
  int width = 0, height = 0;
};
void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class StairsSceneTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    storage_ = std::make_shared<audiotest::TestStorage>();
    for (const auto& clip : engine::AudioClip::LoadAll("Sounds/NonLanguage")) storage_->AddSound(clip, false);
    QEV::LocalizationManager::SetStorage(storage_);
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    SceneObject* events = SceneObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    engine::World::DontDestroyOnLoad(events);
    content::RegisterAll();
    engine::SceneManager::LoadScene("Stairs");
  }

  // The next button once it is on screen and can be pressed, else null.
  static engine::RectTransform* NextButton() {
    SceneObject* next = SceneObject::Find("NextButton");
    if (!next) return nullptr;
    auto* rect = next->rectTransform();
    auto* button = next->GetComponent<engine::Button>();
    return rect && button && button->interactable() && OnScreen(rect->worldRect()) ? rect : nullptr;
  }

  // Where the father should stand: under the lowest box on its way down,
  // else in the middle.
  static float Target() {
    float x = 0;
    float lowest = kFalling;
    for (const char* path : {"ChildOne/Box", "ChildTwo/Box"}) {
      engine::Transform* box = Named(path);
      if (!box || !box->gameObject().activeInHierarchy()) continue;
      const engine::Vector3 at = box->position();
      if (at.y < lowest && at.y > engine::Camera::main()->transform().position().y - 5) {
        lowest = at.y;
        x = at.x;
      }
    }
    return x;
  }

  // Plays until the next button shows: holds the half of the screen towards
  // the target, lets go when the father is under it. Gives the frames run.
  int PlayToPanel(bool catchBoxes) {
    int side = 0;  // -1 left, 1 right, 0 not held
    for (int frame = 1; frame <= kLimit; ++frame) {
      engine::World::Step(kFrame);
      if (NextButton()) {
        if (side != 0) Pointer::Release();
        return frame;
      }
      if (catchBoxes) {
        const float dad = Named("Dad")->position().x;
        const float target = Target();
        const int want = target < dad - kNearEnough ? -1 : target > dad + kNearEnough ? 1 : 0;
        if (want != side) {
          const Vector2 point{want < 0 ? engine::Screen::width() * 0.2f : engine::Screen::width() * 0.8f,
                              engine::Screen::height() * 0.3f};
          if (want == 0) Pointer::Release();
          else if (side == 0) Pointer::Press(point);
          else Pointer::Move(point);
          side = want;
        }
      }
    }
    return kLimit;
  }

  // The panel rises with an elastic overshoot: the tap waits until the
  // button has stood still for a few frames.
  void TapNextToTheMap() {
    engine::Rect last{};
    int still = 0;
    for (int frame = 0; frame < 300 && still < 10; ++frame) {
      engine::World::Step(kFrame);
      engine::RectTransform* shown = NextButton();
      const engine::Rect now = shown ? shown->worldRect() : engine::Rect{};
      still = shown && now == last ? still + 1 : 0;
      last = now;
    }
    engine::RectTransform* next = NextButton();
    ASSERT_NE(next, nullptr);
    const engine::Rect r = next->worldRect();
    Pointer::Tap({r.x + r.width / 2, r.y + r.height / 2});
    engine::World::RunFrames(2, kFrame);
    // A switch of the scene loader, so that the offers between scenes are
    // asked (the player's runs follow it through to the map).
    using QEV::SceneManagement::SceneLoaderBase;
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), content::scenes::kStairsNextScene);
  }

  testsupport::TempDataDir dir_;
  std::shared_ptr<audiotest::TestStorage> storage_;
};

TEST_P(StairsSceneTest, AChildWhoFollowsTheBoxesCatchesTheTargetAndGoesOnToTheMap) {
  engine::LogCapture log;
  // The counter shows from the first frame on, and hides with the panel.
  engine::World::Step(kFrame);
  const engine::Ref<engine::Text> caught =
      Named("StairsHUD/Counter/CatchedText")->gameObject().GetComponent<engine::Text>();
  const int frames = PlayToPanel(true);
  ASSERT_LE(frames, kLimit);
  ASSERT_NE(NextButton(), nullptr);
  ASSERT_TRUE(caught);
  EXPECT_EQ(caught->text(), std::to_string(content::scenes::kStairsNeedToCatch));
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars" + std::to_string(content::scenes::kStairsLevel), 0), 5);
  EXPECT_EQ(engine::Prefs::GetInt("Available Level", 0), content::scenes::kStairsLevel + 1);
  TapNextToTheMap();
  EXPECT_TRUE(log.Problems().empty()) << log.Problems().front().message;
}

TEST_P(StairsSceneTest, AChildWhoDoesNothingSeesTheStackUsedUpAndOneStar) {
  engine::LogCapture log;
  const int frames = PlayToPanel(false);
  ASSERT_LE(frames, kLimit);
  ASSERT_NE(NextButton(), nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars" + std::to_string(content::scenes::kStairsLevel), 0), 1);
  for (int i = 1; i <= content::scenes::kStairsBoxes; ++i)
    EXPECT_EQ(SceneObject::Find("StackBox" + std::to_string(i)), nullptr) << i;
  TapNextToTheMap();
  EXPECT_TRUE(log.Problems().empty()) << log.Problems().front().message;
}

INSTANTIATE_TEST_SUITE_P(Screens, StairsSceneTest, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1024, 768}),
                         [](const ::testing::TestParamInfo<ScreenSize>& screen) {
                           return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

}  // namespace
}  // namespace contenttest
