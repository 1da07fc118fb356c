/*
 * Lists levels from the cloud as cards in a scrolling menu section, to be played, liked or
 * reported. Load asks for a page and hands the answer to Take, which stores the levels, has Lay
 * rebuild the cards and starts FetchNextPicture for the missing miniatures. Answers come later, so
 * callbacks hold a Ref to the section and give up when it is gone. Cards are found again by object
 * names built from the level's code, so the names used in Lay, Window and Like must agree. The
 * builder loads nothing itself: the list stays empty until Load runs.
 */
#include "maker/shared_levels_section.hpp"

#include <utility>

#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/services/cloud_game_services.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/shadow.hpp"
#include "level/level_tool.hpp"
#include "level/own_level_text.hpp"
#include "maker/level_preview.hpp"
#include "maker/maker_button.hpp"
#include "maker/maker_colors.hpp"
#include "maker/maker_texts.hpp"
#include "maker/menu_section_switch.hpp"
#include "maker/my_levels_section.hpp"
#include "maker/shared_level_play.hpp"
#include "menu/main_menu_ui.hpp"
#include "menu/menu_parts.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

using maker_colors::kBlue;
using maker_colors::kCard;
using maker_colors::kGreen;
using maker_colors::kGrey;
using maker_colors::kInk;
using maker_colors::kRose;
using maker_colors::kSoftInk;

namespace texts = maker_texts;

namespace {

// Cards start below the order buttons and the message, which ends at 150 + 90 = 240. A card is 20
// less than kRow high, which leaves the gap between two.
constexpr float kTop = 240;
constexpr float kRow = 250;
constexpr float kPreview = 220;
// Lay destroys the list's objects whose names start with this. The closing dash matters: without
// it "shared-levels-message" would match and go with the cards.
constexpr const char* kEntryPrefix = "shared-level-";

using Status = engine::CloudLevels::Status;

engine::TextLabel& AddLine(engine::GameObject& parent, const std::string& name,
                           const std::string& text, engine::Vec2 position, float width,
                           float fontSize, engine::Color color, bool bold) {
  engine::GameObject& line = parent.scene().CreateObject(name, &parent);
  AddRect(line, {0, 1}, {0, 1}, {0, 1}, position, {width, fontSize * 1.4f});
  engine::TextLabel& label = AddLabel(line, text, fontSize, color, bold);
  label.alignment = engine::TextLabel::Alignment::kLeft;
  return label;
}

}  // namespace

engine::CloudLevels* SharedLevelsSection::Client() {
  auto* services = engine().GetSystem<engine::CloudGameServices>();
  if (!services) return nullptr;
  // Made at first use and then shared by all requests. Without cloud services the answer above is
  // null, so callers must check for it.
  if (!client_) client_ = std::make_unique<engine::CloudLevels>(*services);
  return client_.get();
}

void SharedLevelsSection::Say(const std::string& text) {
  if (engine::TextLabel* label = message.Get()) label->text = text;
}

void SharedLevelsSection::Load(bool fresh) {
  if (fresh) {
    // Page answers still on their way carry the older number and will be dropped, so loading_ can
    // be cleared and a new request started without waiting for them.
    ++generation_;
    levels_.clear();
    next_.clear();
    loading_ = false;
    // Pictures outlive a reload, so a change of order can use them again; they are forgotten once
    // there are more than 200.
    if (pictures_.size() > kMaxShown) pictures_.clear();
    Lay();
  }
  engine::CloudLevels* client = Client();
  if (!client || !engine().device().InternetReachable()) {
    Say(Tr(texts::kOffline));
    return;
  }
  // A second tap on "More" while a page is coming would ask for the same page twice.
  if (loading_) return;
  loading_ = true;
  Say(Tr(texts::kLoading));
  engine::Ref<SharedLevelsSection> self = ref<SharedLevelsSection>();
  const int generation = generation_;
  client->List(order_, next_, [self, generation](Status status, engine::CloudLevels::Page page) {
    SharedLevelsSection* still = self.Get();
    // Compared before loading_ is touched: if the order changes while a request of generation 3 is
    // out, generation_ is 4, and the late answer must not clear the newer request's flag.
    if (!still || generation != still->generation_) return;
    still->loading_ = false;
    if (status == Status::kOffline) {
      still->Say(Tr(texts::kOffline));
      return;
    }
    if (status != Status::kOk) {
      still->Say(Tr(texts::kCannotRead));
      return;
    }
    still->Take(std::move(page));
  });
}

void SharedLevelsSection::Take(engine::CloudLevels::Page page) {
  for (auto& level : page.levels) {
    if (levels_.size() >= kMaxShown) break;
    // Stored before Lay, which draws the pictures already held; the others are left to
    // FetchNextPicture.
    if (!level.picture.empty()) pictures_[level.code] = level.picture;
    levels_.push_back(std::move(level));
  }
  // Set before Lay, which draws "More" only when this is not empty. At 200 levels it is emptied,
  // so the button goes.
  next_ = levels_.size() < kMaxShown ? page.next : std::string();
  Say(levels_.empty() ? Tr(texts::kNoSharedLevels) : "");
  Lay();
  FetchNextPicture();
}

void SharedLevelsSection::ShowOrder(const std::string& order) {
  order_ = order;
  MarkOrder();
  Load(true);
}

void SharedLevelsSection::MarkOrder() {
  // The same words go to the cloud as the order of the list, so the buttons, this test and the
  // request must agree.
  if (engine::Image* mark = newestMark.Get()) mark->color = order_ == "new" ? kInk : kBlue;
  if (engine::Image* mark = mostLikedMark.Get()) mark->color = order_ == "liked" ? kInk : kRose;
}

void SharedLevelsSection::More() {
  // Load starts a fresh list with an empty next_, so asking with an empty one here would add the
  // first page again.
  if (!next_.empty()) Load(false);
}

void SharedLevelsSection::Close() {
  if (MyLevelsSection* mine = myLevels.Get()) mine->Fill();
  SwitchMenuSection(*this, section, myLevelsSection, myLevelsBackButton, true);
}

void SharedLevelsSection::Lay() {
  engine::GameObject* list = content.Get();
  if (!list) return;
  auto children = list->children();
  for (const auto& child : children) {
    if (child->name().rfind(kEntryPrefix, 0) == 0 || child->name() == "shared-more") {
      scene().Destroy(*child);
    }
  }
  engine::Ref<SharedLevelsSection> self = ref<SharedLevelsSection>();
  // Makes the handler for a card's button. It keeps its own copy of the code, since levels_ may be
  // replaced before the tap.
  auto on = [self](void (SharedLevelsSection::*action)(const std::string&), std::string code) {
    return [self, action, code] {
      if (SharedLevelsSection* still = self.Get()) (still->*action)(code);
    };
  };
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    const engine::CloudLevels::Level& level = levels_[i];
    engine::GameObject& card = scene().CreateObject(std::string(kEntryPrefix) + level.code, list);
    // Stretches over the list's width; cards 0, 1 and 2 sit at -240, -490 and -740.
    AddRect(card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -kTop - float(i) * kRow}, {0, kRow - 20});
    AddImage(card, UiSprite(card, "panel-wide"), kCard, true);
    engine::GameObject& window =
        scene().CreateObject(std::string(kEntryPrefix) + "window-" + level.code, &card);
    AddRect(window, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {kPreview, kPreview - 20});
    AddImage(window, UiSprite(window, "panel"), {0.93f, 0.9f, 0.95f, 1});
    AddLine(card, "shared-name-" + level.code, level.name, {kPreview + 40, -26}, 460,
            FittedFontSize(level.name, 460, 44), MenuLook::kInk, true);
    AddLine(card, "shared-author-" + level.code,
            texts::Format(Tr(texts::kByAuthor), {level.author}), {kPreview + 40, -96}, 460, 34,
            kSoftInk, false);
    AddLine(card, "shared-likes-" + level.code, texts::Likes(level.likes), {kPreview + 40, -152},
            460, 34, kSoftInk, false);
    AddMakerButton(card, "shared-play-" + level.code, Tr(texts::kPlay), kGreen, {1, 0.5f},
                   {-120, 50}, {200, 90}, on(&SharedLevelsSection::Play, level.code), 38);
    // Caption and colour follow liked_; Like changes both in place and must use the same pairs.
    bool liked = liked_.count(level.code) > 0;
    AddMakerButton(card, "shared-like-" + level.code, liked ? Tr(texts::kLiked) : Tr(texts::kLike),
                   liked ? kGrey : kRose, {1, 0.5f}, {-250, -55}, {180, 80},
                   on(&SharedLevelsSection::Like, level.code), 32);
    AddMakerButton(card, "shared-report-" + level.code, Tr(texts::kReport), kGrey, {1, 0.5f},
                   {-82, -55}, {140, 80}, on(&SharedLevelsSection::Report, level.code), 28);
    if (pictures_.count(level.code)) ShowPreview(level, &window);
  }
  // Three cards give 240 + 750 + 40 = 1030, and a "More" button makes it 1190.
  float height = kTop + float(levels_.size()) * kRow + 40;
  if (!next_.empty()) {
    AddMakerButton(*list, "shared-more", Tr(texts::kMore), kBlue, {0.5f, 1}, {0, -height - 60},
                   {300, 110}, [self] {
                     if (SharedLevelsSection* still = self.Get()) still->More();
                   });
    height += 160;
  }
  if (auto* rect = list->GetComponent<engine::RectTransform>()) rect->sizeDelta.y = height;
}

engine::GameObject* SharedLevelsSection::Window(const std::string& code) {
  // The card of the code that is not on its way out (a new layout replaces the old cards).
  engine::GameObject* list = content.Get();
  if (!list) return nullptr;
  for (const auto& card : list->children()) {
    if (card->name() != kEntryPrefix + code || !card->alive()) continue;
    if (engine::GameObject* window =
            card->FindChild(kEntryPrefix + std::string("window-") + code)) {
      return window;
    }
  }
  // The level is no longer listed, for example after a change of order; ShowPreview takes the null
  // and draws nothing.
  return nullptr;
}

void SharedLevelsSection::ShowPreview(const engine::CloudLevels::Level& level,
                                      engine::GameObject* window) {
  auto picture = pictures_.find(level.code);
  if (!window || picture == pictures_.end()) return;
  std::optional<LevelDraft> draft = OwnLevelText::Read(picture->second, nullptr);
  if (!draft) return;
  // The first default level's look stands in when no record is found for the draft's own, so the
  // miniature is drawn either way.
  LevelData look = LevelData::CreateDefaultLevelsData().front();
  if (const LevelData* record = SceneValues::FindLevel(draft->look())) look = *record;
  DrawLevelPreview(*window, kPreview, LevelTool::Records(draft->ToPicture()), look);
}

void SharedLevelsSection::FetchNextPicture() {
  // Take may call this while a picture is still coming; the answer to that one carries the chain
  // on.
  if (fetching_) return;
  engine::CloudLevels* client = Client();
  if (!client) return;
  for (const engine::CloudLevels::Level& level : levels_) {
    if (pictures_.count(level.code)) continue;
    fetching_ = true;
    engine::Ref<SharedLevelsSection> self = ref<SharedLevelsSection>();
    std::string code = level.code;
    // No generation is checked: a picture belongs to its code in whatever order, so it is kept
    // even after a reload.
    client->Fetch(code, [self, code](Status status, engine::CloudLevels::Level fetched) {
      SharedLevelsSection* still = self.Get();
      if (!still) return;
      // Cleared before the call at the end, which would otherwise return at once and break the
      // chain.
      still->fetching_ = false;
      // A picture that does not come is not asked for again in this visit.
      still->pictures_[code] = status == Status::kOk ? fetched.picture : std::string();
      for (const auto& shown : still->levels_) {
        if (shown.code == code) still->ShowPreview(shown, still->Window(code));
      }
      // Offline the chain stops instead of marking the remaining pictures as failed one by one;
      // the next page taken starts it again.
      if (status != Status::kOffline) still->FetchNextPicture();
    });
    return;
  }
}

void SharedLevelsSection::Play(const std::string& code) {
  engine::CloudLevels* client = Client();
  if (!client) return Say(Tr(texts::kOffline));
  Say(Tr(texts::kLoading));
  engine::Ref<SharedLevelsSection> self = ref<SharedLevelsSection>();
  client->Fetch(code, [self](Status status, engine::CloudLevels::Level level) {
    SharedLevelsSection* still = self.Get();
    if (!still) return;
    if (status == Status::kOk) {
      // The answer is "" when the play starts, which takes the loading message away; otherwise the
      // reason replaces it.
      still->Say(PlaySharedLevel(still->engine(), level));
    } else {
      still->Say(status == Status::kNotFound ? Tr(texts::kNoSuchCode) : Tr(texts::kOffline));
    }
  });
}

void SharedLevelsSection::Like(const std::string& code) {
  engine::CloudLevels* client = Client();
  if (!client) return Say(Tr(texts::kOffline));
  // The button is a switch: for a code already in liked_ it asks to take the like back.
  bool like = liked_.count(code) == 0;
  engine::Ref<SharedLevelsSection> self = ref<SharedLevelsSection>();
  client->Like(code, like, [self, code, like](Status status) {
    SharedLevelsSection* still = self.Get();
    if (!still) return;
    // Nothing on the card has changed yet, so a refusal or a failure needs no undoing.
    if (status == Status::kNotSignedIn) return still->Say(Tr(texts::kSignInFirst));
    if (status != Status::kOk) return still->Say(Tr(texts::kOffline));
    long long likes = 0;
    for (auto& level : still->levels_) {
      if (level.code != code) continue;
      // Taking a like back from a count of 0 leaves 0, not -1. The count is kept in levels_ so
      // that a later Lay shows the same number.
      level.likes = std::max(0LL, level.likes + (like ? 1 : -1));
      likes = level.likes;
    }
    if (like) {
      still->liked_.insert(code);
    } else {
      still->liked_.erase(code);
    }
    // Only the card's counts and button change.
    engine::Scene& scene = still->scene();
    if (engine::GameObject* label = scene.Find("shared-likes-" + code)) {
      if (auto* text = label->GetComponent<engine::TextLabel>()) {
        text->text = texts::Likes(likes);
      }
    }
    if (engine::GameObject* button = scene.Find("shared-like-" + code)) {
      if (auto* caption = button->GetComponentInChildren<engine::TextLabel>()) {
        caption->text = like ? Tr(texts::kLiked) : Tr(texts::kLike);
      }
      if (auto* image = button->GetComponent<engine::Image>()) image->color = like ? kGrey : kRose;
    }
  });
}

void SharedLevelsSection::Report(const std::string& code) {
  engine::CloudLevels* client = Client();
  if (!client) return Say(Tr(texts::kOffline));
  engine::Ref<SharedLevelsSection> self = ref<SharedLevelsSection>();
  client->Report(code, [self](Status status) {
    SharedLevelsSection* still = self.Get();
    if (!still) return;
    if (status == Status::kNotSignedIn) return still->Say(Tr(texts::kSignInFirst));
    still->Say(status == Status::kOk ? Tr(texts::kReported) : Tr(texts::kOffline));
  });
}

// `myLevels` must already have its section and back button set, because their refs are copied
// below for Close to use.
SharedLevelsSection& BuildSharedLevelsSection(engine::GameObject& canvas, MainMenuUI& menu,
                                              MyLevelsSection& myLevels) {
  engine::Scene& scene = canvas.scene();
  engine::GameObject& section = AddSection(canvas, SharedLevelsSection::kSectionName, false);
  engine::GameObject& column = AddColumn(section, "shared-levels-content");
  auto& behaviour = section.AddComponent<SharedLevelsSection>();
  engine::Ref<SharedLevelsSection> self = behaviour.ref<SharedLevelsSection>();
  MenuHeader header = AddHeader(column, "shared-levels", Tr(texts::kSharedLevels),
                                menu.ref<MainMenuUI>(), [self](MainMenuUI&) {
                                  if (SharedLevelsSection* still = self.Get()) still->Close();
                                });
  // Room for the hearts at the top right.
  if (header.title) header.title->fontSize = 56;
  MenuList list = AddList(column, "shared-levels-list", kTop);
  engine::Scrollbar& bar = AddMenuScrollbar(column, "shared-levels-scrollbar");
  list.scroll->SetVerticalScrollbar(bar);
  engine::Button& newest = AddMakerButton(*list.content, "shared-order-new", Tr(texts::kNewest),
                                          kBlue, {0.5f, 1}, {-200, -75}, {360, 120}, [self] {
                                            if (SharedLevelsSection* still = self.Get())
                                              still->ShowOrder("new");
                                          });
  engine::Button& mostLiked =
      AddMakerButton(*list.content, "shared-order-liked", Tr(texts::kMostLiked), kRose, {0.5f, 1},
                     {200, -75}, {360, 120}, [self] {
                       if (SharedLevelsSection* still = self.Get()) still->ShowOrder("liked");
                     });
  engine::GameObject& message = scene.CreateObject("shared-levels-message", list.content);
  AddRect(message, {0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {-40, 90});
  behaviour.message = AddLabel(message, "", 36, MenuLook::kInk).ref<engine::TextLabel>();
  message.AddComponent<engine::Shadow>().color = {1, 1, 1, 0.7f};

  behaviour.section = section.ref();
  behaviour.backButton = header.back->ref<engine::Button>();
  for (auto [button, mark] : {std::pair{&newest, &behaviour.newestMark},
                              std::pair{&mostLiked, &behaviour.mostLikedMark}}) {
    // A button without a background image leaves its mark empty, and MarkOrder passes over it.
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) {
      *mark = image->ref<engine::Image>();
    }
  }
  // Comes after the loop because it colours through the marks; order_ starts as "new", so "Newest"
  // is dark at first.
  behaviour.MarkOrder();
  behaviour.content = list.content->ref();
  behaviour.myLevels = myLevels.ref<MyLevelsSection>();
  behaviour.myLevelsSection = myLevels.section;
  behaviour.myLevelsBackButton = myLevels.backButton;
  return behaviour;
}

}  // namespace brickfall
