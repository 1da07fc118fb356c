/*
 * Draws random base32 codes; the transfer code is returned already split into groups, the share
 * code without any.
 */
#include "server/transfer_code.hpp"

#include "protocol/identifiers.hpp"
#include "server/secrets.hpp"

namespace brickfall::server {

std::string NewTransferCode() {
  return protocol::GroupedTransferCode(RandomBase32(protocol::kTransferCodeCharacters));
}

std::string NewShareCode() {
  return RandomBase32(protocol::kShareCodeCharacters);
}

}  // namespace brickfall::server
