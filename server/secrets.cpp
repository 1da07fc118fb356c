/*
 * Turns bytes from the kernel's random source into tokens, ids and codes, and hashes and compares
 * secrets. Each generator takes its bytes from RandomBytes() and then just re-encodes them. No
 * state is kept between calls; a failing random source or hash ends in std::runtime_error.
 */
#include "server/secrets.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace brickfall::server {

namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kAccountIdBytes = 16;

constexpr char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Three bytes become four characters; one byte left over becomes two, two become three, without
// '=' padding. A 32-byte token is ten groups and two bytes: 40 + 3 = 43 characters.
std::string Base64Url(const std::string& bytes) {
  std::string out;
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Plain char may be signed: without the casts a byte from 0x80 up would widen to a negative
    // number and overwrite its neighbours' bits.
    unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 |
                 (unsigned char)bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out += kBase64Url[(v >> shift) & 63];
  }
  std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    unsigned v = (unsigned char)bytes[i] << 16;
    if (rest == 2) v |= (unsigned char)bytes[i + 1] << 8;
    out += kBase64Url[(v >> 18) & 63];
    out += kBase64Url[(v >> 12) & 63];
    if (rest == 2) out += kBase64Url[(v >> 6) & 63];
  }
  return out;
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

}  // namespace

std::string RandomBytes(std::size_t count) {
  std::string out(count, '\0');
  std::size_t filled = 0;
  while (filled < count) {
    // getrandom may give fewer bytes than asked, so each round continues behind what is filled.
    ssize_t got = getrandom(out.data() + filled, count - filled, 0);
    if (got < 0) {
      // A signal interrupted the call before any byte came: no failure, ask again.
      if (errno == EINTR) continue;
      throw std::runtime_error("the system's random source failed");
    }
    filled += static_cast<std::size_t>(got);
  }
  return out;
}

std::string RandomBase32(std::size_t characters) {
  static constexpr char kCrockford[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  // Rounded up to whole bytes: 12 characters need 60 bits, so 8 bytes are drawn and 4 bits go
  // unused.
  const std::string bytes = RandomBytes((characters * 5 + 7) / 8);
  std::string code;
  unsigned bits = 0;
  int held = 0;
  for (unsigned char byte : bytes) {
    bits = (bits << 8) | byte;
    held += 8;
    while (held >= 5 && code.size() < characters) {
      held -= 5;
      code += kCrockford[(bits >> held) & 31];
    }
  }
  return code;
}

std::string NewDeviceToken() {
  return Base64Url(RandomBytes(kTokenBytes));
}

std::string NewAccountId() {
  std::string bytes = RandomBytes(kAccountIdBytes);
  // Byte 6 is hex digits 12 and 13, so the 4 opens the third group. Six bits are fixed here and
  // below; 122 stay random.
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  std::string hex = Hex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
         hex.substr(16, 4) + "-" + hex.substr(20);
}

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return Hex(digest, length);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // Sizes go first: CRYPTO_memcmp reads a.size() bytes from both sides.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace brickfall::server
