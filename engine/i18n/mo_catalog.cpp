/*
 * Parses a compiled gettext catalogue into a hash map and answers lookups from it. Parse checks
 * the header and both string tables first, then copies each message out of the file, and only then
 * reads the plural rule and holds every plural message against it. Find and FindPlural build the
 * same kind of key as the file stores and return pointers into the catalogue, which are valid only
 * as long as its messages are.
 */
#include "engine/i18n/mo_catalog.hpp"

#include <vector>

#include "engine/core/utf8.hpp"

namespace engine {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
// Seven 32-bit words, of which Parse reads the first five.
constexpr std::size_t kHeaderBytes = 28;

// Parse ignores the result and returns nullopt itself; a null `error` just drops the reason.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

/// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool ValidUtf8(std::string_view text) {
  // A NUL is a valid one-byte character, so strings that hold several plural forms pass as a
  // whole.
  for (std::size_t i = 0; i < text.size();) {
    Utf8Character character = ReadUtf8Character(text, i);
    if (!character.valid) return false;
    i += character.length;
  }
  return true;
}

/// Reads the file's numbers in its own byte order and its strings, always within the file.
class Bytes {
 public:
  Bytes(std::span<const std::uint8_t> bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

  bool Word(std::size_t at, std::uint32_t& out) const {
    // Written as a subtraction because `at` + 4 could wrap; the first test keeps the subtraction
    // from going below zero.
    if (at > bytes_.size() || bytes_.size() - at < 4) return false;
    const std::uint8_t* p = bytes_.data() + at;
    out = swapped_ ? std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                         std::uint32_t(p[2]) << 8 | std::uint32_t(p[3])
                   : std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 |
                         std::uint32_t(p[1]) << 8 | std::uint32_t(p[0]);
    return true;
  }

  /// The string of the table entry at `entry` (a length and an offset); the NUL after it must
  /// be inside the file too.
  bool String(std::size_t entry, std::string_view& out) const {
    std::uint32_t length = 0, offset = 0;
    if (!Word(entry, length) || !Word(entry + 4, offset)) return false;
    // The <= reserves a byte for the NUL: with 10 bytes from the offset to the end, the longest
    // string accepted is 9.
    if (offset > bytes_.size() || bytes_.size() - offset <= length) return false;
    if (bytes_[std::size_t(offset) + length] != 0) return false;
    out = std::string_view(reinterpret_cast<const char*>(bytes_.data()) + offset, length);
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  bool swapped_;
};

/// The value of the header field `name` ("Plural-Forms"); empty when absent.
std::string_view HeaderField(std::string_view header, std::string_view name) {
  std::size_t at = 0;
  while (at < header.size()) {
    std::size_t end = header.find('\n', at);
    if (end == std::string_view::npos) end = header.size();
    std::string_view line = header.substr(at, end - at);
    // The colon must follow the name directly, so asking for "Language" does not match a
    // "Language-Team:" line.
    if (line.size() > name.size() && line.substr(0, name.size()) == name &&
        line[name.size()] == ':') {
      line.remove_prefix(name.size() + 1);
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
      return line;
    }
    at = end + 1;
  }
  return {};
}

// Gives one part more than there are NULs, so an empty text yields one empty part and a trailing
// NUL adds an empty last one. Parse relies on this when it compares the number of forms with the
// rule.
std::vector<std::string_view> SplitNul(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (true) {
    std::size_t end = text.find('\0', at);
    parts.push_back(
        text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return parts;
}

}  // namespace

// Context "menu" and text "Open" give "menu", the separator byte, "Open"; without a context the
// key is the text alone. Parse stores the originals as they stand in the file, so this layout has
// to match the file's.
std::string MoCatalog::Key(std::string_view context, std::string_view text) {
  std::string key;
  if (!context.empty()) {
    key.reserve(context.size() + 1 + text.size());
    key.append(context);
    key.push_back(kContextSeparator);
  }
  key.append(text);
  return key;
}

std::optional<MoCatalog> MoCatalog::Parse(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.size() > kMaxBytes) {
    Fail(error, "larger than " + std::to_string(kMaxBytes) + " bytes");
    return std::nullopt;
  }
  if (bytes.size() < kHeaderBytes) {
    Fail(error, "too short (" + std::to_string(bytes.size()) + " bytes)");
    return std::nullopt;
  }
  // Put together as little-endian by hand, because the file's byte order is known only once this
  // word has been compared with both magic numbers.
  std::uint32_t magic = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                        std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
  if (magic != kMagic && magic != kSwappedMagic) {
    Fail(error, "not a .mo file (wrong magic number)");
    return std::nullopt;
  }
  Bytes file(bytes, magic == kSwappedMagic);
  std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  // The results can be ignored: the size check above guarantees that these words are inside the
  // file.
  file.Word(4, revision);
  file.Word(8, count);
  file.Word(12, originals);
  file.Word(16, translations);
  // The upper 16 bits are the major revision; a differing minor one is accepted.
  if ((revision >> 16) != 0) {
    Fail(error, "revision " + std::to_string(revision >> 16) + " is not known");
    return std::nullopt;
  }
  if (count > kMaxMessages) {
    Fail(error, "holds " + std::to_string(count) + " messages");
    return std::nullopt;
  }
  // A table entry is 8 bytes, a length and an offset. Dividing the space left avoids multiplying
  // `count`: 30 bytes left hold 30 / 8 = 3 entries.
  auto tableFits = [&](std::uint32_t at) {
    return at <= bytes.size() && (bytes.size() - at) / 8 >= count;
  };
  if (!tableFits(originals) || !tableFits(translations)) {
    Fail(error, "a string table lies outside the file");
    return std::nullopt;
  }

  MoCatalog catalog;
  catalog.messages_.reserve(count);
  std::string_view header;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!file.String(std::size_t(originals) + 8 * std::size_t(i), original) ||
        !file.String(std::size_t(translations) + 8 * std::size_t(i), translation)) {
      Fail(error, "string " + std::to_string(i) + " lies outside the file or is not ended");
      return std::nullopt;
    }
    if (!ValidUtf8(original) || !ValidUtf8(translation)) {
      Fail(error, "string " + std::to_string(i) + " is not UTF-8");
      return std::nullopt;
    }
    // The empty original carries the header. It is kept aside rather than stored, which keeps it
    // out of size() and lets the header stand at any index.
    if (original.empty()) {
      header = translation;
      continue;
    }
    // A text with a plural is its singular, NUL, its plural; the key is the singular.
    std::string_view singular = original.substr(0, original.find('\0'));
    Message message;
    // The sizes differ exactly when the original holds a NUL, that is, when it has a plural.
    if (singular.size() != original.size()) {
      for (std::string_view form : SplitNul(translation)) message.forms.emplace_back(form);
    } else {
      message.single = std::string(translation);
    }
    // emplace keeps the first message when a key occurs twice. The key still includes any context
    // prefix.
    catalog.messages_.emplace(std::string(singular), std::move(message));
  }

  // Without this field the default-constructed rule stays in force and the check below uses its
  // number of forms.
  if (std::string_view forms = HeaderField(header, "Plural-Forms"); !forms.empty()) {
    std::string reason;
    std::optional<PluralRule> rule = PluralRule::Parse(forms, &reason);
    if (!rule) {
      Fail(error, "Plural-Forms: " + reason);
      return std::nullopt;
    }
    catalog.plural_ = std::move(*rule);
  }
  catalog.language_ = std::string(HeaderField(header, "Language"));
  // A text with more translations than the rule has forms, or fewer, is refused: it would show
  // the wrong form or none.
  for (const auto& [key, message] : catalog.messages_) {
    if (!message.forms.empty() && int(message.forms.size()) != catalog.plural_.forms()) {
      Fail(error, "a text has " + std::to_string(message.forms.size()) + " plural forms, not " +
                      std::to_string(catalog.plural_.forms()));
      return std::nullopt;
    }
  }
  return catalog;
}

const MoCatalog::Message* MoCatalog::Lookup(std::string_view context, std::string_view text) const {
  auto it = messages_.find(Key(context, text));
  return it == messages_.end() ? nullptr : &it->second;
}

const std::string* MoCatalog::Find(std::string_view context, std::string_view text) const {
  const Message* message = Lookup(context, text);
  if (!message) return nullptr;
  // A text with plurals looked up without a count gets form 0. An empty translation counts as
  // missing.
  if (!message->forms.empty()) return message->forms[0].empty() ? nullptr : &message->forms[0];
  return message->single.empty() ? nullptr : &message->single;
}

const std::string* MoCatalog::FindPlural(std::string_view context, std::string_view singular,
                                         unsigned long count) const {
  const Message* message = Lookup(context, singular);
  if (!message || message->forms.empty()) return nullptr;
  // The index is in range because Parse made the number of forms equal to the rule's, and FormFor
  // returns 0 for anything beyond it.
  const std::string& form = message->forms[std::size_t(plural_.FormFor(count))];
  return form.empty() ? nullptr : &form;
}

}  // namespace engine
