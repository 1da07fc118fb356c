#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/sql_connection.hpp"

namespace brickfall::server {

/// Up to `size` connections, opened when first needed and reopened after one breaks, so that a
/// database that went away is used again as soon as it is back.
class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<SqlConnection>()>;

  ConnectionPool(Factory open, int size);

  /// A connection for the current thread's request; handed back when the lease goes.
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection);
    ~Lease();
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = delete;
    SqlConnection& operator*() const { return *connection_; }
    SqlConnection* operator->() const { return connection_.get(); }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<SqlConnection> connection_;
  };

  /// Waits for a free connection, or opens one; throws what opening throws (StoreUnavailable).
  Lease Acquire();

 private:
  void Release(std::unique_ptr<SqlConnection> connection);

  Factory open_;
  int size_;
  int open_count_ = 0;  ///< connections that exist, idle or leased
  std::vector<std::unique_ptr<SqlConnection>> idle_;
  std::mutex mutex_;
  std::condition_variable freed_;
};

}  // namespace brickfall::server
