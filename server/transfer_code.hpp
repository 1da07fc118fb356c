#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brickfall::server {

/// A new transfer code: 16 random characters of Crockford's base32 (80 bits), shown in four
/// groups, "XXXX-XXXX-XXXX-XXXX".
std::string NewTransferCode();

/// The 16 characters of a code as a player may type it: any case, with or without the dashes or
/// spaces, and with the letters Crockford's base32 reads as digits (O as 0, I and L as 1). None
/// when it is not a code. The stored hash is taken of this canonical form.
std::optional<std::string> CanonicalTransferCode(std::string_view typed);

}  // namespace brickfall::server
