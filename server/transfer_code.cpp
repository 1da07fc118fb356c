#include "server/transfer_code.hpp"

#include "protocol/identifiers.hpp"
#include "server/secrets.hpp"

namespace brickfall::server {

namespace {

constexpr char kCrockford[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

}  // namespace

std::string NewTransferCode() {
  // 10 random bytes give the 80 bits of 16 characters, 5 bits each.
  std::string bytes = RandomBytes(10);
  std::string code;
  unsigned bits = 0;
  int held = 0;
  for (unsigned char byte : bytes) {
    bits = (bits << 8) | byte;
    held += 8;
    while (held >= 5) {
      held -= 5;
      code += kCrockford[(bits >> held) & 31];
    }
  }
  return protocol::GroupedTransferCode(code);
}

}  // namespace brickfall::server
