/*
 * Builds the scene that the binoculars tests share and steps it to a known state. A test calls
 * PlacePanorama, which registers a template from a PanoramaSpec, loads a scene with camera and
 * fingers, puts a copy of the template in it and switches on the copy and its panning. Tests that
 * need other objects call Load with their own builder instead. Both run a frame before they
 * return, and the tests' frame counts start from there. The speeds and clip lengths are fixed here
 * so that expected positions and times can be worked out by hand.
 */
#pragma once
// A small binoculars level for the tests: the main camera (orthographic size
// 5.4 on the 1280 x 720 screen: 9.6 by 5.4 units to each side) with its view
// trigger and blur, the tutorial fingers, and panorama templates made of
// border points and things to find.
#include <string>
#include <vector>

#include "audio/AudioTestFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "game/minigames/binoculars/BinocularsBackground.h"
#include "game/minigames/binoculars/BinocularsMovement.h"

namespace gametest::binoculars {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

inline constexpr float kSpeed = 6;  // 0.1 units a frame
// Assumes 60 frames a second, as do the frame counts in the tests; a change of frame rate would
// have to be made in both.
inline constexpr float kStep = kSpeed / 60;
inline constexpr float kPhrase = 0.5f;  // the things' voice line
inline constexpr float kStartPhrase = 1;
inline constexpr float kNextPhrase = 0.5f;

// Half is the distance from the centre to each border, and things are positions in the panorama's
// own space, so both move along when it pans.
struct PanoramaSpec {
  std::string path;
  Vector2 half;
  std::vector<Vector2> things;
};

// The parent is set first, without keeping the world position, so that the position given next is
// read in the parent's space.
inline SceneObject* Child(const std::string& name, engine::Transform& parent, Vector2 at) {
  SceneObject* object = SceneObject::Create(name);
  object->transform().SetParent(&parent, false);
  object->transform().SetLocalPosition({at.x, at.y, 0});
  return object;
}

inline void BuildPanorama(SceneObject& root, const PanoramaSpec& spec) {
  auto* movement = root.AddComponent<QEV::BinocularsMovement>();
  movement->_speed = kSpeed;
  engine::Transform& tr = root.transform();
  // The list goes by position: top, right, bottom, left. A half size of {20, 11} puts the top
  // point at (0, 11) and the left one at (-20, 0).
  movement->_levelBordersTransform = {
      &Child("Top", tr, {0, spec.half.y})->transform(), &Child("Right", tr, {spec.half.x, 0})->transform(),
      &Child("Bottom", tr, {0, -spec.half.y})->transform(), &Child("Left", tr, {-spec.half.x, 0})->transform()};
  for (size_t i = 0; i < spec.things.size(); ++i) {
    SceneObject* thing = Child("Thing" + std::to_string(i + 1), tr, spec.things[i]);
    Child("Center", thing->transform(), {0, 0})->AddComponent<engine::SpriteRenderer>();
    auto* collider = thing->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(0.5f);
    collider->SetIsTrigger(true);
    // The phrase must name a clip added in SetUp; this one lasts kPhrase, the length tests expect
    // back from OnView.
    thing->AddComponent<QEV::BinocularsObject>()->ViewedPhrase = "found";
  }
  // Added last, when the movement, the border points and the things are already on the panorama.
  root.AddComponent<QEV::BinocularsBackground>();
}

inline const engine::Template* RegisterPanorama(const PanoramaSpec& spec) {
  // The builder keeps its own copy of the spec, since it runs when the template is instantiated
  // and callers often pass a temporary.
  engine::Resources::RegisterTemplate({spec.path, [spec](SceneObject& root) { BuildPanorama(root, spec); }});
  return engine::Resources::LoadTemplate(spec.path);
}

inline engine::Camera* BuildCamera() {
  SceneObject* object = SceneObject::Create("Main Camera");
  object->SetTag("MainCamera");
  auto* camera = object->AddComponent<engine::Camera>();
  // The half width follows from the screen's shape: 5.4 * 1280 / 720 = 9.6.
  camera->SetOrthographicSize(5.4f);
  auto* blur = object->AddComponent<engine::BlurEffect>();
  blur->SetBlurSize(0);
  blur->SetEnabled(false);
  // A child of the camera, so the trigger keeps its place in the view; being kinematic, it is not
  // pushed by physics forces.
  SceneObject* view = Child("View", object->transform(), {0, 0});
  view->SetTag("Binoculars");
  view->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* collider = view->AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(1.2f);
  collider->SetIsTrigger(true);
  return camera;
}

inline SceneObject* BuildFinger(const std::string& name) {
  SceneObject* holder = SceneObject::Create(name);
  // Only the child is hidden while the holder stays active. FingerShown reads this first child, so
  // it must remain child 0.
  Child("Finger", holder->transform(), {0, 0})->SetActive(false);
  return holder;
}

inline bool FingerShown(const char* name) {
  SceneObject* holder = SceneObject::Find(name);
  // A missing holder gives false as well, the same answer as a hidden finger.
  return holder && holder->transform().GetChild(0)->gameObject().activeSelf();
}

class BinocularsFixture : public audiotest::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    AddClip("ol_c_1-43", kStartPhrase);
    AddClip("ol_c_1-44", kNextPhrase);
    AddClip("found", kPhrase);
    AddClip("Loop_1", 40);
    AddClip("Loop_2", 40);
    AddClip("fanfar", 3.2f);
    AddClip("moneta", 0.6f);
  }

  // Loads a scene built by `build` after the camera and the fingers.
  void Load(std::function<void()> build) {
    engine::SceneManager::Register("Level", [build] {
      BuildCamera();
      BuildFinger("F1");
      BuildFinger("F2");
      build();
    });
    engine::SceneManager::LoadScene("Level");
    Frames(1);
  }

  // A panorama copy in play, panning allowed, as a level makes it.
  QEV::BinocularsBackground* PlacePanorama(const PanoramaSpec& spec) {
    const engine::Template* t = RegisterPanorama(spec);
    QEV::BinocularsBackground* background = nullptr;
    // The builder writes to a local through a reference, which works because Load runs it before
    // returning. The registered scene keeps that reference, so "Level" must not be loaded again
    // after this method ends without a new Load.
    Load([&] { background = engine::Resources::Instantiate(*t)->GetComponent<QEV::BinocularsBackground>(); });
    background->Activate(true);
    background->EnableMove(true);
    // The movement has started by the end of this frame; the tutorial's two seconds are counted
    // with it as the first.
    Frames(1);
    return background;
  }

  static Vector3 At(const QEV::BinocularsBackground* background) { return background->transform().position(); }
};

}  // namespace gametest::binoculars
