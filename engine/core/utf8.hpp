#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// One character read from UTF-8 text.
struct Utf8Character {
  char32_t value = 0;
  /// Bytes it takes (1 to 4); 1 for a byte that starts no well-formed character.
  std::size_t length = 1;
  /// False for a malformed sequence: a stray or missing continuation byte, an overlong form, a
  /// surrogate or a value past U+10FFFF.
  bool valid = true;
};

/// The character that starts at byte `at` of `text` (`at` < text.size()).
Utf8Character ReadUtf8Character(std::string_view text, std::size_t at);

}  // namespace engine
