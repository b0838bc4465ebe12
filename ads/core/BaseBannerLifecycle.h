#pragma once
// The small banner's scene-driven visibility: it hides when a fade darkens
// the screen, re-decides for the new active scene once the screen is fully
// visible again, and yields to every other ordered overlay view. A one-shot
// override (visible, position, size) applies to the next scene decision only.
//
// Lifecycles of one concrete class count as the same receiver and view, so a
// new lifecycle of a class takes the place of an old one.
#include <memory>
#include <optional>
#include <string>

#include "ads/core/ISmallBannerAdLifecycle.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdSize.h"
#include "foundation/fade/IFadeCallbackReceiver.h"
#include "foundation/views/IOrderedView.h"

namespace QEV::ADS::Core {

class BaseBannerLifecycle : public IFadeCallbackReceiver, public IOrderedView, public ISmallBannerAdLifecycle {
 public:
  explicit BaseBannerLifecycle(AdSize default_size);
  ~BaseBannerLifecycle() override;
  BaseBannerLifecycle(const BaseBannerLifecycle&) = delete;
  BaseBannerLifecycle& operator=(const BaseBannerLifecycle&) = delete;

  // Same concrete class.
  bool Equals(const IFadeCallbackReceiver& other) const override;

  void OnScreenBeganToGetDark() override;
  void OnScreenBecameFullyVisible() override;
  void OnVisibilityChanged(bool visible) override;

  // Takes a defined position and a non-zero size that differ from the
  // current ones; true when anything changed.
  virtual bool RefreshSettings(AdPosition pos, AdSize size);
  // From the game: a non-zero size also becomes the size of later scenes.
  void Refresh(AdPosition pos, AdSize size) override;

  void Show() override;
  void Hide() override;
  void RefreshForCurrentScene() override;

  // The one-shot overrides for the next scene refresh.
  void OverrideSettings(std::optional<bool> visible, AdPosition pos, AdSize size);
  void ResetOverride();

  bool IsVisible() const override { return visible_now; }
  bool ShouldVisible() const { return should_visible; }
  AdPosition GetPosition() const { return position_; }
  AdPosition position() const override { return position_; }
  AdPosition GetPosition(const std::string& scene);
  AdSize GetSize() const override;
  AdSize GetSize(const std::string&) const { return GetSize(); }
  bool IsVisible(const std::string& scene);

  // The lowest order: any other registered view hides the banner.
  virtual int GetVisibleOrder();
  virtual AdPosition GetPositionOnScene(const std::string& scene);
  virtual AdSize GetSizeOnScene(const std::string& scene);

  // The concrete class's name, the prefix of this lifecycle's log lines.
  std::string ClassName() const;

 protected:
  virtual bool InternalShow() = 0;
  virtual void InternalHide() = 0;
  virtual bool IsInternalEnabled() = 0;
  virtual bool IsVisibleOnScene(const std::string& scene) = 0;

  void Log(const std::string& text) const;
  // The process is exiting: a destroyed lifecycle leaves the registries alone.
  static bool IsExiting();

  int allow_next_show = 0;
  AdPosition next_show_pos = AdPosition::Undefined;
  AdSize next_show_size{0, 0};
  bool visible_now = false;
  bool should_visible = false;
  AdPosition position_;
  AdSize size;

 private:
  // The size outside a one-shot override.
  AdSize scene_size_;
  // Lets a queued refresh find out that this lifecycle is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace QEV::ADS::Core
