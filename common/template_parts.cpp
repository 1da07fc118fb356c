/*
 * Builds the parts that object templates are put together from. Sprites go straight onto the given
 * object, while a sound or a particle system gets a new child object of its own. The component
 * comes back by reference so that the caller can go on adjusting it.
 */
#include "common/template_parts.hpp"

#include "common/autoset_volume.hpp"
#include "engine/core/engine.hpp"

namespace brickfall {

engine::Sprite ArtSprite(const engine::GameObject& object, const std::string& atlas,
                         const std::string& name) {
  // Only a missing atlas is handled here; for a name the atlas lacks, the result is whatever
  // GetSprite returns.
  const engine::SpriteAtlas* found = object.engine().resources().Atlas(atlas);
  return found ? found->GetSprite(name) : engine::Sprite{};
}

engine::SpriteRenderer& AddSprite(engine::GameObject& object, engine::Sprite sprite,
                                  int sortingOrder, engine::Color color) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingOrder = sortingOrder;
  renderer.color = color;
  return renderer;
}

engine::AudioSource& AddSound(engine::GameObject& parent, const std::string& name,
                              const std::string& clip, float volume) {
  // A child per sound lets one parent carry several, each with its own clip and volume.
  engine::GameObject& holder = parent.scene().CreateObject(name, &parent);
  holder.SetTag("SFX");
  auto& source = holder.AddComponent<engine::AudioSource>();
  source.clip = clip;
  source.volume = volume;
  holder.AddComponent<AutosetVolume>();
  return source;
}

engine::ParticleSystem& AddParticles(engine::GameObject& parent, const std::string& name,
                                     engine::Sprite sprite, int sortingOrder) {
  engine::GameObject& holder = parent.scene().CreateObject(name, &parent);
  auto& particles = holder.AddComponent<engine::ParticleSystem>();
  particles.playOnAwake = false;
  particles.sprite = std::move(sprite);
  particles.sortingOrder = sortingOrder;
  return particles;
}

}  // namespace brickfall
