/*
 * Decides per scene whether the small banner is wanted, and leaves the actual showing to the view
 * ordering. A finished fade leads to RefreshForCurrentScene, which applies position and size and
 * then calls Show or Hide. Show only registers the view; InternalShow is reached through
 * OnVisibilityChanged. Two flags keep these stages apart: should_visible is the scene's wish,
 * visible_now the state last set through the ordering.
 */
#include "ads/core/BaseBannerLifecycle.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/fade/ServiceFade.h"
#include "foundation/views/OrderedViewsManager.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace QEV::ADS::Core {
namespace {

constexpr int kLowestOrder = -2147483648;

// Set once the process is exiting: the registries that a lifecycle leaves
// may already be gone by the time a lifecycle held in a static is destroyed.
bool exiting = false;
bool exit_hook_armed = false;

bool IsEditorOrMobile() {
  const engine::RuntimePlatform platform = engine::Application::platform();
  return engine::Application::isEditor() || platform == engine::RuntimePlatform::Android ||
         platform == engine::RuntimePlatform::IPhonePlayer;
}

}  // namespace

BaseBannerLifecycle::BaseBannerLifecycle(AdSize default_size)
    : position_(AdPosition::Bottom_Centered), size(default_size), scene_size_(default_size) {
  // Armed once AdsManager's state (which holds the plain lifecycle) exists,
  // so it runs before that state is destroyed. Asking for the lifecycle may
  // make the plain one, which arms it first.
  if (!exit_hook_armed) {
    AdsManager::smallBannerLifecycle();
    // Tested again because the call above may have constructed another lifecycle, which would have
    // armed the hook already.
    if (!exit_hook_armed) {
      exit_hook_armed = true;
      // Exit handlers and destructors of statics run in reverse order of registration, so a
      // handler added after that state was built runs before its destruction.
      std::atexit([] { exiting = true; });
    }
  }
  // No fade may come in the editor, so the first scene is decided anyway.
  if (engine::Application::isEditor()) {
    // The queued call holds only a weak pointer; a shared copy would keep the token alive and
    // expired() would never become true. Waiting a frame also lets the derived constructor finish,
    // as the refresh calls pure virtual methods.
    std::weak_ptr<bool> alive = alive_;
    NextFrameCall::Add(engine::Action([this, alive] {
      if (!alive.expired()) RefreshForCurrentScene();
    }));
  }
}

bool BaseBannerLifecycle::IsExiting() { return exiting; }

BaseBannerLifecycle::~BaseBannerLifecycle() {
  *alive_ = false;
  // Expires the token, so a refresh still queued by the constructor does not touch the destroyed
  // object.
  alive_.reset();
  if (exiting) return;
  OrderedViewsManager::RemoveView(this);
  // Only this very object: an equal lifecycle of the same class may be listed.
  if (ServiceFade::FindReceiver<BaseBannerLifecycle>() == this) ServiceFade::RemoveReceiver(this);
}

bool BaseBannerLifecycle::Equals(const IFadeCallbackReceiver& other) const {
  return this == &other || typeid(*this) == typeid(other);
}

// typeid on the object gives its dynamic type, so log lines name the subclass; inside this class's
// constructor or destructor it would be the base name.
std::string BaseBannerLifecycle::ClassName() const { return engine::StripNamespace(engine::Demangle(typeid(*this).name())); }

void BaseBannerLifecycle::Log(const std::string& text) const { AdsManager::Log(ClassName() + text); }

void BaseBannerLifecycle::OnScreenBeganToGetDark() { Hide(); }

void BaseBannerLifecycle::OnScreenBecameFullyVisible() { RefreshForCurrentScene(); }

void BaseBannerLifecycle::OnVisibilityChanged(bool visible) {
  // Ignores calls while the banner is not wanted and calls that change nothing, so InternalShow
  // and InternalHide run here only on a real change.
  if (!should_visible || visible == visible_now) return;
  visible_now = visible;
  if (!visible) {
    Log(" Hidden because found view with higher order!");
    InternalHide();
  } else {
    InternalShow();
  }
}

bool BaseBannerLifecycle::RefreshSettings(AdPosition pos, AdSize new_size) {
  bool changed = false;
  if (pos != AdPosition::Undefined && pos != position_) {
    position_ = pos;
    changed = true;
  }
  if (new_size != AdSize(0, 0) && new_size != size) {
    size = new_size;
    changed = true;
  }
  return changed;
}

void BaseBannerLifecycle::Refresh(AdPosition pos, AdSize new_size) {
  // Kept apart from size, which an override may replace for one scene. After a Refresh with 320 x
  // 50, an override of 300 x 250 changes size only, and the next scene goes back to 320 x 50.
  if (new_size != AdSize(0, 0)) scene_size_ = new_size;
  RefreshSettings(pos, new_size);
}

void BaseBannerLifecycle::Show() {
  // Set before AddView, because OnVisibilityChanged drops any call that arrives while this is
  // false.
  should_visible = true;
  if (IsInternalEnabled()) OrderedViewsManager::AddView(this, GetVisibleOrder());
}

void BaseBannerLifecycle::Hide() {
  // Both flags are cleared before the view is removed, so a visibility callback during the removal
  // returns early. InternalHide then runs whether or not the banner was visible, so
  // implementations must accept repeated calls.
  visible_now = false;
  should_visible = false;
  OrderedViewsManager::RemoveView(this);
  InternalHide();
}

void BaseBannerLifecycle::OverrideSettings(std::optional<bool> visible, AdPosition pos, AdSize new_size) {
  // Three states: 1 forces the banner on, -1 forces it off, and 0 leaves the choice to the scene
  // rules.
  allow_next_show = visible ? (*visible ? 1 : -1) : 0;
  next_show_pos = pos;
  next_show_size = new_size;
  const auto data = AdsSettings::settings();
  if (data && data->debugMode) {
    const std::string shown = visible ? (*visible ? "True" : "False") : "undefined";
    Log(" Set Behaviour overrides to Visible " + shown + " pos: " + EnumToString(pos) +
        " size: " + new_size.ToString());
  }
}

void BaseBannerLifecycle::ResetOverride() {
  allow_next_show = 0;
  next_show_pos = AdPosition::Undefined;
  next_show_size = AdSize(0, 0);
  Log(" Reset behaviour overrides");
}

AdPosition BaseBannerLifecycle::GetPosition(const std::string& scene) {
  return next_show_pos != AdPosition::Undefined ? next_show_pos : GetPositionOnScene(scene);
}

AdSize BaseBannerLifecycle::GetSize() const { return next_show_size != AdSize(0, 0) ? next_show_size : size; }

bool BaseBannerLifecycle::IsVisible(const std::string& scene) {
  // A forced show comes first and so wins even on zero_scene and on scenes that IsVisibleOnScene
  // refuses.
  if (allow_next_show == 1) return true;
  if (allow_next_show == -1) {
    Log(" Hidden because the behavior is overridden for the current one shown!");
    return false;
  }
  if (scene != SceneManagement::SceneLoaderBase::zero_scene && IsVisibleOnScene(scene)) return true;
  Log(" Hidden because Scene " + scene + " in black list!");
  return false;
}

void BaseBannerLifecycle::RefreshForCurrentScene() {
  if (!IsInternalEnabled()) {
    Log(" Hidden because Internal manager are Disabled!");
    // Leaves before ResetOverride, so a pending override waits for a refresh made while the
    // internal manager is enabled.
    return;
  }
  if (IsEditorOrMobile()) {
    const std::string name = engine::SceneManager::GetActiveScene().name();
    if (IsVisible(name)) {
      const AdPosition pos = GetPosition(name);
      Log(" Visible on Scene " + name + " with position " + EnumToString(pos));
      // The override's size is for this scene only; without one the size
      // that the game last asked for comes back.
      RefreshSettings(pos, next_show_size != AdSize(0, 0) ? next_show_size : scene_size_);
      // Comes after RefreshSettings, so a show that follows from it already finds the new position
      // and size.
      Show();
    } else {
      Hide();
    }
  } else {
    Log(" Hidden because current runtime platform not supported!");
  }
  // Must stay last: IsVisible, GetPosition and GetSize read the override during this pass. It also
  // runs after a hide or on an unsupported platform, which uses the override up as well.
  ResetOverride();
}

int BaseBannerLifecycle::GetVisibleOrder() { return kLowestOrder; }

AdPosition BaseBannerLifecycle::GetPositionOnScene(const std::string&) { return AdPosition::Bottom_Centered; }

AdSize BaseBannerLifecycle::GetSizeOnScene(const std::string&) { return AdSize::Standard_banner_320x50; }

}  // namespace QEV::ADS::Core
