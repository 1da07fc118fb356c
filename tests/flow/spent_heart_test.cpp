/*
 * The tests change SceneValues::hearts directly and watch the counter's flying() for the heart it
 * sends to the waiting ball. The counter notices a change by comparing frames, so a frame has to
 * run after each new value.
 */
#include "flow/spent_heart.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

class SpentHeartTest : public testing_support::PlayFieldFixture {
 protected:
  void SetUp() override { OpenLevel({BrickAt(2.2f, 3.45f)}); }

  SpentHeart& Counter() {
    return *engine_->scene().Find("hearts-icon")->GetComponent<SpentHeart>();
  }
  /// The middle of `object`'s rectangle, screen pixels.
  static engine::Vec2 Middle(const engine::GameObject& object) {
    auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }
};

TEST_F(SpentHeartTest, ASpentHeartFliesFromTheCounterToTheNewBall) {
  SceneValues::hearts = 2;
  // These frames let the counter take 2 as its known value, so that the step to 1 is seen as a
  // fall.
  Frames(2);
  ASSERT_EQ(Counter().flying(), nullptr);
  SceneValues::hearts = 1;
  Frames(1);
  engine::GameObject* heart = Counter().flying();
  ASSERT_NE(heart, nullptr);
  const engine::Vec2 counter = Middle(*engine_->scene().Find("hearts-icon"));
  EXPECT_NEAR(Middle(*heart).x, counter.x, 3);
  EXPECT_NEAR(Middle(*heart).y, counter.y, 30);

  const engine::Camera& camera = *engine::Camera::Main(engine_->scene());
  const engine::Vec2 ball = camera.WorldToScreenPoint(Ball::kWaitingPosition).xy();
  // At 95 % of the flight the heart still exists and is close to its target. The 0.2 s that follow
  // carry it past the end, where it is removed.
  Seconds(SpentHeart::kFlightSeconds * 0.95);
  ASSERT_EQ(Counter().flying(), heart);
  EXPECT_NEAR(Middle(*heart).x, ball.x, 15) << "almost at the ball";
  EXPECT_NEAR(Middle(*heart).y, ball.y, 25);
  Seconds(0.2);
  EXPECT_EQ(Counter().flying(), nullptr) << "gone once it arrived";
}

TEST_F(SpentHeartTest, OnlyAFallingCountFlies) {
  struct Case {
    int from, to;
    bool flies;
  };
  for (Case c : {Case{1, 0, true}, Case{0, 2, false}, Case{2, 3, false}, Case{3, 3, false}}) {
    SceneValues::hearts = c.from;
    // Waits until a heart launched by an earlier change has gone. The flight from 1 to 0 would
    // otherwise still be seen in the next case, where none is expected.
    Seconds(1.2);
    SceneValues::hearts = c.to;
    Frames(1);
    EXPECT_EQ(Counter().flying() != nullptr, c.flies) << c.from << " to " << c.to;
  }
}

}  // namespace
}  // namespace brickfall
