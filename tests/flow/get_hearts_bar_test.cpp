/*
 * Checks how the number of hearts changes the plus button on the hearts bar and the text of the
 * hearts dialog. Each case puts a count into SceneValues, builds a new bar or dialog, lets time
 * pass and then reads the labels and components. The bar and the dialog change at different
 * counts, so the values tried lie on both sides of each limit.
 */
#include "flow/get_hearts_bar.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/sprite_atlas_setter.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"
#include "flow/get_hearts_window.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

class GetHeartsBarTest : public testing_support::GameFixture {
 protected:
  GetHeartsBarTest() { RegisterContent(); }

  /// A bar as the menu lays it out: the count label and the plus icon, which is the button.
  GetHeartsBar& MakeBar() {
    engine::Scene& scene = engine_->scene();
    engine::GameObject& holder = scene.CreateObject("hearts-bar");
    holder.AddComponent<engine::Canvas>();
    // A placeholder that no heart count can produce, so a test can see whether the bar has written
    // its text yet.
    scene.CreateObject("count", &holder).AddComponent<engine::TextLabel>().text = "x?";
    engine::GameObject& icon = scene.CreateObject("heart-plus", &holder);
    icon.SetTag("BarHeartIcon");
    icon.AddComponent<engine::RectTransform>();
    icon.AddComponent<engine::Image>();
    auto& setter = icon.AddComponent<SpriteAtlasSetter>();
    setter.atlas = engine_->resources().Atlas("ui");
    setter.uiImage = true;
    setter.spriteName = "heart-plus";
    icon.AddComponent<engine::Animator>().controller = engine::Animations::Pulse();
    icon.AddComponent<engine::Button>();
    // Added last, so the image, setter, animator and button are already on the icon when the bar
    // is created.
    return icon.AddComponent<GetHeartsBar>();
  }
};

TEST_F(GetHeartsBarTest, ThePlusOfferLastsWhileThePlayerHoldsAtMostTwoHearts) {
  for (int hearts : {0, 1, 2, 3, 7}) {
    SceneValues::hearts = hearts;
    GetHeartsBar& bar = MakeBar();
    engine::GameObject& holder = *bar.gameObject().parent();
    auto* label = holder.GetComponentInChildren<engine::TextLabel>();
    Seconds(0.25);
    EXPECT_EQ(label->text, "x?") << "waits 0.3 s of real time";
    // Brings the wait to 0.35 s, just past the delay.
    Seconds(0.1);
    bool offer = hearts <= 2;
    EXPECT_EQ(label->text, "x" + std::to_string(hearts));
    engine::Color white{1, 1, 1, 1};
    EXPECT_EQ(label->color, offer ? white : GetHeartsBar::kFullColor) << hearts;
    EXPECT_EQ(bar.gameObject().GetComponent<engine::Image>()->sprite.name,
              offer ? "heart-plus(Clone)" : "heart-plus-disabled(Clone)");
    EXPECT_EQ(bar.gameObject().GetComponent<engine::Animator>()->enabled(), offer);
    EXPECT_EQ(bar.gameObject().GetComponent<engine::Button>()->interactable, offer);
    // Destroys the whole holder and not just the icon, so the label goes too and the next count
    // starts with a new bar.
    engine_->scene().Destroy(holder);
    Frames(1);
  }
}

TEST_F(GetHeartsBarTest, TheHeartsDialogOffersTwoLivesBelowTwoHearts) {
  for (int hearts : {0, 1, 2, 3}) {
    SceneValues::hearts = hearts;
    engine::GameObject& dialog =
        engine_->scene().Instantiate(engine_->resources().Template("ui/hearts-dialog"));
    Frames(1);
    auto* window = dialog.GetComponent<GetHeartsWindow>();
    ASSERT_NE(window, nullptr);
    // With 2 hearts, 2 < 2 is false and the dialog offers one, although the bar's plus is still on
    // at that count.
    EXPECT_EQ(window->text->text,
              hearts < 2 ? GetHeartsWindow::kOfferTwo : GetHeartsWindow::kOfferOne);
    EXPECT_EQ(dialog.FindDescendant("hearts-dialog-count")->GetComponent<engine::TextLabel>()->text,
              "x" + std::to_string(hearts));
    engine_->scene().Destroy(dialog);
    Frames(1);
  }
}

}  // namespace
}  // namespace brickfall
