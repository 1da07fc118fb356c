#include "protocol/identifiers.hpp"

namespace brickfall::protocol {

namespace {

constexpr std::size_t kGroupCharacters = 4;
constexpr std::string_view kCrockford = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

bool IsLowerHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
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
  std::string code;
  for (char c : typed) {
    if (c == '-' || c == ' ') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    if (kCrockford.find(c) == std::string_view::npos || code.size() == kTransferCodeCharacters) {
      return std::nullopt;
    }
    code += c;
  }
  if (code.size() != kTransferCodeCharacters) return std::nullopt;
  return code;
}

std::string GroupedTransferCode(std::string_view canonical) {
  std::string grouped;
  for (std::size_t i = 0; i < canonical.size(); ++i) {
    if (i && i % kGroupCharacters == 0) grouped += '-';
    grouped += canonical[i];
  }
  return grouped;
}

bool LooksLikeTransferCode(std::string_view text) {
  std::optional<std::string> canonical = CanonicalTransferCode(text);
  return canonical && GroupedTransferCode(*canonical) == text;
}

}  // namespace brickfall::protocol
