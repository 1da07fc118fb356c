#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/i18n/mo_catalog.hpp"

namespace engine {

class Log;
class Resources;

/// The catalogue of the language the player reads, for the whole process (as gettext has one
/// text domain): English, the game's own text, needs none. The texts are looked up with Tr, TrC
/// and TrN below, which `scripts/update-translations.sh` finds in the sources.
class Translations {
 public:
  /// Where a language's catalogue lies among the resources: "locale/<language>.mo".
  static std::string ResourcePath(const std::string& language);

  /// Reads the catalogue of `language` from `resources` and uses it. English, an empty
  /// language, a missing file or a damaged one (told by one line in `log`) leave English in use;
  /// the answer is the language now in use.
  static std::string Load(const Resources& resources, Log& log, const std::string& language);
  /// Uses `catalog` for `language`; none: English.
  static void Use(std::optional<MoCatalog> catalog, std::string language);

 private:
  static std::string LoadCatalog(const Resources& resources, Log& log, const std::string& language);

 public:
  /// The language in use: "en", or the catalogue's ("de", "pt_BR").
  static const std::string& language();
  /// The language last asked for by Load, whether or not its catalogue could be read.
  static const std::string& requested();
  /// The catalogue in use; null for English.
  static const MoCatalog* catalog();
};

/// Marks a text for the catalogue where it cannot be looked up yet (a table of names): Tr of the
/// same text, later, shows it translated.
constexpr const char* N_(const char* text) {
  return text;
}

/// `text` in the player's language; `text` itself when the catalogue has no translation.
std::string Tr(const char* text);
/// The same for a text that means something else elsewhere: `context` tells them apart.
std::string TrC(const char* context, const char* text);
/// The form of a text with a number for `count`: `singular` or `plural` in English, the
/// language's own forms elsewhere (Russian has three).
std::string TrN(const char* singular, const char* plural, unsigned long count);

/// `pattern` with "{0}", "{1}"... replaced by `values` in order; a placeholder with no value
/// stays as it is.
std::string FormatText(std::string_view pattern, std::span<const std::string> values);

inline std::string FormatValue(std::string_view text) {
  return std::string(text);
}
template <typename Number, typename = std::enable_if_t<std::is_arithmetic_v<Number>>>
std::string FormatValue(Number number) {
  return std::to_string(number);
}

/// A translated pattern filled in: Format(Tr("Collected stars: {0}/{1}"), stars, total).
template <typename... Values>
std::string Format(std::string_view pattern, const Values&... values) {
  const std::string texts[] = {std::string(), FormatValue(values)...};
  return FormatText(pattern, std::span<const std::string>(texts + 1, sizeof...(Values)));
}

}  // namespace engine
