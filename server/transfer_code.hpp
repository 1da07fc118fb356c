#pragma once

#include <string>

namespace brickfall::server {

/// A new transfer code: 16 random characters of Crockford's base32 (80 bits), shown in four
/// groups, "XXXX-XXXX-XXXX-XXXX".
std::string NewTransferCode();

}  // namespace brickfall::server
