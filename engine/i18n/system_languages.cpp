/*
 * Works out which languages the player prefers and picks the one that is on offer. Environment
 * variables and a browser's list are both split at ':' and brought to one spelling such as
 * "pt_BR", so that the matching step can compare plain strings. The functions keep no state: the
 * caller hands the wanted list, best first, to the match.
 */
#include "engine/i18n/system_languages.hpp"

#include <cctype>

namespace engine {

namespace {

/// Most entries read from a list, and the longest entry kept.
constexpr std::size_t kMaxEntries = 16;
constexpr std::size_t kMaxEntryLength = 32;

// Empty and overlong entries are dropped without counting towards kMaxEntries, so "fr::de" gives
// "fr" and "de".
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= text.size() && parts.size() < kMaxEntries) {
    std::size_t end = text.find(separator, at);
    if (end == std::string::npos) end = text.size();
    if (end > at && end - at <= kMaxEntryLength) parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

/// A locale name cut to language and region: "de_AT.UTF-8@euro" → "de_AT", "pt-BR" → "pt_BR",
/// "es-419" → "es_419"; empty for anything else.
std::string Normalise(std::string name) {
  name = name.substr(0, name.find_first_of(".@"));
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '-' || c == '_') {
      // A separator at the start, or a second one, rejects the whole name rather than cutting it:
      // "zh-Hant-TW" gives an empty string.
      if (out.empty() || out.find('_') != std::string::npos) return {};
      out.push_back('_');
    } else if (std::isalpha(static_cast<unsigned char>(c)) ||
               (std::isdigit(static_cast<unsigned char>(c)) &&
                out.find('_') != std::string::npos)) {
      bool country = out.find('_') != std::string::npos;
      out.push_back(char(country ? std::toupper(static_cast<unsigned char>(c))
                                 : std::tolower(static_cast<unsigned char>(c))));
    } else {
      return {};
    }
  }
  // A language with nothing after its separator, "de_", is kept as "de".
  if (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}

bool IsPlainLocale(const std::string& name) {
  return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

std::string LanguageOf(const std::string& name) {
  return name.substr(0, name.find('_'));
}

}  // namespace

std::vector<std::string> SystemLanguages::FromEnvironment(
    const std::function<const char*(const char*)>& variable) {
  auto get = [&variable](const char* name) {
    const char* value = variable(name);
    return value ? std::string(value) : std::string();
  };
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A variable set to an empty string counts as unset, and the next one is tried.
    locale = get(name);
    if (!locale.empty()) break;
  }
  // As gettext: with no locale, or the plain one, LANGUAGE is not looked at.
  if (locale.empty() || IsPlainLocale(locale)) return {"en"};
  std::vector<std::string> wanted;
  for (const std::string& entry : Split(get("LANGUAGE"), ':')) {
    std::string name = IsPlainLocale(entry) ? "en" : Normalise(entry);
    if (!name.empty()) wanted.push_back(name);
  }
  // The locale comes last, as the fallback: LANGUAGE "fr:de" with LANG "de_AT.UTF-8" gives "fr",
  // "de", "de_AT".
  if (std::string name = Normalise(locale); !name.empty()) wanted.push_back(name);
  return wanted;
}

std::vector<std::string> SystemLanguages::FromBrowser(const std::string& languages) {
  std::vector<std::string> wanted;
  for (const std::string& entry : Split(languages, ':')) {
    if (std::string name = Normalise(entry); !name.empty()) wanted.push_back(name);
  }
  return wanted;
}

std::string SystemLanguages::Match(const std::vector<std::string>& wanted,
                                   const std::vector<std::string>& available) {
  // One wanted name is tried both ways before the next gets its turn, so "de_AT", "fr" against
  // "fr", "de" gives "de". In a match by language alone, the order of `available` decides.
  for (const std::string& name : wanted) {
    for (const std::string& offered : available) {
      if (offered == name) return offered;
    }
    for (const std::string& offered : available) {
      if (LanguageOf(offered) == LanguageOf(name)) return offered;
    }
  }
  return {};
}

}  // namespace engine
