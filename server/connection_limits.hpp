#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace brickfall::server {

/// Open connections, counted by client address (IPv6 by /64, as rate limits count them) and in
/// all, so that no address can take every connection the server can hold. Addresses in
/// `unlimited` (the load balancers) count only toward the total. Safe from any thread.
class ConnectionLimits {
 public:
  /// `perAddress` and `total` of 0 set no limit.
  ConnectionLimits(int perAddress, int total, std::vector<std::string> unlimited);

  enum class Admission {
    Admitted,    ///< counted; Close() it later
    PerAddress,  ///< its address holds `perAddress` connections already
    Total        ///< the server holds `total`
  };
  /// Counts a new connection from `address` when it is within the limits.
  Admission Open(const std::string& address);
  /// An admitted connection from `address` has ended.
  void Close(const std::string& address);

 private:
  int perAddress_;
  int total_;
  std::vector<std::string> unlimited_;
  std::mutex mutex_;
  std::unordered_map<std::string, int> open_;  ///< by rate key
  int openTotal_ = 0;
};

}  // namespace brickfall::server
