#pragma once
// What a child sees on the screen after a frame: the buttons of screen
// canvases and the scene objects with 2D colliders that react to the
// pointer, each with its screen rectangle and whether a tap at its centre
// would reach it, and the texts shown. Read from the scene, never changing
// it; the automatic player decides from this alone.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/objects/SceneObject.h"

namespace autoplay {

struct Tappable {
  // Gui: a button or toggle of the immediate-mode GUI pass (no scene
  // object; known by its text).
  enum class Kind { Button, Collider, Gui };
  Kind kind = Kind::Button;
  engine::Ref<engine::SceneObject> object;
  std::string name;
  // Screen pixels, origin bottom left.
  engine::Rect screenRect;
  engine::Vector2 centre;
  // Buttons: interactable and not locked by a canvas group. Colliders: true.
  bool interactable = true;
  // Its graphic shows (not fully transparent); colliders always show.
  bool visible = true;
  // The centre lies on the screen.
  bool onScreen = true;
  // A press at the centre reaches this object first (nothing covers it).
  bool onTop = true;

  // What a child would tap.
  bool tappable() const { return interactable && visible && onScreen && onTop; }
};

struct ShownText {
  engine::Ref<engine::SceneObject> object;
  std::string text;
  engine::Rect screenRect;
};

// A picture drawn on the screen: a sprite of a scene object, or an image of
// a screen canvas.
struct ShownPicture {
  enum class Kind { Sprite, Image };
  Kind kind = Kind::Sprite;
  engine::Ref<engine::SceneObject> object;
  // The object's name and the picture's (a sprite's catalogue path).
  std::string name;
  std::string picture;
  // Sprites: the object's world position.
  engine::Vector3 world;
  // Screen pixels, origin bottom left.
  engine::Rect screenRect;
  engine::Vector2 centre;
};

class ScreenView {
 public:
  // Looks at the screen as it stands now.
  static ScreenView Look();
  // Looks again into this view, reusing its lists and strings: a player that
  // looks every frame allocates nothing once they have grown. The texts and
  // pictures are looked at when first asked for, so ask before anything on
  // the screen changes (within the turn of the frame that looked).
  void Refresh();

  // Buttons first (in creation order), then colliders, then the GUI pass's
  // buttons and toggles.
  const std::vector<Tappable>& tappables() const { return tappables_; }
  const std::vector<ShownText>& texts() const;
  // What is drawn and shows (not transparent, on the screen): scene
  // sprites, then canvas images, each in creation order.
  const std::vector<ShownPicture>& pictures() const;
  // The first shown picture of an object with this name (a path "A/B" names
  // an object B whose parent is A); null when none.
  const ShownPicture* FindPicture(std::string_view name) const;

  // The first seen thing with this name, tappable or not; null when none.
  const Tappable* Find(std::string_view name) const;
  // The first that can be tapped now with this name; null when none.
  const Tappable* FindTappable(std::string_view name) const;
  // The object as it is seen now; null when it is no longer seen.
  const Tappable* Find(const engine::SceneObject* object) const;
  // Things named `prefix` plus a number, with that number, in view order.
  std::vector<std::pair<int, const Tappable*>> Numbered(const std::string& prefix) const;
  // Whether the text is shown anywhere on the screen.
  bool Shows(std::string_view text) const;

  // What can be tapped, for telling whether anything on the screen changed.
  // Positions and texts are left out: pulses, slides and running clocks
  // change them without anything having happened.
  // Made on the first ask after a look.
  const std::string& Signature() const;

 private:
  void SeeTexts() const;
  void SeePictures() const;

  std::vector<Tappable> tappables_;
  mutable std::vector<ShownText> texts_;
  mutable std::vector<ShownPicture> pictures_;
  mutable std::string signature_;
  mutable bool textsSeen_ = false;
  mutable bool picturesSeen_ = false;
  mutable bool signatureMade_ = false;
};

// Between the world of the scene's camera and screen pixels; the point
// itself without a camera.
engine::Vector2 WorldToScreen(engine::Vector3 world);
engine::Vector3 ScreenToWorld(engine::Vector2 screen);

// Whether the child object of that name (a path of names with '/') is active
// in the hierarchy: a halo, a badge, a star.
bool ChildShown(const Tappable& thing, const std::string& childName);

}  // namespace autoplay
