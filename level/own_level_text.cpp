/*
 * Turns a level draft into text and such text back into a draft. Write puts the name in a comment
 * line above the picture text, and HeaderValue finds it there again. Read goes through size,
 * parsing, field fit, draft and name in that order; the first of the checks to fail ends it with a
 * reason for the player.
 */
#include "level/own_level_text.hpp"

#include <cstdio>
#include <sstream>

#include "level/picture_placement.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

constexpr const char* kNamePrefix = "# name: ";

// %g keeps up to six significant digits and drops trailing zeros: 2.0 becomes "2" and 1.25 stays
// "1.25".
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(value));
  return text;
}

/// The value of the header line that starts with `prefix`, among the comment lines before the
/// picture's first section.
std::optional<std::string> HeaderValue(const std::string& text, const std::string& prefix) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // getline leaves the carriage return of a Windows line end in place, and it would become the
    // last character of the name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // The header ends at the first line that is neither empty nor a comment, so a matching comment
    // further down is not taken for the name.
    if (line[0] != '#') break;
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  }
  return std::nullopt;
}

}  // namespace

std::string OwnLevelText::PictureText(const protocol::LevelPicture& picture) {
  std::string text = "legend:\n";
  for (const auto& [symbol, cell] : picture.legend) {
    text += "  ";
    text += symbol;
    text += " = ";
    switch (cell.kind) {
      case protocol::PictureCell::Kind::kEmpty:
        continue;
      case protocol::PictureCell::Kind::kBrick:
        text += cell.brickColor;
        if (cell.capsule) text += " capsule";
        break;
      case protocol::PictureCell::Kind::kUnbreakableBrick:
        text += "unbreakable";
        break;
      case protocol::PictureCell::Kind::kUnbreakableCircle:
        text += "circle";
        break;
    }
    text += "\n";
  }
  for (const protocol::MovingRow& moving : picture.movingRows) {
    // Rows are written as the picture counts them, from 0, while the maker's labels count from 1.
    text += "moving: " + std::to_string(moving.row) + (moving.right ? " right " : " left ") +
            Number(moving.speed) + "\n";
  }
  if (picture.light) {
    text += "light: " + Number(picture.light->first) + " " + Number(picture.light->second) + "\n";
  }
  if (picture.look) text += "look: " + *picture.look + "\n";
  text += "grid:\n";
  for (const std::string& row : picture.grid) text += "  " + row + "\n";
  return text;
}

std::string OwnLevelText::Write(const LevelDraft& draft) {
  return kNamePrefix + draft.name() + "\n" + PictureText(draft.ToPicture());
}

std::optional<LevelDraft> OwnLevelText::Read(const std::string& text, std::string* error) {
  // The reason is dropped when the caller passed no place for it.
  auto fail = [error](std::string reason) -> std::optional<LevelDraft> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (text.size() > kMaxBytes) return fail(Tr("The file is too large to be a level."));
  protocol::PictureError pictureError;
  std::optional<protocol::LevelPicture> picture = protocol::ParseLevelPicture(text, &pictureError);
  if (!picture) {
    return fail(
        Format(Tr("This is not a level: {0}."), protocol::DescribePictureError(pictureError)));
  }
  if (!protocol::FitsField(*picture, &pictureError)) {
    return fail(Format(Tr("This level cannot be played: {0}."), pictureError.message));
  }
  std::string reason;
  std::optional<LevelDraft> draft = LevelDraft::FromPicture(*picture, &reason);
  if (!draft) return fail(reason);
  // The result is not looked at: a refused name does not make the level unreadable.
  if (std::optional<std::string> name = HeaderValue(text, kNamePrefix)) draft->SetName(*name);
  // Reading is no edit: nothing to undo.
  draft->ClearHistory();
  return draft;
}

}  // namespace brickfall
