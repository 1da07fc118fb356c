/*
 * Makes random transfer codes for display and reduces typed ones to the bare 16 characters,
 * without dashes, that both sides can compare.
 */
#include "server/transfer_code.hpp"

#include "server/secrets.hpp"

namespace brickfall::server {

namespace {

constexpr int kCodeCharacters = 16;
constexpr int kGroupCharacters = 4;
constexpr char kCrockford[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

}  // namespace

std::string NewTransferCode() {
  // 10 random bytes give the 80 bits of 16 characters, 5 bits each.
  std::string bytes = RandomBytes(10);
  std::string code;
  unsigned bits = 0;
  int held = 0;
  for (unsigned char byte : bytes) {
    // Bits already used shift out at the top; only the lowest `held` bits still matter.
    bits = (bits << 8) | byte;
    held += 8;
    while (held >= 5) {
      held -= 5;
      // Dashes count in the size, so they fall at sizes 4, 9 and 14.
      if (!code.empty() && code.size() % (kGroupCharacters + 1) == kGroupCharacters) code += '-';
      code += kCrockford[(bits >> held) & 31];
    }
  }
  return code;
}

std::optional<std::string> CanonicalTransferCode(std::string_view typed) {
  std::string code;
  for (char c : typed) {
    if (c == '-' || c == ' ') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    bool known = false;
    for (const char* p = kCrockford; *p; ++p) known = known || *p == c;
    // A 17th character is refused here, a code that is too short after the loop.
    if (!known || code.size() == kCodeCharacters) return std::nullopt;
    code += c;
  }
  if (code.size() != kCodeCharacters) return std::nullopt;
  return code;
}

}  // namespace brickfall::server
