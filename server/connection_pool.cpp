/*
 * Lends out a bounded number of database connections, with one mutex guarding the idle list and
 * the count. Acquire() takes an idle one, opens a new one or waits; the lease's end calls
 * Release(), which keeps a healthy connection and frees the slot of a broken one.
 */
#include "server/connection_pool.hpp"

namespace brickfall::server {

ConnectionPool::ConnectionPool(Factory open, int size) : open_(std::move(open)), size_(size) {}

ConnectionPool::Lease::Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
    : pool_(pool), connection_(std::move(connection)) {}

ConnectionPool::Lease::~Lease() {
  // A moved-from lease holds null and returns nothing.
  if (connection_) pool_.Release(std::move(connection_));
}

ConnectionPool::Lease ConnectionPool::Acquire() {
  {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || open_count_ < size_; });
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
    // Counted before unlocking, so that threads opening at once cannot exceed the limit.
    ++open_count_;
  }
  // Open outside the lock: connecting may take a while, and others may use idle connections.
  try {
    return Lease(*this, open_());
  } catch (...) {
    std::lock_guard lock(mutex_);
    --open_count_;
    freed_.notify_one();
    throw;
  }
}

void ConnectionPool::Release(std::unique_ptr<SqlConnection> connection) {
  std::lock_guard lock(mutex_);
  if (connection->Healthy()) {
    idle_.push_back(std::move(connection));
  } else {
    --open_count_;
  }
  freed_.notify_one();
}

}  // namespace brickfall::server
