/*
 * Checks that SetColliderSize lays the four boundary colliders along the edges of the view for
 * several screen shapes. The test resizes the screen and calls GenerateCollidersAcrossScreen
 * itself, so no frame has to pass before the walls are measured. The faces towards the field must
 * meet the edges, with the top one lower by the header's height.
 */
#include "playfield/set_collider_size.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

class SetColliderSizeTest : public testing_support::PlayFieldFixture {
 protected:
  /// The world position of a wall's face: `side` −1 for its left or lower face, +1 for its
  /// right or upper face.
  float Face(const char* wall, bool horizontal, int side) {
    engine::GameObject* object = engine_->scene().Find(wall);
    auto* box = object->GetComponent<engine::BoxCollider2D>();
    // The collider's size is taken as world units and its centre as the object's position; a scale
    // or an offset would not be counted.
    float half = 0.5f * (horizontal ? box->size.x : box->size.y);
    float centre = horizontal ? object->position().x : object->position().y;
    return centre + float(side) * half;
  }
};

TEST_F(SetColliderSizeTest, WallsFollowTheScreen) {
  OpenLevel({BrickAt(2.2f, 3.45f)});
  struct Case {
    int width;
    int height;
  };
  for (Case screen : {Case{540, 960}, Case{720, 960}, Case{1280, 720}}) {
    engine_->screen().width = screen.width;
    engine_->screen().height = screen.height;
    auto* fit = engine_->scene().Find("main-camera")->GetComponent<SetColliderSize>();
    fit->GenerateCollidersAcrossScreen();
    // The view is 10 units high: 540 x 960 gives 5 * 540 / 960 = 2.8125, 1280 x 720 about 8.89.
    float halfWidth = 5.0f * float(screen.width) / float(screen.height);
    EXPECT_NEAR(Face("left-bound", true, +1), -halfWidth, 1e-4) << screen.width;
    EXPECT_NEAR(Face("right-bound", true, -1), halfWidth, 1e-4) << screen.width;
    EXPECT_NEAR(Face("top-bound", false, -1), 5 - SetColliderSize::kHeaderHeight, 1e-4);
    EXPECT_NEAR(Face("bottom-bound", false, +1), -5, 1e-4);
  }
  EXPECT_TRUE(engine_->scene().Find("bottom-bound")->CompareTag("Floor"));
  EXPECT_TRUE(engine_->scene().Find("bottom-bound")->GetComponent<engine::Collider2D>()->isTrigger);
}

}  // namespace
}  // namespace brickfall
