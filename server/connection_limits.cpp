/*
 * Counts open connections under one mutex, in total and by rate key. Each admitted Open() needs
 * one Close() with the same address, or the counts drift; a refused one changes nothing and must
 * not be closed.
 */
#include "server/connection_limits.hpp"

#include <algorithm>

#include "server/client_address.hpp"

namespace brickfall::server {

ConnectionLimits::ConnectionLimits(int perAddress, int total, std::vector<std::string> unlimited)
    : perAddress_(perAddress), total_(total), unlimited_(std::move(unlimited)) {}

ConnectionLimits::Admission ConnectionLimits::Open(const std::string& address) {
  const bool limited = std::find(unlimited_.begin(), unlimited_.end(), address) == unlimited_.end();
  const std::string key = RateKey(address);
  std::lock_guard lock(mutex_);
  if (total_ > 0 && openTotal_ >= total_) return Admission::Total;
  if (limited && perAddress_ > 0) {
    auto found = open_.find(key);
    if (found != open_.end() && found->second >= perAddress_) return Admission::PerAddress;
  }
  ++openTotal_;
  // Unlimited addresses are counted here too, because Close() lowers the count without consulting
  // that list.
  ++open_[key];
  return Admission::Admitted;
}

void ConnectionLimits::Close(const std::string& address) {
  const std::string key = RateKey(address);
  std::lock_guard lock(mutex_);
  --openTotal_;
  auto found = open_.find(key);
  // Dropping keys at zero keeps the map no larger than the set of connected addresses.
  if (found != open_.end() && --found->second <= 0) open_.erase(found);
}

}  // namespace brickfall::server
