/*
 * Holds the one catalogue in use for the whole process and looks texts up in it. Loading reads and
 * parses a file and hands the result to Use, which swaps the catalogue and the language name
 * together; on failure it hands over nothing, which means English. The lookups read that shared
 * state at each call, so a change of language shows from the next lookup on.
 */
#include "engine/i18n/translations.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"

namespace engine {

namespace {

// While `catalog` is empty, `language` is "en"; `requested` may differ from it after a failed
// load.
struct Current {
  std::optional<MoCatalog> catalog;
  std::string language = "en";
  std::string requested = "en";
};

Current& TheCurrent() {
  static Current current;
  return current;
}

}  // namespace

std::string Translations::ResourcePath(const std::string& language) {
  return "locale/" + language + ".mo";
}

std::string Translations::Load(const Resources& resources, Log& log, const std::string& language) {
  std::string used = LoadCatalog(resources, log, language);
  // Set after LoadCatalog, because Use without a catalogue resets `requested` to "en". Loading
  // "de" with its file missing thus ends with language "en" and requested "de".
  TheCurrent().requested = language.empty() ? std::string("en") : language;
  return used;
}

std::string Translations::LoadCatalog(const Resources& resources, Log& log,
                                      const std::string& language) {
  if (language.empty() || language == "en" || !Resources::IsSafePath(language)) {
    Use(std::nullopt, "en");
    return "en";
  }
  std::string path = ResourcePath(language);
  std::optional<std::vector<std::uint8_t>> bytes = resources.ReadBytes(path, MoCatalog::kMaxBytes);
  if (!bytes) {
    log.Warning("No texts for the language " + language + " (" + path + "); English is shown");
    Use(std::nullopt, "en");
    return "en";
  }
  std::string reason;
  std::optional<MoCatalog> catalog = MoCatalog::Parse(*bytes, &reason);
  if (!catalog) {
    log.Error("The texts of the language " + language + " are damaged (" + path + ": " + reason +
              "); English is shown");
    Use(std::nullopt, "en");
    return "en";
  }
  Use(std::move(catalog), language);
  return language;
}

void Translations::Use(std::optional<MoCatalog> catalog, std::string language) {
  Current& current = TheCurrent();
  if (!catalog) current.requested = "en";
  current.catalog = std::move(catalog);
  current.language = current.catalog ? std::move(language) : std::string("en");
}

const std::string& Translations::language() {
  return TheCurrent().language;
}

const std::string& Translations::requested() {
  return TheCurrent().requested;
}

// Points into the shared state, which the next Use replaces; fetch it again rather than keep it.
const MoCatalog* Translations::catalog() {
  const Current& current = TheCurrent();
  return current.catalog ? &*current.catalog : nullptr;
}

std::string Tr(const char* text) {
  const MoCatalog* catalog = Translations::catalog();
  const std::string* found = catalog ? catalog->Find({}, text) : nullptr;
  return found ? *found : std::string(text);
}

std::string TrC(const char* context, const char* text) {
  const MoCatalog* catalog = Translations::catalog();
  const std::string* found = catalog ? catalog->Find(context, text) : nullptr;
  return found ? *found : std::string(text);
}

std::string TrN(const char* singular, const char* plural, unsigned long count) {
  const MoCatalog* catalog = Translations::catalog();
  const std::string* found = catalog ? catalog->FindPlural({}, singular, count) : nullptr;
  if (found) return *found;
  // English's own rule: 1 takes the singular, 0 and 2 the plural.
  return std::string(count == 1 ? singular : plural);
}

std::string FormatText(std::string_view pattern, std::span<const std::string> values) {
  std::string result;
  result.reserve(pattern.size() + 16);
  std::size_t at = 0;
  while (at < pattern.size()) {
    std::size_t open = pattern.find('{', at);
    if (open == std::string_view::npos) break;
    std::size_t close = pattern.find('}', open);
    if (close == std::string_view::npos) break;
    std::string_view inside = pattern.substr(open + 1, close - open - 1);
    std::size_t index = 0;
    // At most two digits, so a usable index is 0 to 99. For other contents the sum below may wrap,
    // which does no harm: it is unsigned, and `number` is false.
    bool number = !inside.empty() && inside.size() <= 2;
    for (char c : inside) {
      if (c < '0' || c > '9') number = false;
      index = index * 10 + std::size_t(c - '0');
    }
    result.append(pattern.substr(at, open - at));
    if (number && index < values.size()) {
      result.append(values[index]);
    } else {
      result.append(pattern.substr(open, close - open + 1));
    }
    // Goes on behind the placeholder in the pattern, so inserted values are not scanned again: a
    // value holding "{1}" appears as it is.
    at = close + 1;
  }
  // Also copies the rest of a pattern whose last '{' is not closed.
  result.append(pattern.substr(at));
  return result;
}

}  // namespace engine
