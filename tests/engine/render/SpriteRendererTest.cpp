/*
 * Checks the boxes that sprites and their renderers report, then the renderer's sorting fields and
 * the property blocks of a mesh renderer. A sprite's box is worked out in its own units around the
 * pivot; the renderer carries that box through flips, rotation and the parent's scale and position
 * into an axis-aligned world box. The transform test changes one setting at a time and undoes each
 * flip before the next step, so its expected numbers depend on that order.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Exception.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Compares x and y within a small tolerance, since rotation brings rounding; z is not checked.
void ExpectBounds(const Bounds& b, Vector3 min, Vector3 max) {
  EXPECT_NEAR(b.min().x, min.x, 1e-4f);
  EXPECT_NEAR(b.min().y, min.y, 1e-4f);
  EXPECT_NEAR(b.max().x, max.x, 1e-4f);
  EXPECT_NEAR(b.max().y, max.y, 1e-4f);
}

TEST(Sprite, BoundsComeFromTheRectanglePivotAndPixelsPerUnit) {
  Ref<Texture2D> texture = Texture2D::Create(300, 200);
  Ref<Sprite> sprite = Sprite::Create(texture, {100, 50, 100, 50}, {0.25f, 0.5f}, 50);
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 50);
  // The pivot is a fraction of the rectangle: 0.25 * 100 and 0.5 * 50 give (25, 25). At 50 pixels
  // per unit the box runs from -25 / 50 = -0.5 to (100 - 25) / 50 = 1.5 across, wherever the
  // rectangle lies in the texture.
  EXPECT_EQ(sprite->pivotPixels(), (Vector2{25, 25}));
  ExpectBounds(sprite->bounds(), {-0.5f, -0.5f, 0}, {1.5f, 0.5f, 0});
  EXPECT_FLOAT_EQ(Sprite::Create(texture, {0, 0, 300, 200}, {0.5f, 0.5f})->pixelsPerUnit(), 100);

  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    EXPECT_THROW(Sprite::Create(texture, {0, 0, 10, 10}, {0.5f, 0.5f}, bad), ArgumentException) << bad;
}

TEST(SpriteRenderer, BoundsFollowTheTransformChainFlipsAndRotation) {
  Ref<Sprite> sprite = Sprite::Create(Texture2D::Create(100, 50), {0, 0, 100, 50}, {0, 0}, 50);  // 2 x 1 units
  SceneObject* parent = SceneObject::Create("Parent");
  parent->transform().SetPosition({1, 1, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  SceneObject* object = SceneObject::Create("Sprite");
  // With false the child keeps its local pose, so its origin lands on the parent's (1, 1) and it
  // takes on the scale of 2.
  object->transform().SetParent(&parent->transform(), false);
  auto* renderer = object->AddComponent<SpriteRenderer>();

  // Nothing to draw: an empty box at the object.
  ExpectBounds(renderer->bounds(), {1, 1, 0}, {1, 1, 0});
  renderer->SetSprite(sprite);
  // 2 x 1 units doubled is 4 x 2, starting at the pivot in the lower left corner.
  ExpectBounds(renderer->bounds(), {1, 1, 0}, {5, 3, 0});
  EXPECT_NEAR(renderer->bounds().size().x, 4, 1e-4f);

  renderer->SetFlipX(true);  // mirrored about the pivot
  ExpectBounds(renderer->bounds(), {-3, 1, 0}, {1, 3, 0});
  renderer->SetFlipX(false);
  renderer->SetFlipY(true);
  ExpectBounds(renderer->bounds(), {1, -1, 0}, {5, 1, 0});
  renderer->SetFlipY(false);

  object->transform().SetLocalEulerAngles({0, 0, 90});
  // A quarter turn swaps the sides: the height of 2 now reaches left from x = 1 and the width of 4
  // reaches up from y = 1.
  ExpectBounds(renderer->bounds(), {-1, 1, 0}, {1, 5, 0});
  object->transform().SetLocalEulerAngles({0, 0, 45});
  // At 45 degrees both sides add to the height: (4 + 2) * sqrt(0.5), about 4.24.
  const float diagonal = 4 * std::sqrt(0.5f);
  EXPECT_NEAR(renderer->bounds().size().y, diagonal + 2 * std::sqrt(0.5f), 1e-3f);

  // The renderer must notice that its sprite is gone and fall back to the empty box.
  DestroyImmediate(sprite.get());
  ExpectBounds(renderer->bounds(), {1, 1, 0}, {1, 1, 0});
}

TEST(SpriteRenderer, SortingFieldsAndVisibility) {
  auto* renderer = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(renderer->sortingLayerName(), "Default");
  EXPECT_EQ(renderer->sortingOrder(), 0);
  EXPECT_EQ(renderer->color(), Color::white());
  renderer->SetSortingLayerName("Foreground");
  renderer->SetSortingOrder(-3);
  EXPECT_EQ(renderer->sortingLayerName(), "Foreground");
  EXPECT_EQ(renderer->sortingOrder(), -3);
  // Visible even though no sprite was set; here it is the enabled flag that decides.
  EXPECT_TRUE(renderer->isVisible());
  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->isVisible());
}

TEST(MeshRenderer, KeepsACopyOfThePropertyBlockItIsGiven) {
  // One name gives the same id each time, so a value set by id can be read by name and the other
  // way round, as happens below.
  const int phase = Shader::PropertyToID("_FillPhase");
  EXPECT_EQ(Shader::PropertyToID("_FillPhase"), phase);
  EXPECT_NE(Shader::PropertyToID("_FillColor"), phase);

  auto* renderer = SceneObject::Create("Mesh")->AddComponent<MeshRenderer>();
  MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block);
  EXPECT_TRUE(block.isEmpty());
  EXPECT_FALSE(renderer->HasPropertyBlock());

  block.SetFloat(phase, 1);
  block.SetColor("_FillColor", Color::white());
  EXPECT_FALSE(renderer->HasPropertyBlock());  // not given yet
  renderer->SetPropertyBlock(block);
  block.SetFloat(phase, 0);  // the renderer's copy stays
  MaterialPropertyBlock read;
  renderer->GetPropertyBlock(read);
  EXPECT_FLOAT_EQ(read.GetFloat("_FillPhase"), 1);
  EXPECT_EQ(read.GetColor(Shader::PropertyToID("_FillColor")), Color::white());
  // An unset float reads as 0, so HasFloat is what tells it from a stored 0.
  EXPECT_FLOAT_EQ(read.GetFloat("_Unset"), 0);
  EXPECT_FALSE(read.HasFloat(Shader::PropertyToID("_Unset")));
  read.Clear();
  EXPECT_TRUE(read.isEmpty());
}

}  // namespace
}  // namespace engine
