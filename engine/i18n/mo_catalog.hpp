#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/i18n/plural_rule.hpp"

namespace engine {

/// A compiled gettext catalogue (a .mo file, as msgfmt writes it), read whole into memory and
/// checked: the magic number in either byte order, revision 0, every table and string inside the
/// file and NUL-terminated, every text valid UTF-8, and bounded counts and sizes. A file that
/// fails any check is refused as a whole.
class MoCatalog {
 public:
  /// Largest file read, bytes, and most messages; a game's catalogue holds a few hundred.
  static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
  static constexpr std::uint32_t kMaxMessages = 20000;
  /// What separates a message's context from its text in a key, as in the file.
  static constexpr char kContextSeparator = '\x04';

  /// The catalogue held by `bytes`; none (with the reason in `error`) when they are not a whole,
  /// sound .mo file.
  static std::optional<MoCatalog> Parse(std::span<const std::uint8_t> bytes,
                                        std::string* error = nullptr);

  /// The translation of `text` (in `context` when not empty); null when the catalogue has none
  /// or has it empty.
  const std::string* Find(std::string_view context, std::string_view text) const;
  /// The translation of a text with a plural for `count`: the form the catalogue's rule picks;
  /// null when there is none.
  const std::string* FindPlural(std::string_view context, std::string_view singular,
                                unsigned long count) const;

  /// Messages with a translation (the header not counted).
  std::size_t size() const { return messages_.size(); }
  /// The "Language" of the header ("de", "pt_BR"); empty when the header names none.
  const std::string& language() const { return language_; }
  const PluralRule& pluralRule() const { return plural_; }

 private:
  struct Message {
    std::string single;
    std::vector<std::string> forms;  // a text with plurals: one translation per form
  };
  static std::string Key(std::string_view context, std::string_view text);
  const Message* Lookup(std::string_view context, std::string_view text) const;

  std::unordered_map<std::string, Message> messages_;
  std::string language_;
  PluralRule plural_;
};

}  // namespace engine
