/*
 * Plays the advert: it fills texts and cards once, then each frame adds real time to the countdown
 * and moves the pictures. OnCreated reads packLetter, so the letter must be set before then.
 * FillCard records the balls and rest heights that OnUpdate animates. Both Close and OnDestroyed
 * end in Report, whose flag lets a single result through to onClosed.
 */
#include "ads/house_advert.hpp"

#include <cmath>
#include <set>

#include "ads/level_miniature.hpp"
#include "common/template_parts.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/image.hpp"
#include "state/level_data.hpp"
#include "state/level_packs.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

// TRANSLATORS: a count written out, at the start of a sentence ("Ten packs, ...").
constexpr const char* kCountWords[] = {N_("No"),    N_("One"),  N_("Two"), N_("Three"),
                                       N_("Four"),  N_("Five"), N_("Six"), N_("Seven"),
                                       N_("Eight"), N_("Nine"), N_("Ten")};

/// Keys that close the advert (the game's keys are held back while it is up).
constexpr const char* kCloseKeys[] = {engine::Input::kEscapeKey, engine::Input::kAndroidBackKey,
                                      "Return", "Space"};
/// The close button once the reward is earned.
constexpr engine::Color kEarnedCloseColor{0.36f, 0.78f, 0.45f, 1};

// Pads the number to three digits: "e" and 1 give "e001", "e" and 42 give "e042". The min caps the
// length at 3, because the subtraction is unsigned and would wrap round for a number of four
// digits.
std::string LevelId(const std::string& letter, int number) {
  std::string digits = std::to_string(number);
  return letter + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits;
}

}  // namespace

std::string HouseAdvert::PackName(const std::string& letter) {
  for (const LevelPack& pack : LevelPacks()) {
    // The whole string is compared, so an empty or longer text matches no pack.
    if (letter == std::string(1, pack.letter)) return pack.name;
  }
  return {};
}

std::string HouseAdvert::PackTitle(const std::string& letter) {
  for (const LevelPack& pack : LevelPacks()) {
    if (letter == std::string(1, pack.letter)) return Tr(pack.title);
  }
  return {};
}

std::string HouseAdvert::Line(const std::string& packTitle) {
  std::vector<LevelData> levels = LevelData::CreateDefaultLevelsData();
  std::set<char> packs;
  for (const LevelData& level : levels) {
    // A pack is counted by the first letter of its level ids, so "e001" and "e002" add one pack
    // between them. An empty id has no first letter and is passed over.
    if (!level.id.empty()) packs.insert(level.id[0]);
  }
  // The word list covers 0 to 10; from 11 on the count is written in digits.
  std::string count = packs.size() < std::size(kCountWords) ? Tr(kCountWords[packs.size()])
                                                            : std::to_string(packs.size());
  // TRANSLATORS: {0} is a count written out ("Ten"), at the start of the advert's line.
  std::string packCount = Format(TrN("{0} pack", "{0} packs", packs.size()), count);
  std::string levelCount = Format(TrN("{0} level", "{0} levels", levels.size()), levels.size());
  // TRANSLATORS: the house advert's line: "Ten packs, 274 levels: try the Halloween pack!"
  return Format(Tr("{0}, {1}: try the {2}!"), packCount, levelCount, packTitle);
}

void HouseAdvert::OnCreated() {
  std::string packTitle = PackTitle(packLetter);
  if (engine::TextLabel* label = title.Get()) label->text = packTitle;
  if (engine::TextLabel* label = line.Get()) label->text = Line(packTitle);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (engine::GameObject* card = cards[i].Get()) {
      // Cards count from 0 and levels from 1, so the first card shows level 1 of the pack.
      FillCard(*card, LevelId(packLetter, int(i) + 1), int(i));
    }
  }
  ShowTime();
}

void HouseAdvert::FillCard(engine::GameObject& card, const std::string& levelId, int index) {
  auto* rect = card.GetComponent<engine::RectTransform>();
  engine::Vec2 size = rect ? rect->sizeDelta : engine::Vec2{300, 420};
  BuildLevelMiniature(card, levelId, size);
  // The frame around the card is what floats, so its height, not the card's, is kept as the rest
  // position.
  auto* frame = card.parent() ? card.parent()->GetComponent<engine::RectTransform>() : nullptr;
  restY_.push_back(frame ? frame->anchoredPosition.y : 0);

  // A ball in play over the picture, each card's in its own direction.
  engine::GameObject& ball = scene().CreateObject("house-advert-ball", &card);
  auto& ballRect = AddCenteredRect(ball, {0.5f, 0.5f}, {0, 0}, {kBallSize, kBallSize});
  AddImage(ball, ArtSprite(card, "field", "ball"), {1, 1, 1, 1});
  // The cards' angles are 0.7, 1.8 and 2.9 radians: all three balls set off upwards, the first to
  // the right and the others to the left.
  float angle = 0.7f + 1.1f * float(index);
  // The ball's centre may go this far from the card's centre before its edge touches the border. A
  // 280 by 410 card and a ball of 22 give 129 and 194.
  engine::Vec2 half = size * 0.5f - engine::Vec2{kBallSize, kBallSize} * 0.5f;
  balls_.push_back({ballRect.ref<engine::RectTransform>(),
                    half,
                    {0, -half.y * 0.6f},
                    engine::Vec2{std::cos(angle), std::sin(angle)} * kBallSpeed});
}

int HouseAdvert::secondsLeft() const {
  // The tiny subtraction absorbs rounding in the summed frame times: 1.9999999999 s watched leaves
  // just over 3 and would otherwise show 4. At 4.2 s watched the result is 1, and past the end it
  // stays at 0.
  return std::max(0, int(std::ceil(kWatchSeconds - watched_ - 1e-9)));
}

void HouseAdvert::ShowTime() {
  if (engine::TextLabel* label = countdown.Get()) {
    label->text = earned() ? "" : std::to_string(secondsLeft());
  }
  if (engine::TextLabel* label = caption.Get()) {
    label->text = earned() ? Tr("Reward earned! Close the advert to collect it.")
                           : Tr("Watch to the end to earn your reward");
  }
  if (engine::RectTransform* bar = progress.Get()) {
    // The fill has no width of its own, so its right anchor sets its length as a share of the bar:
    // 2.5 s of 5 gives 0.5. It is capped at 1, as the time goes on counting after the end.
    bar->anchorMax.x = float(std::min(1.0, watched_ / kWatchSeconds));
  }
  if (!earned()) return;
  if (engine::GameObject* shown = ring.Get(); shown && shown->activeSelf()) shown->SetActive(false);
  if (engine::Image* image = closeImage.Get()) image->color = kEarnedCloseColor;
}

void HouseAdvert::OnUpdate() {
  if (auto* input = engine().GetSystem<engine::Input>()) {
    for (const char* key : kCloseKeys) {
      // The game's keys are held back while the advert covers it, so the blocked state is asked as
      // well as the normal one.
      if (input->GetBlockedKeyDown(key) || input->GetKeyDown(key)) {
        Close();
        // Nothing more may be done this frame, as Close has asked for this object to be destroyed.
        return;
      }
    }
  }
  // Unscaled time keeps the countdown and the motion going while the game is paused or slowed.
  const double real = engine().time().unscaledDeltaTime;
  watched_ += real;
  clock_ += real;
  ShowTime();
  for (Ball& ball : balls_) {
    ball.at = ball.at + ball.velocity * float(real);
    if (std::abs(ball.at.x) > ball.half.x) {
      // Putting the ball back on the edge before turning it round keeps it from being found
      // outside again next frame and turned back outwards. With a limit of 129, a ball at 131 is
      // set to 129 and heads inwards.
      ball.at.x = std::clamp(ball.at.x, -ball.half.x, ball.half.x);
      ball.velocity.x = -ball.velocity.x;
    }
    if (std::abs(ball.at.y) > ball.half.y) {
      ball.at.y = std::clamp(ball.at.y, -ball.half.y, ball.half.y);
      ball.velocity.y = -ball.velocity.y;
    }
    if (engine::RectTransform* rect = ball.rect.Get()) rect->anchoredPosition = ball.at;
  }
  for (std::size_t i = 0; i < cards.size() && i < restY_.size(); ++i) {
    engine::GameObject* card = cards[i].Get();
    engine::GameObject* frame = card ? card->parent() : nullptr;
    auto* rect = frame ? frame->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) {
      // The height is worked out from the rest position each time, not added to the current one,
      // so it cannot drift. Neighbouring cards are one radian apart in phase; a full swing takes
      // about 2.9 s.
      rect->anchoredPosition.y =
          restY_[i] + kFloatHeight * float(std::sin(clock_ * kFloatRate + double(i)));
    }
  }
}

void HouseAdvert::Close() {
  if (reported_) return;
  // The result is reported before the object is destroyed, so the early-close report from
  // OnDestroyed is then ignored.
  Report(earned());
  scene().Destroy(gameObject());
}

void HouseAdvert::OnDestroyed() {
  Report(false);
}

void HouseAdvert::Report(bool watched) {
  if (reported_) return;
  // The flag is set before the callback runs, so a callback that leads back here cannot report
  // twice.
  reported_ = true;
  if (onClosed) onClosed(watched);
}

}  // namespace brickfall
