/*
 * Copies a live target's position, scale and rotation to the shadow every frame, shifted by
 * kOffset.
 */
#include "playfield/ball_shadow.hpp"

namespace brickfall {

void BallShadow::OnCreated() {
  target = gameObject().ref();
}

void BallShadow::OnUpdate() {
  Follow();
}

void BallShadow::Follow() {
  engine::GameObject* followed = target.Get();
  // Following itself would push the shadow kOffset further left and down every frame.
  if (!followed || followed == &gameObject()) return;
  engine::Vec3 at = followed->position();
  gameObject().SetPosition({at.x - kOffset, at.y - kOffset, 1});
  engine::Vec3 scale = followed->localScale();
  gameObject().SetLocalScale({scale.x, scale.y, 1});
  gameObject().SetRotation(followed->rotation());
}

}  // namespace brickfall
