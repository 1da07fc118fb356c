/*
 * Turns pictures into level files, and level files into listings or PNG previews, as commands that
 * return 0 on success and 1 on failure. Building goes from the input bytes to a picture, checks it
 * against the field, has a scratch engine turn it into records, and writes the encoded result. The
 * other commands start from a level file and decode it before they print or draw. Single previews
 * and sheets share one drawing routine, which sets up a small scene and renders one frame. Each
 * engine is local to the call that needs it, so no state passes from one command to the next.
 */
#include "level/level_tool.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "art/game_art.hpp"
#include "common/brick_palette.hpp"
#include "common/template_parts.hpp"
#include "engine/core/atomic_file.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/png.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/shadow.hpp"
#include "engine/ui/text_label.hpp"
#include "level/level_file.hpp"
#include "level/load_level_configuration.hpp"
#include "level/picture_placement.hpp"
#include "state/level_colors.hpp"
#include "state/level_data.hpp"

namespace brickfall {

namespace {

namespace fs = std::filesystem;

// Largest picture or level file the tool reads; real ones take a few kilobytes.
constexpr std::size_t kMaxInputBytes = 16 * 1024 * 1024;

/// The bytes of the regular file at `path`, read by the tool itself and at most kMaxInputBytes;
/// none, with the reason told to `errors`, otherwise.
std::optional<std::vector<std::uint8_t>> ReadInput(const std::string& path, std::ostream& errors) {
  engine::AtomicFile::ReadResult file = engine::AtomicFile::Read(path, kMaxInputBytes);
  if (file.status != engine::AtomicFile::ReadStatus::kOk) {
    errors << path << ": cannot be read: " << file.error << "\n";
    return std::nullopt;
  }
  // The move is needed: a member of a local object is not moved implicitly on return, so the whole
  // buffer would be copied.
  return std::move(file.bytes);
}

std::string Located(const std::string& path, const protocol::PictureError& error) {
  std::ostringstream text;
  text << path;
  if (error.line > 0) text << ":" << error.line;
  if (error.column > 0) text << ":" << error.column;
  text << ": " << error.message;
  return text.str();
}

/// The catalogue record of the level a file is named after (levels/b015 → b015), if any.
std::optional<LevelData> CatalogueRecord(const std::string& path) {
  // The stem drops the folders and the last extension, so "out/b015.bin" is looked up as "b015"
  // too.
  std::string id = fs::path(path).stem().string();
  for (const LevelData& level : LevelData::CreateDefaultLevelsData()) {
    if (level.id == id) return level;
  }
  return std::nullopt;
}

// A present value is printed with the six decimals of std::to_string, so 1.2 reads "1.200000"; an
// absent one reads "-".
std::string Optional(const std::optional<float>& value) {
  return value ? std::to_string(*value) : "-";
}

}  // namespace

std::vector<LevelObjectData> LevelTool::Records(const protocol::LevelPicture& picture) {
  // The picture becomes an authored level of placed objects, and the authoring mode turns
  // those into level objects.
  engine::Engine authoring;
  authoring.log().SetEcho(false);
  engine::GameObject& level = authoring.scene().CreateObject("level-to-create");
  std::vector<LevelObjectData> records;
  // The placed objects belong to the scratch scene and go away with it. The records hold their own
  // values, so they outlive the engine, and they keep the order in which PlacePicture returned the
  // objects.
  for (engine::GameObject* placed : PlacePicture(authoring.scene(), picture, level)) {
    records.push_back(LoadLevelConfiguration::GenerateObjData(*placed));
  }
  return records;
}

int LevelTool::Build(const std::string& picturePath, const std::string& outputPath,
                     std::ostream& errors) {
  std::optional<protocol::LevelPicture> picture;
  protocol::PictureError error;
  std::optional<std::vector<std::uint8_t>> bytes = ReadInput(picturePath, errors);
  if (!bytes) return 1;
  // Only the exact extension ".png" selects the image decoder; any other name, ".PNG" included, is
  // parsed as text.
  if (fs::path(picturePath).extension() == ".png") {
    std::string reason;
    // ReadInput limits only the compressed bytes, and a small PNG can unpack to a huge image, so
    // the pixels have their own limit of 1024 * 1024 = 1,048,576.
    std::optional<engine::Bitmap> image =
        engine::DecodePng(*bytes, LevelTool::kMaxPicturePixels, &reason);
    if (!image) {
      errors << picturePath << ": " << reason << "\n";
      return 1;
    }
    picture = PictureFromImage(*image);
  } else {
    picture = protocol::ParseLevelPicture(std::string(bytes->begin(), bytes->end()), &error);
  }
  // The order matters: the picture may be dereferenced for the field check only once it is known
  // to exist. The parser and the check fill the same error, so one message serves both.
  if (!picture || !protocol::FitsField(*picture, &error)) {
    errors << Located(picturePath, error) << "\n";
    return 1;
  }

  std::string writeError;
  // The records are made and encoded in memory before the write starts, and only from a picture
  // that passed the field check, which Records takes for granted.
  if (!engine::AtomicFile::Write(outputPath, WriteLevelFile(Records(*picture)), &writeError,
                                 engine::AtomicFile::Access::kShared)) {
    errors << outputPath << ": " << writeError << "\n";
    return 1;
  }
  return 0;
}

int LevelTool::Show(const std::string& levelPath, std::ostream& out, std::ostream& errors) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadInput(levelPath, errors);
  if (!bytes) return 1;
  LevelFileContent content = ReadLevelFile(*bytes);
  if (!content.ok()) {
    errors << levelPath << ": " << content.error << "\n";
    return 1;
  }
  out << levelPath << ": " << content.objects.size() << " records\n";
  int index = 0;
  for (const LevelObjectData& o : content.objects) {
    char line[256];
    // The type name comes from the file and can have any length, so snprintf bounds the line and
    // cuts it at 255 characters. The temporary string behind c_str() lives until the call ends.
    std::snprintf(line, sizeof line, "%4d %-17s pos %7.3f %7.3f  scale %5.3f %5.3f %5.3f", index++,
                  o.objType.value_or("(none)").c_str(), double(o.objPosX), double(o.objPosY),
                  double(o.objScaleX), double(o.objScaleY), double(o.objScaleZ));
    out << line;
    if (o.brickColor) out << "  " << *o.brickColor;
    if (o.hasPu) out << "  capsule scale " << Optional(o.puScaleX);
    // Incomplete records are listed rather than rejected: a missing direction reads as left and a
    // missing speed as "-". The game's level builder stops at such a record.
    if (o.hasMovingLoop) {
      out << "  moving " << (o.movingRight.value_or(false) ? "right" : "left") << " "
          << Optional(o.movingSpeed);
    }
    if (o.cornerLeft) out << "  corner " << (*o.cornerLeft ? "left" : "right");
    out << "\n";
  }
  return 0;
}

namespace {

/// Draws a level file's objects as a preview of the level's screen, labelled with `label`.
std::optional<engine::Bitmap> DrawPreview(const std::string& levelPath, const std::string& label,
                                          std::ostream& errors) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadInput(levelPath, errors);
  if (!bytes) return std::nullopt;
  LevelFileContent content = ReadLevelFile(*bytes);
  if (!content.ok()) {
    errors << levelPath << ": " << content.error << "\n";
    return std::nullopt;
  }
  // A file whose name is no catalogue id is still drawn, with the colours and light of this fixed
  // record.
  LevelData record = CatalogueRecord(levelPath).value_or(
      LevelData("", false, true, {60, 58, 80}, {255, 228, 52}, 1, false));

  engine::Engine preview;
  preview.log().SetEcho(false);
  // The same size as a tile in Sheet, so a preview fills its tile exactly.
  preview.screen() = {270, 480, 60};
  brickfall::RegisterGameArt(preview.resources());
  auto& renderer = preview.AddSystem(std::make_unique<engine::Renderer>());
  engine::Scene& scene = preview.scene();
  engine::GameObject& camera = scene.CreateObject("camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>().backgroundColor = ToColor(record.bgcolor);
  // The whole list is scanned before anything is placed, because the global light is added only
  // when some record is a LevelLight. A record without a type compares unequal and does not count.
  bool hasLight = false;
  for (const LevelObjectData& o : content.objects) hasLight |= o.objType == "LevelLight";
  if (hasLight) {
    auto& global = scene.CreateObject("light").AddComponent<engine::Light2D>();
    global.type = engine::Light2D::Type::kGlobal;
    global.intensity = record.globallight;
  }
  for (const LevelObjectData& o : content.objects) {
    if (!o.objType) continue;
    engine::GameObject& object = scene.CreateObject("preview");
    // Depth 1 is what the game's level builder gives its objects as well; the file stores only x
    // and y.
    object.SetLocalPosition({o.objPosX, o.objPosY, 1});
    object.SetLocalScale({o.objScaleX, o.objScaleY, o.objScaleZ});
    if (*o.objType == "NormalBrick") {
      // The white sprite is tinted with the preview colour, so one sprite serves for bricks of
      // different colours.
      AddSprite(object, ArtSprite(object, "bricks", "brickWhite"), SortingOrder::kBricks,
                BrickPalette::PreviewColor(o.brickColor.value_or("")));
    } else if (*o.objType == "UnbreakableBrick" || *o.objType == "UnbreakableCircle") {
      const char* sprite =
          *o.objType == "UnbreakableBrick" ? "unbreakable-brick" : "unbreakable-circle";
      AddSprite(object, ArtSprite(object, "bricks", sprite), SortingOrder::kBricks,
                ToColor(record.bcolor));
    } else if (*o.objType == "LevelLight") {
      auto& light = object.AddComponent<engine::Light2D>();
      light.pointLightInnerRadius = 0.5f;
      light.pointLightOuterRadius = 3.2f;
    }
  }
  if (!label.empty()) {
    engine::GameObject& ui = scene.CreateObject("ui");
    ui.AddComponent<engine::Canvas>();
    ui.AddComponent<engine::RectTransform>();
    engine::GameObject& text = scene.CreateObject("label", &ui);
    auto& rect = text.AddComponent<engine::RectTransform>();
    // Both anchors lie on the top edge, at the left and right ends, and the pivot is the top
    // centre. The label is thus a strip as wide as the canvas and 160 units high, hanging from the
    // top.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, 160};
    auto& caption = text.AddComponent<engine::TextLabel>();
    caption.text = label;
    caption.fontSize = 110;
    caption.bold = true;
    text.AddComponent<engine::Shadow>();
  }
  preview.Frame(1.0 / 60);
  // The renderer belongs to the preview engine, which is destroyed on return, so the result has to
  // hold a bitmap of its own.
  return renderer.frame();
}

}  // namespace

int LevelTool::Render(const std::string& levelPath, const std::string& outputPath,
                      std::ostream& errors) {
  std::optional<engine::Bitmap> picture = DrawPreview(levelPath, "", errors);
  if (!picture) return 1;
  if (!engine::WritePng(outputPath, *picture)) {
    errors << outputPath << ": cannot be written\n";
    return 1;
  }
  return 0;
}

int LevelTool::Sheet(const std::vector<std::string>& levelPaths, const std::string& outputPath,
                     std::ostream& errors) {
  constexpr int kColumns = 10;
  constexpr int kTileWidth = 270;
  constexpr int kTileHeight = 480;
  if (levelPaths.empty()) {
    errors << "no level files\n";
    return 1;
  }
  // Rounds up to whole rows: 23 files give (23 + 9) / 10 = 3 rows, and 10 files give 19 / 10 = 1.
  int rows = int(levelPaths.size() + kColumns - 1) / kColumns;
  engine::Bitmap sheet(kColumns * kTileWidth, rows * kTileHeight);
  int failures = 0;
  for (std::size_t i = 0; i < levelPaths.size(); ++i) {
    std::string id = fs::path(levelPaths[i]).stem().string();
    std::optional<engine::Bitmap> tile = DrawPreview(levelPaths[i], id, errors);
    // A file that cannot be drawn leaves its tile as the sheet began and the others are still
    // drawn. The sheet is written all the same, but the exit code becomes 1.
    if (!tile) {
      ++failures;
      continue;
    }
    // Tiles fill a row from the left before the next row starts: index 23 is column 3 of row 2, so
    // its corner is at x 810, y 960.
    int left = int(i % kColumns) * kTileWidth;
    int top = int(i / kColumns) * kTileHeight;
    // Rows and widths are clipped to the tile, so a larger bitmap could not run into its
    // neighbours or past the sheet. Each pixel takes four elements, hence the factor.
    for (int y = 0; y < tile->height && y < kTileHeight; ++y) {
      std::copy_n(tile->at(0, y), std::size_t(std::min(tile->width, kTileWidth)) * 4,
                  sheet.at(left, top + y));
    }
  }
  if (!engine::WritePng(outputPath, sheet)) {
    errors << outputPath << ": cannot be written\n";
    return 1;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace brickfall
