#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brickfall::server {

/// `count` bytes from the operating system's random source (getrandom). Throws
/// std::runtime_error when the source fails, which no caller should paper over.
std::string RandomBytes(std::size_t count);

/// `characters` random characters of Crockford's base32, 5 bits each, from RandomBytes().
std::string RandomBase32(std::size_t characters);

/// A new device token: 256 random bits as 43 characters of unpadded base64url.
std::string NewDeviceToken();

/// A new public account id: 128 random bits as a version 4 UUID, "xxxxxxxx-xxxx-4xxx-...".
std::string NewAccountId();

/// SHA-256 of `text` as 64 lower-case hex digits. Tokens and codes are stored only this way.
std::string Sha256Hex(std::string_view text);

/// Whether `a` and `b` hold the same bytes, in time that depends only on their lengths.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace brickfall::server
