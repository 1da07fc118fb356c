#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

namespace brickfall::server {

/// A connection that can be asked to end: at once when it waits for a request, after its
/// answer when it is serving one.
class StoppableSession {
 public:
  virtual ~StoppableSession() = default;
  /// Safe from any thread.
  virtual void Stop() = 0;
};

/// The open connections of a listener, so that stopping it can end them.
class SessionRegistry {
 public:
  /// A session adds itself once it is owned by a shared_ptr, and removes itself when it goes.
  void Add(std::weak_ptr<StoppableSession> session, const StoppableSession* key);
  void Remove(const StoppableSession* key);
  /// Stops every session open now; sessions added later find `stopping()` true.
  void StopAll();
  bool stopping() const;

 private:
  mutable std::mutex mutex_;
  bool stopping_ = false;
  std::unordered_map<const StoppableSession*, std::weak_ptr<StoppableSession>> sessions_;
};

}  // namespace brickfall::server
