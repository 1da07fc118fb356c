/*
 * Reads a level drawn as text into a LevelPicture and checks that it can be played. The parser
 * takes one line at a time, first checking its bytes and then handling it by the section it stands
 * in, and stops at the first failure, which it writes to the caller's error when there is one.
 * Grid characters are looked up in the legend as they are read, so the legend has to come before
 * the grid. Checks that need the whole grid wait until the text ends. Pictures from outside also
 * pass a size limit before parsing and the field's limits after it.
 */
#include "protocol/level_picture.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "protocol/brick_colors.hpp"
#include "protocol/catalogue_levels.hpp"
#include "protocol/cloud_api.hpp"

namespace brickfall::protocol {

namespace {

/// Characters of the picture a message quotes at most.
constexpr std::size_t kMaxQuoted = 24;

// %g drops trailing zeros, so a limit of 10 reads "10" in a message and not "10.000000".
std::string Plain(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(value));
  return text;
}

/// `text` quoted for a message: printable ASCII as it stands, anything else as '?', cut short.
std::string Quoted(std::string_view text) {
  std::string shown = "\"";
  for (std::size_t i = 0; i < text.size() && i < kMaxQuoted; ++i) {
    const char c = text[i];
    // This works byte by byte, so a character of several bytes shows as several '?' and the cut
    // cannot leave half a UTF-8 sequence in the message.
    shown += c >= 0x20 && c <= 0x7e ? c : '?';
  }
  if (text.size() > kMaxQuoted) shown += "...";
  return shown + "\"";
}

/// One character of the picture for a message: 'x', or its byte value when not printable.
std::string Character(char c) {
  if (c >= 0x21 && c <= 0x7e) return std::string("'") + c + "'";
  char text[16];
  // Without the cast to unsigned char, a negative char would be widened with its sign and print as
  // more than two hex digits.
  std::snprintf(text, sizeof text, "byte 0x%02X", unsigned(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

/// A number from `low` to `high`; "nan", "inf" and numbers beyond a float are refused.
bool ParseNumber(const std::string& text, float low, float high, float& out) {
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  out = std::strtof(text.c_str(), &end);
  // `end` has to reach the terminator, which refuses "1.2x". Both limits are inclusive.
  return !text.empty() && end && *end == '\0' && errno != ERANGE && std::isfinite(out) &&
         out >= low && out <= high;
}

bool ParseRow(const std::string& text, int& out) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // The cap of 1000 keeps the cast to int in range, also when strtol saturates on a huge number.
  // Whether the row exists is checked in Finish, once the grid is known.
  if (text.empty() || !end || *end != '\0' || value < 0 || value > 1000) return false;
  out = int(value);
  return true;
}

/// The length of the UTF-8 sequence that starts `text` at `at`, or 0 when none does (a stray
/// or overlong byte, a surrogate, past U+10FFFF, cut short).
std::size_t Utf8Length(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong ones, so
  // two-byte leads begin at 0xC2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Four leads narrow the second byte: 0xE0 and 0xF0 to keep out overlong forms, 0xED
    // surrogates, 0xF4 values past U+10FFFF. ED A0 80, for example, would be U+D800 and fails
    // because A0 is above 9F.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // This has to come before the continuation bytes are read, as the sequence may be cut off by the
  // end of the line.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

// Holds the state of one parse: the section, the picture so far and the source lines that later
// errors point to. It is meant for a single text, since nothing resets these fields.
class Parser {
 public:
  explicit Parser(PictureError* error) : error_(error) {}

  std::optional<LevelPicture> Parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
      ++lineNumber;
      // getline leaves the '\r' of a "\r\n" ending. Just one is removed; any other is refused as a
      // control character.
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      // The byte check runs first, so Line and what it calls meet no control characters but tabs.
      if (!PlainText(raw, lineNumber) || !Line(raw, lineNumber)) return std::nullopt;
    }
    return Finish();
  }

 private:
  enum class Section { kNone, kLegend, kGrid };

  // Returns false so that a caller can report and refuse in one `return Fail(...)`. Column 0 means
  // the error belongs to no column.
  bool Fail(std::string message, int line, int column = 0) {
    if (error_) *error_ = {std::move(message), line, column};
    return false;
  }

  /// A line is UTF-8 text without control characters but tabs.
  bool PlainText(const std::string& raw, int line) {
    for (std::size_t i = 0; i < raw.size();) {
      const unsigned char c = static_cast<unsigned char>(raw[i]);
      if (c < 0x80) {
        if ((c < 0x20 && c != '\t') || c == 0x7f) {
          return Fail("control character " + Character(raw[i]), line, int(i) + 1);
        }
        ++i;
        continue;
      }
      const std::size_t length = Utf8Length(raw, i);
      if (length == 0) return Fail("the text is not UTF-8", line, int(i) + 1);
      i += length;
    }
    return true;
  }

  // Once "grid:" is read, there is no way back: each later line that is not blank is a grid row,
  // so "moving:", "light:" and "look:" have to stand above it.
  bool Line(const std::string& raw, int line) {
    std::string text = Trim(raw);
    if (section_ == Section::kGrid) {
      // A blank line is skipped and adds no row; an empty row has to be drawn with '.'.
      if (text.empty()) return true;
      return GridLine(raw, line);
    }
    // Tested before comments, because "# = unbreakable" starts with '#' yet defines a character.
    if (section_ == Section::kLegend && IsLegendEntry(text)) return LegendLine(raw, line);
    if (text.empty() || text[0] == '#') return true;
    if (text == "legend:") {
      section_ = Section::kLegend;
      return true;
    }
    if (text == "grid:") {
      section_ = Section::kGrid;
      return true;
    }
    if (text.rfind("moving:", 0) == 0) return Moving(text.substr(7), line);
    if (text.rfind("light:", 0) == 0) return Light(text.substr(6), line);
    if (text.rfind("look:", 0) == 0) return Look(text.substr(5), line);
    // Any other line in the legend goes to LegendLine for its more precise message, as with "rr =
    // brickRed".
    if (section_ == Section::kLegend) return LegendLine(raw, line);
    return Fail("expected \"legend:\", \"grid:\", \"moving:\", \"light:\" or \"look:\"", line, 1);
  }

  // "x = ..." — a character and what it stands for; '#' may be the character.
  static bool IsLegendEntry(const std::string& text) {
    // rfind with position 0 tests for a prefix. "# = circle" leaves "= circle" and is an entry; "#
    // a = b" leaves "a = b" and stays a comment.
    return text.size() >= 2 && Trim(text.substr(1)).rfind('=', 0) == 0;
  }

  bool LegendLine(const std::string& raw, int line) {
    std::size_t at = raw.find_first_not_of(" \t");
    std::size_t equals = raw.find('=', at);
    // For "  r = brickRed", `at` is 2 and `equals` 4, and "r " trims to one character. '=' itself
    // cannot be defined: the search finds it at `at` and the piece before it is empty.
    if (equals == std::string::npos || Trim(raw.substr(at, equals - at)).size() != 1) {
      return Fail("a legend line is one character, '=' and what it stands for", line, int(at) + 1);
    }
    char symbol = Trim(raw.substr(at, equals - at))[0];
    if (symbol == '.' || symbol == ' ') {
      return Fail("'.' and ' ' always stand for an empty cell", line, int(at) + 1);
    }
    if (symbol < 0x21 || symbol > 0x7e) {
      return Fail("a legend character is printable ASCII, not " + Character(symbol), line,
                  int(at) + 1);
    }
    if (picture_.legend.count(symbol)) {
      return Fail(std::string("'") + symbol + "' is already in the legend", line, int(at) + 1);
    }
    std::vector<std::string> words = Words(raw.substr(equals + 1));
    std::size_t first = raw.find_first_not_of(" \t", equals + 1);
    // Columns count bytes from 1. In "  r = foo" the value starts at index 6, so column 7 is
    // reported; with nothing after '=', the column just past it.
    int column = int(first == std::string::npos ? equals + 1 : first) + 1;
    if (words.empty()) return Fail("missing what the character stands for", line, column);
    PictureCell cell;
    if (words[0] == "unbreakable") {
      cell.kind = PictureCell::Kind::kUnbreakableBrick;
    } else if (words[0] == "circle") {
      cell.kind = PictureCell::Kind::kUnbreakableCircle;
    } else if (IsBrickColorName(words[0])) {
      cell.kind = PictureCell::Kind::kBrick;
      cell.brickColor = words[0];
    } else {
      return Fail("unknown brick " + Quoted(words[0]), line, column);
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
      // Only a breakable brick can hide a capsule, so "circle capsule" ends in the error below.
      if (words[i] == "capsule" && cell.kind == PictureCell::Kind::kBrick) {
        cell.capsule = true;
      } else {
        return Fail("unexpected " + Quoted(words[i]), line, column);
      }
    }
    picture_.legend[symbol] = cell;
    return true;
  }

  bool GridLine(const std::string& raw, int line) {
    // Grid lines keep their indentation relative to the first one; a line that starts further
    // left would lose its first cells.
    const std::size_t indent = raw.find_first_not_of(" \t");
    // The first row sets the indent for the whole grid. After an indent of 2, a row indented by 4
    // begins with two empty cells, and one indented by 1 is refused.
    if (gridIndent_ == std::string::npos) gridIndent_ = indent;
    if (indent < gridIndent_) {
      return Fail("this row starts left of the grid's first row", line, int(indent) + 1);
    }
    // Trailing blanks are cut, as they cannot be seen in the text; empty cells at the right edge
    // therefore need '.' to count towards the width.
    std::string row = raw.substr(gridIndent_);
    while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.pop_back();
    for (std::size_t i = 0; i < row.size(); ++i) {
      char symbol = row[i];
      if (symbol == '.' || symbol == ' ') continue;
      if (!picture_.legend.count(symbol)) {
        return Fail("unknown character " + Character(symbol), line, int(gridIndent_ + i) + 1);
      }
    }
    picture_.grid.push_back(row);
    gridLines_.push_back(line);
    return true;
  }

  bool Moving(const std::string& rest, int line) {
    std::vector<std::string> words = Words(rest);
    MovingRow moving;
    // ParseNumber accepts its lower limit, so a speed of 0 has to be refused separately.
    if (words.size() != 3 || !ParseRow(words[0], moving.row) ||
        (words[1] != "left" && words[1] != "right") ||
        !ParseNumber(words[2], 0, kMaxMovingSpeed, moving.speed) || moving.speed <= 0) {
      return Fail("\"moving:\" takes a row, left or right, and a speed above 0 and up to " +
                      Plain(kMaxMovingSpeed),
                  line, 1);
    }
    // insert reports false in `second` when the row was there already, so a repeated row fails
    // before it is added.
    if (!movingSeen_.insert(moving.row).second) {
      return Fail("row " + std::to_string(moving.row) + " is already given as moving", line, 1);
    }
    moving.right = words[1] == "right";
    picture_.movingRows.push_back(moving);
    movingLines_.push_back(line);
    return true;
  }

  bool Light(const std::string& rest, int line) {
    std::vector<std::string> words = Words(rest);
    float row = 0;
    float column = 0;
    // The limits are those of the largest field, not of this grid, which has not been read yet.
    if (words.size() != 2 || !ParseNumber(words[0], 0, kMaxPictureRows, row) ||
        !ParseNumber(words[1], 0, kMaxPictureColumns, column)) {
      return Fail("\"light:\" takes a row from 0 to " + Plain(kMaxPictureRows) +
                      " and a column from 0 to " + Plain(kMaxPictureColumns),
                  line, 1);
    }
    if (picture_.light) return Fail("the picture already has a light", line, 1);
    picture_.light = {row, column};
    return true;
  }

  bool Look(const std::string& rest, int line) {
    std::vector<std::string> words = Words(rest);
    if (words.size() != 1 || !IsCatalogueLevelId(words[0])) {
      return Fail("\"look:\" takes the id of a catalogue level, such as a001", line, 1);
    }
    if (picture_.look) return Fail("the picture already has a look", line, 1);
    picture_.look = words[0];
    return true;
  }

  // Checks what no single line can show: that there is a grid, that its rows are equally wide and
  // that each moving row lies in it.
  std::optional<LevelPicture> Finish() {
    if (picture_.grid.empty()) {
      Fail("the picture has no grid", 0);
      return std::nullopt;
    }
    const std::size_t width = picture_.grid[0].size();
    for (std::size_t i = 1; i < picture_.grid.size(); ++i) {
      if (picture_.grid[i].size() != width) {
        Fail("ragged grid: this row has " + std::to_string(picture_.grid[i].size()) +
                 " cells, the first row has " + std::to_string(width),
             gridLines_[i], int(gridIndent_ + std::min(width, picture_.grid[i].size())) + 1);
        return std::nullopt;
      }
    }
    for (std::size_t i = 0; i < picture_.movingRows.size(); ++i) {
      if (picture_.movingRows[i].row >= picture_.rows()) {
        Fail("moving row " + std::to_string(picture_.movingRows[i].row) + " is not in the grid",
             movingLines_[i], 1);
        return std::nullopt;
      }
    }
    return picture_;
  }

  PictureError* error_;
  LevelPicture picture_;
  Section section_ = Section::kNone;
  // npos until the first grid row has been read.
  std::size_t gridIndent_ = std::string::npos;
  // Runs parallel to picture_.grid, as movingLines_ does to picture_.movingRows; each pair has to
  // grow together or errors name the wrong line.
  std::vector<int> gridLines_;
  std::vector<int> movingLines_;
  std::set<int> movingSeen_;
};

}  // namespace

std::optional<LevelPicture> ParseLevelPicture(std::string_view text, PictureError* error) {
  return Parser(error).Parse(text);
}

bool FitsField(const LevelPicture& picture, PictureError* error) {
  // columns() measures the first row alone, which is enough for a parsed picture because Finish
  // refuses ragged grids.
  if (picture.columns() > kMaxPictureColumns || picture.rows() > kMaxPictureRows) {
    if (error) {
      *error = {"the picture is " + std::to_string(picture.columns()) + " × " +
                    std::to_string(picture.rows()) + " cells; the field holds at most " +
                    std::to_string(kMaxPictureColumns) + " × " + std::to_string(kMaxPictureRows),
                0, 0};
    }
    return false;
  }
  bool anyBrick = false;
  for (const std::string& row : picture.grid) {
    for (char symbol : row) {
      auto it = picture.legend.find(symbol);
      // The grid is searched rather than the legend, so a brick defined but not drawn does not
      // count. Empty cells have no legend entry, hence the test against end().
      anyBrick |= it != picture.legend.end() && it->second.kind == PictureCell::Kind::kBrick;
    }
  }
  if (!anyBrick) {
    if (error) *error = {"the picture has no breakable brick", 0, 0};
    return false;
  }
  return true;
}

std::optional<LevelPicture> CheckLevelPicture(std::string_view text, PictureError* error) {
  // Checked before parsing, so an oversized text is not copied or read line by line.
  if (text.size() > kMaxLevelPictureBytes) {
    if (error) {
      *error = {
          "the picture is larger than " + std::to_string(kMaxLevelPictureBytes / 1024) + " KiB", 0,
          0};
    }
    return std::nullopt;
  }
  std::optional<LevelPicture> picture = ParseLevelPicture(text, error);
  // Whichever step refused has already filled `error`.
  if (!picture || !FitsField(*picture, error)) return std::nullopt;
  return picture;
}

std::string DescribePictureError(const PictureError& error) {
  std::string where;
  if (error.line > 0) where = "line " + std::to_string(error.line);
  if (error.column > 0) where += ", column " + std::to_string(error.column);
  return where.empty() ? error.message : where + ": " + error.message;
}

}  // namespace brickfall::protocol
