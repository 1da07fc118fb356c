/*
 * Decodes one UTF-8 character at a time, taking the sequence length from the lead byte and then
 * checking the continuation bytes and the resulting value.
 */
#include "engine/core/utf8.hpp"

namespace engine {

Utf8Character ReadUtf8Character(std::string_view text, std::size_t at) {
  // Least value by number of continuation bytes; C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
  // Length 1 lets a caller step on and resynchronise.
  const Utf8Character malformed{U'\uFFFD', 1, false};
  unsigned char lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t extra = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07;
  } else {
    return malformed;
  }
  if (text.size() - at <= extra) return malformed;
  for (std::size_t k = 1; k <= extra; ++k) {
    unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return malformed;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < kLeast[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return malformed;
  }
  return {value, extra + 1, true};
}

}  // namespace engine
