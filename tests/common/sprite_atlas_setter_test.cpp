/*
 * Checks which components of an object SpriteAtlasSetter gives a sprite from its atlas. The
 * parameterised test combines the components present with the targets asked for, and calls
 * SetSprite by name. The last test lets the setter apply its own spriteName while the scene is
 * built, then asks for a name the atlas does not have.
 */
#include "common/sprite_atlas_setter.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace brickfall {
namespace {

engine::SpriteAtlas MakeAtlas() {
  engine::SpriteAtlas atlas("ui");
  engine::Sprite sprite;
  sprite.name = "volumeButton";
  sprite.bitmap = std::make_shared<engine::Bitmap>(2, 2);
  atlas.Add(sprite);
  return atlas;
}

// The with fields choose the components that exist, the set fields choose the targets the setter
// is asked to update, and the last two hold the expected result. The name becomes the ending of
// the generated test's name.
struct SetterCase {
  const char* name;
  bool withRenderer;
  bool withImage;
  bool setRenderer;
  bool setImage;
  bool rendererUpdated;
  bool imageUpdated;
};

class SpriteAtlasSetterTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P(SpriteAtlasSetterTest, TheFirstMissingTargetEndsTheUpdate) {
  const SetterCase& c = GetParam();
  engine::Engine engine;
  engine::SpriteAtlas atlas = MakeAtlas();
  engine::GameObject& object = engine.scene().CreateObject("sound-button");
  // A null pointer marks a component left out, and its check below is skipped.
  auto* renderer = c.withRenderer ? &object.AddComponent<engine::SpriteRenderer>() : nullptr;
  auto* image = c.withImage ? &object.AddComponent<engine::Image>() : nullptr;
  auto& setter = object.AddComponent<SpriteAtlasSetter>();
  setter.atlas = &atlas;
  setter.spriteRenderer = c.setRenderer;
  setter.uiImage = c.setImage;

  setter.SetSprite("volumeButton");

  if (renderer) {
    // Comparing two booleans covers both directions: a target that should be left alone must not
    // carry the clone's name either.
    EXPECT_EQ(renderer->sprite.name == "volumeButton(Clone)", c.rendererUpdated);
  }
  if (image) {
    EXPECT_EQ(image->sprite.name == "volumeButton(Clone)", c.imageUpdated);
  }
  EXPECT_EQ(setter.spriteName, "") << "the named form leaves the field alone";
}

// The renderer comes before the image. With both asked for, a missing image still leaves the
// renderer updated, but a missing renderer stops the update before it reaches the image.
INSTANTIATE_TEST_SUITE_P(
    Targets, SpriteAtlasSetterTest,
    ::testing::Values(SetterCase{"Both", true, true, true, true, true, true},
                      SetterCase{"ImageMissing", true, false, true, true, true, false},
                      SetterCase{"RendererMissingBlocksImage", false, true, true, true, false,
                                 false},
                      SetterCase{"OnlyImageAsked", true, true, false, true, false, true}),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return info.param.name; });

TEST(SpriteAtlasSetter, AppliesItsNameWhenCreatedAndUnknownNamesGiveAnEmptySprite) {
  engine::Engine engine;
  engine::SpriteAtlas atlas = MakeAtlas();
  engine::Scene& scene = engine.scene();
  engine::GameObject* made = nullptr;
  // The fields are filled in inside the callback, and the image has its sprite as soon as Build
  // returns, with no frame run.
  scene.Build([&](engine::Scene& s) {
    engine::GameObject& object = s.CreateObject("button");
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>();
    auto& setter = object.AddComponent<SpriteAtlasSetter>();
    setter.atlas = &atlas;
    setter.uiButton = true;
    setter.spriteName = "volumeButton";
    made = &object;
  });
  EXPECT_EQ(made->GetComponent<engine::Image>()->sprite.name, "volumeButton(Clone)");
  // The earlier sprite is replaced, not kept, when the name is not found.
  made->GetComponent<SpriteAtlasSetter>()->SetSprite("no-such-sprite");
  EXPECT_TRUE(made->GetComponent<engine::Image>()->sprite.empty());
}

}  // namespace
}  // namespace brickfall
