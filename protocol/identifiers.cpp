/*
 * Checks and normalises the strings the API passes around: tokens, ids, names and codes typed by a
 * player. Both kinds of code share one pair of helpers and differ in their length: a typed code is
 * reduced to its canonical characters, and those are grouped with dashes for display. The strict
 * checks of a displayed code run both steps and compare the outcome with the input. No state is
 * kept; a refusal is false or an empty optional.
 */
#include "protocol/identifiers.hpp"

namespace brickfall::protocol {

namespace {

constexpr std::size_t kGroupCharacters = 4;
// I, L, O and U are absent. The first three are mapped to digits before the lookup, but U has no
// reading and makes a code invalid.
constexpr std::string_view kCrockford = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

bool IsLowerHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

/// The `length` characters of a code of Crockford's base32 as typed: any case, dashes and
/// spaces left out, O read as 0 and I and L as 1.
std::optional<std::string> CanonicalCode(std::string_view typed, std::size_t length) {
  std::string code;
  for (char c : typed) {
    if (c == '-' || c == ' ') continue;
    // Upper-casing comes before the substitutions so that they catch 'o', 'i' and 'l' too:
    // "abcd-oil1" becomes "ABCD0111".
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    // One character too many is refused here, a code too short after the loop.
    if (kCrockford.find(c) == std::string_view::npos || code.size() == length) {
      return std::nullopt;
    }
    code += c;
  }
  if (code.size() != length) return std::nullopt;
  return code;
}

/// A canonical code in groups of four, joined by dashes.
std::string Grouped(std::string_view canonical) {
  std::string grouped;
  for (std::size_t i = 0; i < canonical.size(); ++i) {
    // Testing `i` first keeps a dash from leading the code; 8 characters get one dash, before
    // index 4.
    if (i && i % kGroupCharacters == 0) grouped += '-';
    grouped += canonical[i];
  }
  return grouped;
}

/// 1 to `longest` printable ASCII characters, without a space at either end.
bool PlainName(std::string_view name, std::size_t longest) {
  if (name.empty() || name.size() > longest || name.front() == ' ' || name.back() == ' ') {
    return false;
  }
  for (char c : name) {
    // Bytes from 0x80 up fail whether char is signed (negative, so below 0x20) or unsigned (above
    // 0x7e).
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

bool LooksLikeDeviceToken(std::string_view text) {
  if (text.size() != kDeviceTokenLength) return false;
  for (char c : text) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool LooksLikeAccountId(std::string_view text) {
  if (text.size() != kAccountIdLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // The dashes split the id 8-4-4-4-12. The length test above keeps the fixed indices in range.
    if (dash ? text[i] != '-' : !IsLowerHex(text[i])) return false;
  }
  // Version 4, RFC 4122 variant.
  return text[14] == '4' &&
         (text[19] == '8' || text[19] == '9' || text[19] == 'a' || text[19] == 'b');
}

bool ValidSlotName(std::string_view name) {
  if (name.empty() || name.size() > kMaxSlotName) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

std::optional<std::string> CanonicalTransferCode(std::string_view typed) {
  return CanonicalCode(typed, kTransferCodeCharacters);
}

std::string GroupedTransferCode(std::string_view canonical) {
  return Grouped(canonical);
}

bool LooksLikeTransferCode(std::string_view text) {
  // A code in lower case or without its dashes still has a canonical form, but regrouping that
  // form does not give `text` back, so it is refused.
  std::optional<std::string> canonical = CanonicalTransferCode(text);
  return canonical && GroupedTransferCode(*canonical) == text;
}

std::optional<std::string> CanonicalShareCode(std::string_view typed) {
  return CanonicalCode(typed, kShareCodeCharacters);
}

std::string GroupedShareCode(std::string_view canonical) {
  return Grouped(canonical);
}

bool LooksLikeShareCode(std::string_view text) {
  std::optional<std::string> canonical = CanonicalShareCode(text);
  return canonical && GroupedShareCode(*canonical) == text;
}

bool ValidLevelName(std::string_view name) {
  return PlainName(name, kMaxLevelName);
}

bool ValidAuthorName(std::string_view name) {
  return PlainName(name, kMaxAuthorName);
}

}  // namespace brickfall::protocol
