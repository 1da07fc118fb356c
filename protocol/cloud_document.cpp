#include "protocol/cloud_document.hpp"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "protocol/catalogue_levels.hpp"
#include "protocol/cloud_api.hpp"

namespace brickfall::protocol {

namespace {

using nlohmann::json;

// Limits of a readable document beyond its size (kMaxDocumentBytes). The game writes a few
// hundred levels; anything far beyond these did not come from it.
constexpr std::size_t kMaxLevels = 10000;
constexpr int kMaxHearts = 1000000;
constexpr int kMaxStars = 5;

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  bool inSequence = false;  // inside a multi-byte UTF-8 character, already written as "?"
  for (unsigned char c : text) {
    if (c >= 0x80) {
      // The slot holds ASCII: each character outside it becomes one "?".
      bool continuation = (c & 0xC0) == 0x80;
      if (!continuation || !inSequence) out += '?';
      inSequence = true;
      continue;
    }
    inSequence = false;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void AppendColor(std::string& out, const std::array<float, 3>& color) {
  out += '[';
  for (std::size_t i = 0; i < color.size(); ++i) {
    if (i) out += ',';
    out += FormatCloudFloat(color[i]);
  }
  out += ']';
}

const char* Bool(bool value) {
  return value ? "true" : "false";
}

/// Reads members of one JSON object into a record, remembering the first problem.
class MemberReader {
 public:
  MemberReader(const json& object, std::string prefix, std::string* error)
      : object_(object), prefix_(std::move(prefix)), error_(error) {}

  bool ok() const { return ok_; }

  /// A float member that must lie within [low, high].
  void Float(const char* key, float low, float high, float* out) {
    const json* value = Find(key);
    if (!value) return;
    if (!value->is_number()) return Fail(key, "is not a number");
    double number = value->get<double>();
    if (!std::isfinite(number) || number < low || number > high) {
      return Fail(key, "is out of range (" + Plain(low) + " to " + Plain(high) + ")");
    }
    *out = static_cast<float>(number);
  }

  /// A float member of any value a float can hold.
  void Float(const char* key, float* out) {
    const json* value = Find(key);
    if (!value) return;
    if (!value->is_number()) return Fail(key, "is not a number");
    double number = value->get<double>();
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
      return Fail(key, "is out of range");
    }
    *out = static_cast<float>(number);
  }

  void Int(const char* key, int low, int high, int* out) {
    const json* value = Find(key);
    if (!value) return;
    if (!value->is_number_integer()) return Fail(key, "is not an integer");
    bool inRange = value->is_number_unsigned()
                       ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                       : value->get<std::int64_t>() >= low && value->get<std::int64_t>() <= high;
    if (!inRange) {
      return Fail(key,
                  "is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")");
    }
    *out = static_cast<int>(value->get<std::int64_t>());
  }

  void Bool(const char* key, bool* out) {
    const json* value = Find(key);
    if (!value) return;
    if (!value->is_boolean()) return Fail(key, "is not true or false");
    *out = value->get<bool>();
  }

  void String(const char* key, std::string* out) {
    const json* value = Find(key);
    if (!value) return;
    if (!value->is_string()) return Fail(key, "is not a string");
    // "\u0000" is valid JSON, but no id or date holds it, and the save file cannot keep it.
    const std::string& text = value->get_ref<const std::string&>();
    if (text.find('\0') != std::string::npos) return Fail(key, "holds a NUL character");
    *out = text;
  }

  void Color(const char* key, std::array<float, 3>* out) {
    const json* value = Find(key);
    if (!value) return;
    if (!value->is_array() || value->size() != out->size()) {
      return Fail(key, "is not an array of 3 numbers");
    }
    std::array<float, 3> color{};
    for (std::size_t i = 0; i < color.size(); ++i) {
      const json& component = (*value)[i];
      if (!component.is_number()) return Fail(key, "is not an array of 3 numbers");
      double number = component.get<double>();
      if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
        return Fail(key, "holds a number out of range");
      }
      color[i] = static_cast<float>(number);
    }
    *out = color;
  }

  /// The member `key`, or null when it is missing or an earlier member failed.
  const json* Find(const char* key) {
    if (!ok_) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  void Fail(const char* key, const std::string& problem) {
    if (!ok_) return;
    ok_ = false;
    if (error_) *error_ = prefix_ + key + " " + problem;
  }

 private:
  static std::string Plain(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }

  const json& object_;
  std::string prefix_;
  std::string* error_;
  bool ok_ = true;
};

std::optional<CloudDocument> Reject(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

}  // namespace

std::string FormatCloudFloat(float value) {
  // JSON has no infinities or NaN; the game never stores them, and a readable document is
  // worth more than the exact bits of a broken value.
  if (!std::isfinite(value)) return "0.0";
  if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";

  // The fewest significant digits that read back as the same float, in scientific form.
  char text[32];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  auto written = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific);
  *written.ptr = '\0';
#else
  // Without floating-point to_chars: try more digits until the text reads back; nine always do.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    if (std::strtof(text, nullptr) == value) break;
  }
#endif

  // Take "[-]d[.ddd]e[+-]x" apart into sign, digits and exponent. The character after the
  // first digit is the decimal point (the locale's, when printf made the text).
  const char* p = text;
  std::string out;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  std::string digits(1, *p++);
  if (*p != 'e') ++p;
  while (*p != 'e') digits += *p++;
  int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // Lay the digits out as JavaScript writes numbers: plain for usual magnitudes, with an
  // exponent for very large or very small ones. `point` is where the decimal point falls.
  const int count = static_cast<int>(digits.size());
  const int point = exponent + 1;
  if (count <= point && point <= 21) {
    out += digits + std::string(point - count, '0') + ".0";
  } else if (0 < point && point <= 21) {
    out += digits.substr(0, point) + "." + digits.substr(point);
  } else if (-6 < point && point <= 0) {
    out += "0." + std::string(-point, '0') + digits;
  } else {
    out += digits.substr(0, 1);
    if (count > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "e-" : "e+";
    out += std::to_string(std::abs(exponent));
  }
  return out;
}

std::string WriteCloudDocument(const CloudDocument& data) {
  std::string out;
  out.reserve(128 + 160 * data.levels.size());
  out += "{\"sfxVolume\":" + FormatCloudFloat(data.sfxVolume);
  out += ",\"hearts\":" + std::to_string(data.hearts);
  out += ",\"saveDate\":";
  AppendString(out, data.saveDate);
  out += ",\"secondsPlayed\":" + std::to_string(data.secondsPlayed);
  out += ",\"levels\":[";
  for (std::size_t i = 0; i < data.levels.size(); ++i) {
    const CloudLevel& level = data.levels[i];
    if (i) out += ',';
    out += "{\"id\":";
    AppendString(out, level.id);
    out += ",\"passed\":";
    out += Bool(level.passed);
    out += ",\"unlocked\":";
    out += Bool(level.unlocked);
    out += ",\"bgcolor\":";
    AppendColor(out, level.bgcolor);
    out += ",\"bcolor\":";
    AppendColor(out, level.bcolor);
    out += ",\"globallight\":" + FormatCloudFloat(level.globallight);
    out += ",\"glowball\":";
    out += Bool(level.glowball);
    out += ",\"stars\":" + std::to_string(level.stars) + "}";
  }
  out += "]}";
  return out;
}

std::optional<CloudDocument> ReadCloudDocument(std::string_view text, std::string* error) {
  if (text.size() > kMaxDocumentBytes) {
    return Reject(error,
                  "the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes");
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) {
      return Reject(error, "the document is not ASCII (byte " + std::to_string(i) + ")");
    }
  }
  const json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return Reject(error, "the document is not valid JSON");
  if (!document.is_object()) return Reject(error, "the document is not a JSON object");

  // Members that are missing stay at zero, false or empty.
  CloudDocument data;
  MemberReader root(document, "", error);
  root.Float("sfxVolume", 0, 1, &data.sfxVolume);
  root.Int("hearts", 0, kMaxHearts, &data.hearts);
  root.String("saveDate", &data.saveDate);
  root.Int("secondsPlayed", 0, kMaxSecondsPlayed, &data.secondsPlayed);
  if (const json* levels = root.Find("levels")) {
    if (!levels->is_array()) {
      root.Fail("levels", "is not an array");
    } else if (levels->size() > kMaxLevels) {
      root.Fail("levels", "holds more than " + std::to_string(kMaxLevels) + " records");
    } else {
      data.levels.reserve(levels->size());
      for (std::size_t i = 0; i < levels->size() && root.ok(); ++i) {
        const json& item = (*levels)[i];
        const std::string where = "levels[" + std::to_string(i) + "]";
        if (!item.is_object()) {
          root.Fail(where.c_str(), "is not an object");
          break;
        }
        CloudLevel& level = data.levels.emplace_back();
        MemberReader member(item, where + ".", error);
        member.String("id", &level.id);
        member.Bool("passed", &level.passed);
        member.Bool("unlocked", &level.unlocked);
        member.Color("bgcolor", &level.bgcolor);
        member.Color("bcolor", &level.bcolor);
        member.Float("globallight", &level.globallight);
        member.Bool("glowball", &level.glowball);
        member.Int("stars", 0, kMaxStars, &level.stars);
        if (!member.ok()) return std::nullopt;
      }
    }
  }
  if (!root.ok()) return std::nullopt;
  return data;
}

std::string LoadableLevelsProblem(const CloudDocument& document) {
  if (document.levels.empty()) return "the document holds no level records";
  for (const CloudLevel& level : document.levels) {
    if (IsCatalogueLevelId(level.id)) return "";
  }
  return "the document holds no level of this game";
}

std::string CatalogueLevelsProblem(const CloudDocument& document) {
  if (document.levels.empty()) return "the document holds no level records";
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < document.levels.size(); ++i) {
    const std::string& id = document.levels[i].id;
    const std::string where = "levels[" + std::to_string(i) + "]";
    if (id.empty()) return where + " has no id";
    // The id is not repeated: a refused one may hold anything.
    if (!IsCatalogueLevelId(id)) return where + ".id is not a level of this game";
    if (!seen.insert(id).second) return where + ".id \"" + id + "\" is given twice";
  }
  return "";
}

}  // namespace brickfall::protocol
