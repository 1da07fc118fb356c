/*
 * Lets the player draw a level on a grid and name, check, test, share and export it. Each frame
 * OnUpdate reads pointer and keys, advances a running check by one slice, saves after a quiet
 * spell and redraws. Grid, row, light and look edits go through Apply, which shows a refusal or,
 * on a change, drops the proof, since a proof holds for one state of the draft. A saved revision
 * number tells whether the draft needs writing. SceneValues carries the level's key between
 * scenes, and OnCreated loads the draft by it.
 */
#include "maker/level_maker.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/brick_palette.hpp"
#include "common/buttons_clicks.hpp"
#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/file_exchange.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/services/cloud_game_services.hpp"
#include "engine/services/cloud_levels.hpp"
#include "level/own_level_text.hpp"
#include "maker/maker_button.hpp"
#include "maker/maker_texts.hpp"
#include "maker/own_levels.hpp"
#include "maker/text_prompt.hpp"
#include "protocol/catalogue_levels.hpp"
#include "state/level_colors.hpp"
#include "state/scene_values.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace texts = maker_texts;

namespace {

/// A chosen colour stands on a white tile; a chosen tool turns dark.
constexpr engine::Color kSwatchChosen{1, 1, 1, 0.95f};
// Alpha 0 hides the tile behind a colour that is not chosen.
constexpr engine::Color kSwatch{1, 1, 1, 0};
constexpr engine::Color kToolChosen{0.31f, 0.24f, 0.38f, 1};
constexpr engine::Color kTool{0.99f, 0.72f, 0.3f, 1};
constexpr engine::Color kFill{0.96f, 0.58f, 0.74f, 1};
/// Room for the name in the header's name button, canvas units.
constexpr float kNameWidth = 490;

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Speed(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(value));
  return text;
}

/// "A-2" for "a002".
std::string LookTitle(const std::string& id) {
  if (id.size() < 2) return id;
  std::string number = id.substr(1);
  number.erase(0, number.find_first_not_of('0'));
  return std::string(1, char(id[0] - 'a' + 'A')) + "-" + number;
}

// An id that is not in the catalogue counts as the first level, so StepLook still has a place to
// start from.
int CatalogueIndex(const std::string& id) {
  for (int i = 0; i < protocol::CatalogueSize(); ++i) {
    if (protocol::CatalogueLevelId(i) == id) return i;
  }
  return 0;
}

bool ShiftHeld(const engine::Input& input) {
  return input.GetKey("Left Shift") || input.GetKey("Right Shift");
}

}  // namespace

void LevelMaker::OnCreated() {
  const OwnLevelPlay* own = SceneValues::ownLevel ? &*SceneValues::ownLevel : nullptr;
  std::string prefix = OwnLevels::kKeyPrefix;
  // The key must start with the prefix and have an id after it. A bare prefix, which Back leaves
  // for a level without an id, starts a new draft.
  if (own && own->key.rfind(prefix, 0) == 0 && own->key.size() > prefix.size()) {
    OwnLevels levels(engine());
    if (std::optional<OwnLevels::Entry> entry = levels.Find(own->key.substr(prefix.size()))) {
      draft_ = std::move(entry->draft);
      id_ = entry->id;
      proof_ = entry->proof;
      // A stored proof belongs to the draft as loaded; -1 marks that there is none.
      proofRevision_ = proof_ ? draft_.revision() : -1;
    }
  }
  // A freshly loaded draft counts as saved, so opening a level does not write it again.
  savedRevision_ = draft_.revision();
  cursorColumn_ = draft_.columns() / 2;
  Say(draft_.Problem().empty() ? ProofText() : draft_.Problem());
  Refresh();
}

// Catches edits made within the save delay, which OnUpdate has not written yet.
void LevelMaker::OnDestroyed() {
  if (draft_.revision() != savedRevision_) SaveNow();
}

// Takes the look from the player's level records first, then from the default levels, and last
// from fixed colours, so there is a background to draw even for an unknown look.
LevelData LevelMaker::Look() const {
  if (LevelData* record = SceneValues::FindLevel(draft_.look())) return *record;
  for (LevelData& level : LevelData::CreateDefaultLevelsData()) {
    if (level.id == draft_.look()) return level;
  }
  return LevelData("", false, true, {255, 236, 201}, {145, 180, 255}, 1, false);
}

DraftBrush LevelMaker::Brush() const {
  switch (tool_) {
    case Tool::kUnbreakable:
      return {DraftBrush::Tool::kUnbreakable, 0};
    case Tool::kCircle:
      return {DraftBrush::Tool::kCircle, 0};
    case Tool::kEraser:
      return {DraftBrush::Tool::kEraser, 0};
    case Tool::kCapsule:
      return {DraftBrush::Tool::kCapsule, 0};
    // The light tool also ends here, but PaintAt handles it before it asks for a brush.
    default:
      return {DraftBrush::Tool::kBrick, color_};
  }
}

void LevelMaker::Apply(const DraftEdit& edit) {
  if (!edit.refused.empty()) {
    Say(edit.refused);
    return;
  }
  // An edit that changes nothing keeps the proof and does not restart the save delay.
  if (!edit.changed) return;
  changedAt_ = engine().time().realtime;
  // A change clears the proof: it was made for the level as it was.
  if (proofRun_) {
    proofRun_.reset();
    if (engine::TextLabel* label = checkLabel.Get()) label->text = Tr(texts::kCheck);
  }
  proof_.reset();
  std::string problem = draft_.Problem();
  Say(problem.empty() ? std::string(Tr(texts::kNotChecked)) : problem);
}

// Moves the cursor to the cell as well, so the keys go on from where the pointer last drew. The
// light comes first because it is placed whatever the fill switch says; `stroke` marks the later
// cells of a drag, which are painted singly.
void LevelMaker::PaintAt(int row, int column, bool stroke) {
  cursorRow_ = row;
  cursorColumn_ = column;
  if (tool_ == Tool::kLight) {
    Apply(draft_.SetLight({{float(row), float(column)}}));
  } else if (fill_ && !stroke) {
    Apply(draft_.Fill(row, column, Brush()));
  } else {
    Apply(draft_.Paint(row, column, Brush()));
  }
}

void LevelMaker::HandlePointer() {
  auto* input = engine().GetSystem<engine::Input>();
  engine::Camera* camera = engine::Camera::Main(scene());
  MakerGridView* view = grid.Get();
  if (!input || !camera || !view) return;
  engine::Vec2 screen = input->pointerPosition();
  engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  int row = 0;
  int column = 0;
  bool inGrid = view->CellAt({world.x, world.y}, row, column);

  if (input->GetPointerButtonDown(0) && inGrid && !input->IsPointerOverUI()) {
    // A drag paints a stroke; fill and the light take one tap.
    stroking_ = !fill_ && tool_ != Tool::kLight && tool_ != Tool::kCapsule;
    if (stroking_) draft_.BeginStroke();
    PaintAt(row, column, false);
    lastRow_ = row;
    lastColumn_ = column;
    return;
  }
  if (stroking_ && input->GetPointerButton(0)) {
    // Outside the grid the last cell is kept, so a drag that leaves and comes back is joined by a
    // line from the cell where it left.
    if (!inGrid || (row == lastRow_ && column == lastColumn_)) return;
    // Every cell on the way, so that a quick drag leaves no gaps.
    int steps = std::max(std::abs(row - lastRow_), std::abs(column - lastColumn_));
    // Steps along the longer axis and rounds the other. From row 2, column 3 to row 4, column 8
    // there are 5 steps: (2,4), (3,5), (3,6), (4,7), (4,8). The last cell must stay unchanged
    // until the loop ends, as each step is measured from it.
    for (int step = 1; step <= steps; ++step) {
      int r = lastRow_ + int(std::lround(double(row - lastRow_) * step / steps));
      int c = lastColumn_ + int(std::lround(double(column - lastColumn_) * step / steps));
      PaintAt(r, c, true);
    }
    lastRow_ = row;
    lastColumn_ = column;
    return;
  }
  // Runs wherever the pointer is let go, inside the grid or not; a stroke left open would also
  // hold back the saving in OnUpdate.
  if (stroking_ && !input->GetPointerButton(0)) {
    stroking_ = false;
    draft_.EndStroke();
  }
}

void LevelMaker::HandleKeys() {
  auto* input = engine().GetSystem<engine::Input>();
  // While an object tagged "Popup" is open, as ConfirmPrompt's root is, key presses must not edit
  // the level behind it.
  if (!input || scene().FindWithTag("Popup")) return;
  auto down = [input](const char* key) { return input->GetKeyDown(key); };
  const bool shift = ShiftHeld(*input);
  if (down("Left")) cursorColumn_ = std::max(0, cursorColumn_ - 1);
  if (down("Right")) cursorColumn_ = std::min(draft_.columns() - 1, cursorColumn_ + 1);
  if (down("Up")) cursorRow_ = std::max(0, cursorRow_ - 1);
  if (down("Down")) cursorRow_ = std::min(draft_.rows() - 1, cursorRow_ + 1);
  if (down("Space") || down("Return") || down("Keypad Enter")) {
    PaintAt(cursorRow_, cursorColumn_, false);
  }
  if (down("F")) {
    // F fills once, whatever the switch says; the switch is put back because it also decides what
    // the next tap does.
    bool was = fill_;
    fill_ = true;
    PaintAt(cursorRow_, cursorColumn_, false);
    fill_ = was;
  }
  static const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  for (int i = 0; i < 8; ++i) {
    // Shift reaches the second eight colours: Shift and 3 give index 2 + 8 = 10.
    if (down(kDigits[i])) SelectColor(i + (shift ? 8 : 0));
  }
  // Adding the size less one steps back without going negative, so colour 0 wraps to the last.
  if (down("[")) SelectColor((color_ + BrickPalette::kSize - 1) % BrickPalette::kSize);
  if (down("]")) SelectColor((color_ + 1) % BrickPalette::kSize);
  if (down("B")) SelectTool(Tool::kUnbreakable);
  if (down("O")) SelectTool(Tool::kCircle);
  if (down("E")) SelectTool(Tool::kEraser);
  if (down("C")) SelectTool(Tool::kCapsule);
  if (down("L")) {
    if (shift) {
      TakeLightAway();
    } else {
      Apply(draft_.SetLight({{float(cursorRow_), float(cursorColumn_)}}));
    }
  }
  if (down("R")) {
    std::optional<LevelDraft::MovingRowSetting> moving = draft_.movingRow(cursorRow_);
    // Each press moves the row one step round the cycle: still, right, left, still.
    SlideRow(!moving ? 1 : moving->right ? -1 : 0);
  }
  if (down("-")) ChangeSpeed(-1);
  if (down("=")) ChangeSpeed(1);
  if (down(",")) StepLook(-1);
  if (down(".")) StepLook(1);
  if (down("Z")) Undo();
  if (down("Y")) Redo();
  if (down("N")) AskName();
  if (down("T")) TestPlay();
  if (down("K")) Check();
  if (down("S")) Share();
  if (down("X")) AskExport();
}

void LevelMaker::OnUpdate() {
  // Input comes before the proof step, so an edit ends a running check before its result can be
  // stored for a level that has changed. Refresh comes last and shows what the others did in the
  // same frame.
  HandlePointer();
  HandleKeys();
  StepProof();
  // Waits until kSaveDelay has passed since the last change, so a run of edits is written once,
  // and not in the middle of a stroke.
  if (draft_.revision() != savedRevision_ && !stroking_ &&
      engine().time().realtime - changedAt_ >= kSaveDelay) {
    SaveNow();
  }
  Refresh();
}

void LevelMaker::SelectColor(int color) {
  // Choosing a colour also returns to the brick tool, so painting works at once after the eraser.
  color_ = std::clamp(color, 0, BrickPalette::kSize - 1);
  tool_ = Tool::kBrick;
}

void LevelMaker::SelectTool(Tool tool) {
  tool_ = tool;
}

void LevelMaker::ToggleFill() {
  fill_ = !fill_;
}

void LevelMaker::Undo() {
  // Counts as a change like any other: it clears the proof, even when it leads back to the state
  // that was checked.
  if (draft_.Undo()) Apply({true, {}});
}

void LevelMaker::Redo() {
  if (draft_.Redo()) Apply({true, {}});
}

void LevelMaker::SlideRow(int direction) {
  if (direction == 0) {
    Apply(draft_.ClearMovingRow(cursorRow_));
    return;
  }
  std::optional<LevelDraft::MovingRowSetting> moving = draft_.movingRow(cursorRow_);
  // Turning a sliding row round keeps its speed; a row that stood still starts at 1.
  Apply(draft_.SetMovingRow(cursorRow_, direction > 0, moving ? moving->speed : 1));
}

void LevelMaker::ChangeSpeed(int steps) {
  std::optional<LevelDraft::MovingRowSetting> moving = draft_.movingRow(cursorRow_);
  if (!moving) {
    Say(texts::Format(Tr(texts::kRowStill), {std::to_string(cursorRow_ + 1)}));
    return;
  }
  Apply(draft_.SetMovingRow(cursorRow_, moving->right,
                            moving->speed + float(steps) * LevelDraft::kSpeedStep));
}

void LevelMaker::StepLook(int steps) {
  const int size = protocol::CatalogueSize();
  // The remainder of a negative number is negative in C++, so the size is added before a second
  // remainder. With 10 levels, one step back from index 0 gives -1, then 9.
  int index = ((CatalogueIndex(draft_.look()) + steps) % size + size) % size;
  Apply(draft_.SetLook(protocol::CatalogueLevelId(index)));
}

void LevelMaker::TakeLightAway() {
  Apply(draft_.SetLight(std::nullopt));
}

void LevelMaker::AskName() {
  TextPrompt prompt;
  prompt.title = Tr(texts::kRename);
  // The box starts empty, the name as its hint: typing gives the new name, nothing keeps it.
  prompt.placeholder = draft_.name();
  prompt.maxLength = LevelDraft::kMaxNameLength;
  engine::Ref<LevelMaker> self = ref<LevelMaker>();
  prompt.done = [self](const std::string& name) -> std::string {
    LevelMaker* maker = self.Get();
    // The maker may be gone by the time the player answers, so it is looked up through the
    // reference. An empty answer keeps the old name.
    if (!maker || name.empty()) return {};
    // A new name keeps the proof: the level plays the same.
    const bool proved = maker->proof_ && maker->proofRevision_ == maker->draft_.revision();
    DraftEdit edit = maker->draft_.SetName(name);
    if (!edit.refused.empty()) return edit.refused;
    // The proof is moved on to the renamed draft's revision, or SaveNow would no longer store it.
    // Whether it was current has to be worked out before SetName, while the numbers can still be
    // compared.
    if (proved) maker->proofRevision_ = maker->draft_.revision();
    maker->changedAt_ = maker->engine().time().realtime;
    return {};
  };
  prompt.Show(scene());
}

// Writes the draft, and its proof when that was made for this very revision. A level with a
// problem is not written and gives no message, so OnUpdate can keep trying until the player has
// mended it.
bool LevelMaker::SaveNow() {
  if (!draft_.Problem().empty()) return false;
  OwnLevels levels(engine());
  std::string error;
  if (!levels.Save(id_, draft_, &error)) {
    Say(error);
    return false;
  }
  savedRevision_ = draft_.revision();
  if (proof_ && proofRevision_ == draft_.revision()) levels.SaveProof(id_, draft_, *proof_);
  return true;
}

void LevelMaker::TestPlay() {
  if (std::string problem = draft_.Problem(); !problem.empty()) {
    Say(problem);
    return;
  }
  // The level is saved before the scene changes, because a maker created later has only the key
  // and loads the draft from storage.
  if (!SaveNow()) return;
  OwnLevelPlay play = OwnLevels::Play(id_, draft_);
  play.returnScene = kSceneName;
  SceneValues::ownLevel = play;
  SceneValues::selectedLevelID = play.key;
  if (ButtonsClicks* clicks = ButtonsClicks::Find(engine())) clicks->LoadScene("LevelRoom");
}

void LevelMaker::Check() {
  // The same button starts and stops: pressed during a check, it drops the run and leaves the
  // level unchecked.
  if (proofRun_) {
    proofRun_.reset();
    Say(Tr(texts::kNotChecked));
    return;
  }
  if (std::string problem = draft_.Problem(); !problem.empty()) {
    Say(problem);
    return;
  }
  auto* prover = engine().GetSystem<LevelProver>();
  if (!prover) {
    Say(Tr(texts::kProofFailed));
    return;
  }
  SaveNow();
  proof_.reset();
  // The check does not depend on the save above having worked; a level that still has no id runs
  // under "new". The revision noted next ties the coming result to this draft.
  proofRun_ = prover->Start(OwnLevels::Play(id_.empty() ? "new" : id_, draft_));
  proofRevision_ = draft_.revision();
}

// Does a limited share of the check each frame, so the maker stays usable while it runs.
void LevelMaker::StepProof() {
  if (!proofRun_) return;
  proofRun_->Slice(kProofSliceSeconds);
  // Held by value because the run it comes from is destroyed below, while the result is still
  // needed for the message, the log and the save.
  const LevelProofResult result = proofRun_->result();
  if (result.outcome == LevelProofResult::Outcome::kRunning) {
    Say(texts::Format(Tr(texts::kProgress),
                      {std::to_string(int(result.simulatedSeconds)),
                       std::to_string(result.bricksBroken), std::to_string(result.totalBricks)}));
    return;
  }
  proof_ = result;
  proofRun_.reset();
  Say(ProofText());
  if (result.outcome == LevelProofResult::Outcome::kFailed) {
    engine().log().Error("The check of " + draft_.name() + " failed: " + result.error);
  } else {
    engine().log().Info("Level checked: " + ProofText());
  }
  // A check that itself failed says nothing about the level, so it is shown but not stored. "Not
  // finished" is a real result and is stored.
  if (result.outcome != LevelProofResult::Outcome::kFailed && !id_.empty()) {
    OwnLevels(engine()).SaveProof(id_, draft_, result);
  }
}

std::string LevelMaker::ProofText() const {
  if (!proof_) return Tr(texts::kNotChecked);
  switch (proof_->outcome) {
    case LevelProofResult::Outcome::kFinished:
      return texts::Finished(OneDecimal(proof_->simulatedSeconds), proof_->ballsLost);
    case LevelProofResult::Outcome::kNotFinished:
      return texts::NotFinished(int(LevelProver::kLimitSeconds));
    default:
      return Tr(texts::kProofFailed);
  }
}

void LevelMaker::Share() {
  if (sharing_) return;
  // Only a level that the check played to its end may be shared. This is asked before the
  // connection and the sign-in, so the player hears first what is missing in the level itself.
  if (!proof_ || proof_->outcome != LevelProofResult::Outcome::kFinished) {
    Say(Tr(texts::kShareNeedsProof));
    return;
  }
  auto* services = engine().GetSystem<engine::CloudGameServices>();
  if (!services || !engine().device().InternetReachable()) {
    Say(Tr(texts::kOffline));
    return;
  }
  if (!services->IsAuthenticated()) {
    Say(Tr(texts::kSignInFirst));
    return;
  }
  TextPrompt prompt;
  prompt.title = Tr("Share as");
  prompt.placeholder = Tr("Your name");
  prompt.maxLength = engine::CloudLevels::kMaxAuthor;
  engine::Ref<LevelMaker> self = ref<LevelMaker>();
  prompt.done = [self](const std::string& author) -> std::string {
    LevelMaker* maker = self.Get();
    if (!maker) return {};
    // True for an empty name as well as for one of spaces only. A text returned from here is the
    // reason for refusing the name; an empty one accepts it.
    if (author.find_first_not_of(' ') == std::string::npos) return Tr("Type the name to show.");
    for (char c : author) {
      // Lets printable ASCII through. Bytes of other UTF-8 characters are refused whether char is
      // signed, where they are negative, or unsigned, where they exceed 0x7e.
      if (c < 0x20 || c > 0x7e) return Tr("Use letters, digits and punctuation.");
    }
    auto* cloud = maker->engine().GetSystem<engine::CloudGameServices>();
    if (!cloud) return Tr(texts::kOffline);
    // Set only once a name is accepted, so closing the prompt without one does not block the next
    // try.
    maker->sharing_ = true;
    maker->Say(Tr(texts::kSharing));
    engine::CloudLevels(*cloud).Publish(
        maker->draft_.name(), author, OwnLevelText::Write(maker->draft_),
        [self](engine::CloudLevels::Status status, std::string code) {
          // The cloud answers later, when the player may have left the maker; then there is nobody
          // to tell.
          LevelMaker* still = self.Get();
          if (!still) return;
          // Cleared ahead of the switch so that every outcome, refusal included, allows another
          // try.
          still->sharing_ = false;
          switch (status) {
            case engine::CloudLevels::Status::kOk:
              still->Say(texts::Format(Tr(texts::kShared), {code}));
              still->engine().log().Info("Level shared as " + code);
              break;
            case engine::CloudLevels::Status::kNotSignedIn:
              still->Say(Tr(texts::kSignInFirst));
              break;
            case engine::CloudLevels::Status::kRefused:
              still->Say(Tr("The cloud did not take the level."));
              break;
            default:
              still->Say(Tr(texts::kOffline));
              break;
          }
        });
    return {};
  };
  prompt.Show(scene());
}

void LevelMaker::AskExport() {
  if (!SaveNow()) {
    Say(draft_.Problem());
    return;
  }
  // Where the player has no paths to type (a browser), the level is a download.
  if (auto* exchange = engine().GetSystem<engine::FileExchange>()) {
    exchange->OfferText(id_ + ".txt", OwnLevelText::Write(draft_));
    Say(texts::Format(Tr(texts::kExported), {id_ + ".txt"}));
    return;
  }
  TextPrompt prompt;
  prompt.title = Tr(texts::kExportTitle);
  prompt.placeholder = texts::kPathPlaceholder;
  prompt.maxLength = 200;
  engine::Ref<LevelMaker> self = ref<LevelMaker>();
  prompt.done = [self](const std::string& path) -> std::string {
    LevelMaker* maker = self.Get();
    if (!maker || path.empty()) return {};
    std::string error;
    // Export gets the id and not the draft, which is why the level had to be saved before the path
    // was asked for.
    if (!OwnLevels(maker->engine()).Export(maker->id_, path, &error)) return error;
    maker->Say(texts::Format(Tr(texts::kExported), {path}));
    return {};
  };
  prompt.Show(scene());
}

void LevelMaker::Back() {
  // The menu opens even if this fails, for instance because the level has a problem.
  SaveNow();
  OwnLevelPlay back;
  back.key = std::string(OwnLevels::kKeyPrefix) + id_;
  SceneValues::ownLevel = back;
  SceneValues::selectedLevelID = back.key;
  if (ButtonsClicks* clicks = ButtonsClicks::Find(engine())) clicks->LoadScene("MainMenu");
}

void LevelMaker::Refresh() {
  // Packs revision and cursor into one number, so the grid is redrawn only when either has
  // changed: revision 3, row 2, column 5 give 3000 + 64 + 5 = 3069. The numbers stay distinct
  // while columns are below 32 and row * 32 + column is below 1000.
  const int shown = draft_.revision() * 1000 + cursorRow_ * 32 + cursorColumn_;
  if (shown != shownRevision_) {
    shownRevision_ = shown;
    const LevelData look = Look();
    if (MakerGridView* view = grid.Get()) view->Show(draft_, look, cursorRow_, cursorColumn_);
    if (engine::SpriteRenderer* sprite = background.Get()) sprite->color = ToColor(look.bgcolor);
  }
  if (engine::TextLabel* label = nameLabel.Get()) {
    label->text = draft_.name();
    label->fontSize = FittedFontSize(draft_.name(), kNameWidth, 50);
  }
  if (engine::TextLabel* label = statusLabel.Get()) label->text = status_;
  if (engine::TextLabel* label = lookLabel.Get()) {
    label->text = texts::Format(Tr(texts::kLook), {LookTitle(draft_.look())});
  }
  if (engine::TextLabel* label = rowLabel.Get()) {
    std::optional<LevelDraft::MovingRowSetting> moving = draft_.movingRow(cursorRow_);
    std::string row = std::to_string(cursorRow_ + 1);
    label->text =
        moving ? texts::Format(Tr(moving->right ? texts::kRowSlidesRight : texts::kRowSlidesLeft),
                               {row, Speed(moving->speed)})
               : texts::Format(Tr(texts::kRowStill), {row});
  }
  if (engine::TextLabel* label = checkLabel.Get()) {
    label->text = proofRun_ ? Tr(texts::kStop) : Tr(texts::kCheck);
  }
  for (std::size_t i = 0; i < swatches.size(); ++i) {
    if (engine::Image* mark = swatches[i].Get()) {
      // Swatches are matched by position, so they must be in palette order. With another tool in
      // hand no colour is marked.
      mark->color = tool_ == Tool::kBrick && int(i) == color_ ? kSwatchChosen : kSwatch;
    }
  }
  for (std::size_t i = 0; i < tools.size(); ++i) {
    if (engine::Image* mark = tools[i].Get()) {
      // Likewise, the tool buttons must be in the order of the Tool enumeration.
      mark->color = int(tool_) == int(i) ? kToolChosen : kTool;
    }
  }
  if (engine::Image* mark = fillMark.Get()) mark->color = fill_ ? kToolChosen : kFill;
}

}  // namespace brickfall
