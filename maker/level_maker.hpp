#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text_label.hpp"
#include "level/level_draft.hpp"
#include "level/level_prover.hpp"
#include "maker/maker_grid_view.hpp"
#include "state/level_data.hpp"

namespace brickfall {

/// The level maker: the player draws a level on the field's grid with the pointer (tap or drag
/// to paint, a tap to fill) or the keys (a cursor and a key for every tool), slides rows, sets
/// the light and the look, test-plays the level, proves it can be finished and shares it. Every
/// change is kept in the data folder a moment later, and at once before the maker is left.
///
/// Keys: arrows move the cursor, Space or Enter paints there, F fills, 1-8 pick the first eight
/// colours and Shift+1-8 the other eight ([ and ] step through them), B block, O circle, E
/// eraser, C capsule, L puts the light at the cursor (Shift+L takes it away), R makes the
/// cursor's row slide right, left or stay, - and = change its speed, comma and full stop step
/// the look, Z undo, Y redo, N name, T test play, K check, S share, X export, Escape back.
class LevelMaker : public engine::Component {
 public:
  /// Real time the proof may take from each frame, seconds: the maker stays smooth.
  static constexpr double kProofSliceSeconds = 0.006;
  /// Real time after the last change before the level is written, seconds.
  static constexpr double kSaveDelay = 1.0;
  static constexpr const char* kSceneName = "LevelMaker";

  enum class Tool { kBrick, kUnbreakable, kCircle, kEraser, kCapsule, kLight };

  // Set by the scene's builder.
  engine::Ref<MakerGridView> grid;
  engine::Ref<engine::SpriteRenderer> background;
  engine::Ref<engine::TextLabel> nameLabel;
  engine::Ref<engine::TextLabel> statusLabel;
  engine::Ref<engine::TextLabel> rowLabel;
  engine::Ref<engine::TextLabel> lookLabel;
  engine::Ref<engine::TextLabel> checkLabel;
  /// The 16 colour swatches and the tool buttons in Tool order (kBrick has none: the swatches
  /// stand for it), marked while chosen.
  std::vector<engine::Ref<engine::Image>> swatches;
  std::vector<engine::Ref<engine::Image>> tools;
  engine::Ref<engine::Image> fillMark;

  /// When created: opens the level chosen (SceneValues::ownLevel), or a new one.
  void OnCreated() override;
  /// Each frame: the pointer and the keys, a slice of the proof, the delayed write, the view.
  void OnUpdate() override;
  /// When destroyed: writes what is not written yet.
  void OnDestroyed() override;

  // The controls.
  void SelectColor(int color);
  void SelectTool(Tool tool);
  void ToggleFill();
  void Undo();
  void Redo();
  /// The cursor's row: -1 slides left, 1 right, 0 stays.
  void SlideRow(int direction);
  void ChangeSpeed(int steps);
  void StepLook(int steps);
  void TakeLightAway();
  void AskName();
  void TestPlay();
  /// Starts the proof, or stops the one under way.
  void Check();
  void Share();
  void AskExport();
  void Back();

  const LevelDraft& draft() const { return draft_; }
  const std::string& levelId() const { return id_; }
  /// The proof of the level as it is now; none while unproved.
  const std::optional<LevelProofResult>& proof() const { return proof_; }
  bool proving() const { return proofRun_ != nullptr; }

 private:
  void Apply(const DraftEdit& edit);
  void PaintAt(int row, int column, bool stroke);
  DraftBrush Brush() const;
  void HandlePointer();
  void HandleKeys();
  void StepProof();
  /// Writes the level when it can be played; false (and the reason shown) otherwise.
  bool SaveNow();
  void Refresh();
  void Say(const std::string& text) { status_ = text; }
  std::string ProofText() const;
  LevelData Look() const;

  LevelDraft draft_;
  std::string id_;
  Tool tool_ = Tool::kBrick;
  int color_ = 3;
  bool fill_ = false;
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  bool stroking_ = false;
  int lastRow_ = -1;
  int lastColumn_ = -1;
  std::string status_;
  /// The revision and cursor the field shows.
  int shownRevision_ = -1;
  int savedRevision_ = 0;
  double changedAt_ = 0;
  std::unique_ptr<LevelProof> proofRun_;
  int proofRevision_ = -1;
  std::optional<LevelProofResult> proof_;
  bool sharing_ = false;
};

}  // namespace brickfall
