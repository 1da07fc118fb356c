/*
 * Takes level sharing from end to end: a level is drawn and proved in the maker, shared under a
 * typed name, then read back through a separate CloudLevels client and through the game's own
 * menus. The code read from the maker's status label ties the steps together, as it is what the
 * client, the page rows and the second device use. Cloud answers arrive through callbacks while
 * frames run, so a test waits with FramesUntil before it looks at them. The last test needs no
 * game at all and feeds literal JSON to the two readers.
 */
#include <gtest/gtest.h>

#include <string>

#include "autoplay/autoplay_level_prover.hpp"
#include "engine/input/input.hpp"
#include "engine/services/cloud_levels.hpp"
#include "engine/ui/text_field.hpp"
#include "level/own_level_text.hpp"
#include "maker/level_maker.hpp"
#include "maker/maker_texts.hpp"
#include "maker/my_levels_section.hpp"
#include "maker/own_levels.hpp"
#include "maker/shared_level_play.hpp"
#include "maker/shared_levels_section.hpp"
#include "maker/text_prompt.hpp"
#include "state/scene_values.hpp"
#include "support/cloud_game_fixture.hpp"

namespace brickfall {
namespace {

namespace texts = maker_texts;
using Status = engine::CloudLevels::Status;

class SharedLevelsTest : public testing_support::CloudGameFixture {
 protected:
  // Looks the object up on every call instead of keeping a pointer, so it gives null in a scene
  // without the maker rather than something stale.
  LevelMaker* maker() {
    engine::GameObject* object = engine_->scene().Find("level-maker");
    return object ? object->GetComponent<LevelMaker>() : nullptr;
  }
  std::string Label(const engine::Ref<engine::TextLabel>& label) {
    return label.Get() ? label.Get()->text : "<none>";
  }
  /// Types `text` into the open text prompt and presses Done.
  void Answer(const std::string& text) {
    engine::GameObject* field = engine_->scene().Find("text-prompt-field");
    // A fatal assertion returns from this helper only. The calling test carries on, already marked
    // as failed.
    ASSERT_NE(field, nullptr);
    field->GetComponent<engine::TextField>()->SetText(text);
    Click(TextPrompt::kDoneButton);
  }
  /// Opens the maker on a new level, draws a row of bricks and proves it.
  void MakeAndProve() {
    engine_->AddSystem(std::make_unique<AutoplayLevelProver>(*engine_));
    OwnLevelPlay open;
    // The key is the bare prefix with nothing after it. It goes into both scene values before the
    // load, because LoadScene is given only the scene's name.
    open.key = OwnLevels::kKeyPrefix;
    SceneValues::ownLevel = open;
    SceneValues::selectedLevelID = open.key;
    engine_->LoadScene(LevelMaker::kSceneName);
    Frames(2);
    ASSERT_NE(maker(), nullptr);
    // Each key is down for one frame and up for one, so the repeated Space counts as a new press
    // each time. Three Spaces with a Right between them put bricks in three neighbouring cells,
    // which is the totalBricks of 3 awaited on the second device.
    for (const char* key : {"1", "Space", "Right", "Space", "Right", "Space"}) {
      engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::KeyDown(key));
      Frames(1);
      engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::KeyUp(key));
      Frames(1);
    }
    maker()->Check();
    // The proof runs over many frames, so its result is looked at only once proving() has turned
    // false.
    ASSERT_TRUE(FramesUntil([this] { return !maker()->proving(); }));
    ASSERT_TRUE(maker()->proof());
    ASSERT_EQ(maker()->proof()->outcome, LevelProofResult::Outcome::kFinished);
  }
};

TEST_F(SharedLevelsTest, AProvedLevelIsSharedLikedAndPlayedByItsCodeOnAnotherDevice) {
  StartGame(/*signIn=*/true);
  MakeAndProve();
  // Written out before sharing, so that the fetched picture can be compared with it character for
  // character.
  const std::string picture = OwnLevelText::Write(maker()->draft());
  maker()->Share();
  // Answer() needs the prompt's field in the scene, so a frame runs first.
  Frames(1);
  Answer("Ada");
  // rfind with position 0 can match at the start only, which makes this a test for the prefix.
  ASSERT_TRUE(FramesUntil([this] { return Label(maker()->statusLabel).rfind("Shared!", 0) == 0; }))
      << Label(maker()->statusLabel);
  const std::string status = Label(maker()->statusLabel);
  // Takes the word after the last space: a status ending in " ABCD-EF12" gives "ABCD-EF12".
  const std::string code = status.substr(status.rfind(' ') + 1);
  ASSERT_TRUE(engine::CloudLevels::CanonicalCode(code)) << status;

  // The cloud holds the level as the maker wrote it, under the author's chosen name.
  engine::CloudLevels client(services());
  // kBadAnswer stands for "no answer yet" here and in the waits below. If the cloud really
  // answered with it, the wait would run out and fail instead of reaching the status check.
  Status fetched = Status::kBadAnswer;
  engine::CloudLevels::Level level;
  // The callback writes to locals by reference, so the test must not go on to its end before the
  // answer is in.
  client.Fetch(code, [&](Status s, engine::CloudLevels::Level l) {
    fetched = s;
    level = std::move(l);
  });
  ASSERT_TRUE(FramesUntil([&] { return fetched != Status::kBadAnswer; }));
  ASSERT_EQ(fetched, Status::kOk);
  EXPECT_EQ(level.picture, picture);
  EXPECT_EQ(level.author, "Ada");
  EXPECT_EQ(level.name, maker()->draft().name());

  // Liked once; the list of the most liked shows it.
  Status liked = Status::kBadAnswer;
  client.Like(code, true, [&](Status s) { liked = s; });
  ASSERT_TRUE(FramesUntil([&] { return liked != Status::kBadAnswer; }));
  EXPECT_EQ(liked, Status::kOk);
  engine::CloudLevels::Page page;
  Status listed = Status::kBadAnswer;
  client.List("liked", "", [&](Status s, engine::CloudLevels::Page p) {
    listed = s;
    page = std::move(p);
  });
  ASSERT_TRUE(FramesUntil([&] { return listed != Status::kBadAnswer; }));
  ASSERT_EQ(listed, Status::kOk);
  ASSERT_EQ(page.levels.size(), 1u);
  EXPECT_EQ(page.levels[0].code, code);
  EXPECT_EQ(page.levels[0].likes, 1);

  // A second device, not signed in, plays it by its code from My levels.
  testing_support::TempDir second;
  // From here on only `code`, a plain string, is carried over from the first device.
  SwitchDevice(second.path());
  StartGame(/*signIn=*/false);
  Click("play-button");
  Seconds(1);
  Click("my-levels-button");
  Seconds(1);
  Click(MyLevelsSection::kPlayByCodeButton);
  // Position 4 holds the dash, so ABCD-EF12 is typed as "ABCD EF12". The key checked below is
  // built from the dashed form, so the typed text has to be brought back to it.
  Answer(code.substr(0, 4) + " " + code.substr(5));  // typed without the dash
  ASSERT_TRUE(FramesUntil([this] { return engine_->activeSceneName() == "LevelRoom"; }));
  ASSERT_TRUE(FramesUntil([] { return SceneValues::totalBricks == 3; }));
  ASSERT_TRUE(SceneValues::PlayedOwnLevel());
  EXPECT_EQ(SceneValues::PlayedOwnLevel()->key, SharedLevelKey(code));
  EXPECT_FALSE(OwnLevels(*engine_).List().size());  // played, not kept
}

TEST_F(SharedLevelsTest, TheSharedLevelsShowNewestAndMostLikedAndACodeNoLevelHasIsTold) {
  StartGame(/*signIn=*/true);
  engine::CloudLevels client(services());
  std::vector<std::string> codes;
  for (const char* name : {"First", "Second"}) {
    // The grid row holds two r cells and three dots. Only the r cells become pieces, hence the two
    // children awaited in the miniature further down.
    std::string text =
        std::string("# name: ") + name + "\nlegend:\n  r = brickRed\nlook: b015\ngrid:\n  .rr.\n";
    client.Publish(name, "Bo", text, [&](Status s, std::string code) {
      EXPECT_EQ(s, Status::kOk);
      codes.push_back(code);
    });
    // Waiting for each code before publishing the next keeps codes[0] for "First" and codes[1] for
    // "Second", whichever order the list later shows.
    ASSERT_TRUE(FramesUntil([&] { return codes.size() == (name[0] == 'F' ? 1u : 2u); }));
  }
  Click("play-button");
  Seconds(1);
  Click("my-levels-button");
  Seconds(1);
  Click(MyLevelsSection::kSharedButton);
  // The section is looked up anew in each frame, since neither it nor its rows need exist right
  // after the click.
  ASSERT_TRUE(FramesUntil([&] {
    auto* section = engine_->scene().Find(SharedLevelsSection::kSectionName);
    auto* shared = section ? section->GetComponent<SharedLevelsSection>() : nullptr;
    return shared && shared->levels().size() == 2 && Active("shared-level-" + codes[0]);
  }));
  auto* shared =
      engine_->scene().Find(SharedLevelsSection::kSectionName)->GetComponent<SharedLevelsSection>();
  // Newest first (the two were shared within the same second: either may lead).
  EXPECT_NE(shared->levels()[0].name, shared->levels()[1].name);
  // The miniature is drawn from the picture, checked by the game's reader.
  ASSERT_TRUE(FramesUntil([&] {
    engine::GameObject* window = engine_->scene().Find("shared-level-window-" + codes[1]);
    return window && window->FindChild("preview-pieces") &&
           window->FindChild("preview-pieces")->children().size() == 2;
  }));
  Click("shared-like-" + codes[0]);
  // The button's new text shows that the like was taken; only then is the liked order asked for.
  ASSERT_TRUE(FramesUntil([&] { return Text("shared-like-" + codes[0]) == texts::kLiked; }));
  Click("shared-order-liked");
  ASSERT_TRUE(FramesUntil([&] { return shared->levels().size() == 2; }));
  // One like against none settles the order, unlike the newest-first list above.
  EXPECT_EQ(shared->levels()[0].name, "First");
  EXPECT_EQ(shared->levels()[0].likes, 1);
  Click("shared-report-" + codes[1]);
  ASSERT_TRUE(FramesUntil([&] { return Text("shared-levels-message") == texts::kReported; }));

  // Back in My levels, a code that no level has is told.
  Click("shared-levels-back-button");
  Seconds(1);
  Click(MyLevelsSection::kPlayByCodeButton);
  // This code has the right form, so the prompt lets it through and the refusal appears in My
  // levels. "hello" does not have it, so the prompt stays open and gives the reason itself.
  Answer("ZZZZ-ZZZZ");
  ASSERT_TRUE(FramesUntil([&] { return Text("my-levels-message") == texts::kNoSuchCode; }));
  Click(MyLevelsSection::kPlayByCodeButton);
  Answer("hello");
  EXPECT_TRUE(Active(TextPrompt::kName));
  EXPECT_EQ(Text("text-prompt-reason"), texts::kBadCode);
}

TEST_F(SharedLevelsTest, OfflineTheSharedLevelsSaySo) {
  // Signed in, so that the missing connection is what the message has to be about.
  StartOffline(/*signedIn=*/true);
  Click("play-button");
  Seconds(1);
  Click("my-levels-button");
  Seconds(1);
  Click(MyLevelsSection::kSharedButton);
  Seconds(1);
  EXPECT_EQ(Text("shared-levels-message"), texts::kOffline);
}

TEST(CloudLevelsAnswersTest, WhatTheServerSendsIsCheckedBeforeItIsUsed) {
  // Left without its closing brace, so that a case can add a picture or close it as it stands.
  const std::string good =
      R"({"code":"ABCD-EF12","name":"Hi","author":"Bo","likes":3,"date":"2027-01-02T10:00:00Z")";
  struct Case {
    std::string body;
    bool level;  ///< read as a level with its picture
    // Whether the reader should give a value. ReadLevel gets the body when `level` is true,
    // ReadPage otherwise.
    bool taken;
  };
  const Case cases[] = {
      {good + R"(,"picture":"legend:\n  r = brickRed\ngrid:\n  r\n"})", true, true},
      {good + "}", true, false},  // no picture
      {good + R"(,"picture":"a\u0000b"})", true, false},
      {good + R"(,"picture":")" + std::string(9000, 'r') + R"("})", true, false},
      {R"({"code":"../../x","name":"Hi","author":"Bo","likes":3,"date":"d","picture":"p"})", true,
       false},
      {R"({"code":"ABCD-EF12","name":"a\u001b[2J","author":"Bo","likes":3,"date":"d","picture":"p"})",
       true, false},
      {R"({"code":"ABCD-EF12","name":"Hi","author":"Bo","likes":-1,"date":"d","picture":"p"})",
       true, false},
      {"not json", true, false},
      {R"({"levels":[)" + good + R"(}],"next":null})", false, true},
      {R"({"levels":[)" + good + R"(}],"next":"c1"})", false, true},
      {R"({"levels":[)" + good + R"(}],"next":7})", false, false},
      {R"({"levels":[)" + good + R"(}],"next":")" + std::string(65, 'c') + R"("})", false, false},
      {R"({"levels":[],"next":null})", false, true},
      {R"({"levels":{},"next":null})", false, false},
  };
  for (const Case& test : cases) {
    // With true as the second argument a body must carry a picture: `good` closed without one is
    // refused here, yet is accepted as an entry of a page.
    bool taken = test.level ? engine::CloudLevels::ReadLevel(test.body, true).has_value()
                            : engine::CloudLevels::ReadPage(test.body).has_value();
    EXPECT_EQ(taken, test.taken) << test.body.substr(0, 120);
  }
  std::string many = R"({"levels":[)";
  // The comma goes before each entry but the first. Every entry is `good`, which a page of one
  // accepts, so the refusal comes from the list of 51 and not from an entry.
  for (int i = 0; i < 51; ++i) many += (i ? "," : "") + good + "}";
  EXPECT_FALSE(engine::CloudLevels::ReadPage(many + R"(],"next":null})"));
}

}  // namespace
}  // namespace brickfall
