#pragma once

#include <string>

namespace brickfall::server {

/// A new transfer code: 16 random characters of Crockford's base32 (80 bits), shown in four
/// groups, "XXXX-XXXX-XXXX-XXXX".
std::string NewTransferCode();

/// A new share code of a level: 8 random characters of Crockford's base32 (40 bits), canonical
/// (protocol::GroupedShareCode shows it as "XXXX-XXXX"). Not a secret: levels are listed.
std::string NewShareCode();

}  // namespace brickfall::server
