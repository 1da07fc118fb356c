#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The languages the player's system asks for, most wanted first.
struct SystemLanguages {
  /// Reads the environment the way gettext does: LANGUAGE (a list, "fr:de"), unless the locale
  /// is C or POSIX, then the first set of LC_ALL, LC_MESSAGES and LANG. Each entry is a locale
  /// name ("de_AT.UTF-8@euro"); "C" and "POSIX" read as English.
  static std::vector<std::string> FromEnvironment(
      const std::function<const char*(const char*)>& variable);
  /// The same from a browser's navigator.languages, joined by ':' ("pt-BR:en-US").
  static std::vector<std::string> FromBrowser(const std::string& languages);

  /// The first of `wanted` that `available` has ("pt_BR", "de", or "en" for English): a wanted
  /// language and country matches exactly, else by its language alone ("de_AT" gives "de",
  /// "pt" and "pt_PT" give "pt_BR"). Empty when none matches.
  static std::string Match(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& available);
};

}  // namespace engine
